// Range reduction: n, about |x| / ln 2, from two tables of the magnitude's leading bits; n ln 2 from two
// more; and Y = (2 -+ n ln 2) / 4 +- X, which leaves the operand's sign out of the magnitude.
#include "elaboration/talvane/core.hpp"
#include "elaboration/talvane/slices.hpp"
#include "elaboration/talvane/tables.hpp"
#include "exp_core/placement.hpp"
#include "exp_core/rom_stage.hpp"

namespace corvel::talvane {
namespace {

/// A unit's two tables: the first stage's words fill only its low bits.
template <class Unit> void fill_tables(netlist& n, Unit& unit) {
    const auto stage = [](integer number, integer data_width) {
        return built_table<Unit, typename Unit::shape::table>(
            [&](context& cx) { return Unit::build(cx, number, Unit::address_width, data_width); });
    };
    n.initial(unit.low_table, stage(0, Unit::low_width)), n.initial(unit.high_table, stage(1, Unit::width));
}

/// A unit of two table stages, the first addressed by the low half of the address, whose words two
/// add/sub units sum in series.
template <class Unit, class AddressLine, class First, class Second>
add_sub_cells<Second> two_stages(netlist& n, const std::string& name, const bus& address, const bus& sign,
                                 const bus& product, const clocking& second_by = {}) {
    constexpr int half = Unit::address_width;
    auto& unit = n.instance<Unit>(name);
    fill_tables(n, unit);
    auto &low_sign = n.signal<wire<>>(name + "/low_sign"), &high_sign = n.signal<wire<>>(name + "/high_sign");
    delay<line_1>(n, name + "/low_sign_line", sign, low_sign);
    delay<line_1>(n, name + "/high_sign_line", sign, high_sign);
    n.port_map(
        {{unit.address, address}, {unit.low_sign, low_sign}, {unit.high_sign, high_sign}, {unit.product, product}});
    delay<AddressLine>(n, name + "/low_address_line", address.slice(half - 1, 0), unit.low_address);
    delay<AddressLine>(n, name + "/high_address_line", address.slice(2 * half - 1, half), unit.high_address);
    add_sub_of<First>(n, name + "/first", element<0>(unit.totals), unit.low_term, unit.subtract_low,
                      element<1>(unit.totals));
    return add_sub_of<Second>(n, name + "/second", element<1>(unit.totals), unit.high_term, unit.subtract_high,
                              element<2>(unit.totals), second_by);
}

} // namespace

void place_reduction(netlist& n, core_top& core) {
    const bus operand = core.operand;
    delay_between_nets<560, 561>(n, "reduction/quotient_sign_line", operand[31], core.quotient_sign);
    delay<line_1>(n, "reduction/multiple_sign_line", core.quotient_sign, core.multiple_sign);
    n.anchor(
        delay<register_1>(n, "reduction/sign_register", core.multiple_sign, core.reduction_sign, registers_of(core))
            .load,
        737428);
    delay<line_1>(n, "reduction/exponent_sign_line", core.reduction_sign, core.exponent_sign);

    two_stages<quotient_unit, line_5, add_sub_11, add_sub_11>(n, "reduction/quotient", core.quotient_address,
                                                              core.quotient_sign, core.quotient);
    n.anchor(
        delay<register_8>(n, "reduction/quotient_register", core.quotient, core.held_quotient, registers_of(core)),
        placement::quotient_register_block);
    const auto multiple = two_stages<multiple_unit, line_4, add_sub_36, registered_add_sub_36>(
        n, "reduction/multiple", core.quotient, core.multiple_sign, core.log_multiple, registers_of(core));
    n.anchor(multiple.line.load, 677768);

    n.anchor(delay<register_33>(n, "reduction/magnitude_register", core.magnitude_to_register,
                                core.magnitude_from_register, registers_of(core))
                 .load,
             735204);
    add_sub_of<add_sub_34>(n, "reduction/argument", core.held_multiple, core.reduction_operand, core.reduction_sign,
                           core.reduction_result);
}

} // namespace corvel::talvane
