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
/// The lines that carry the operand's sign to the two stages, with the routines of their nets and outputs.
template <int LowIn, int LowOut, int Low, int HighIn, int HighOut, int High> struct sign_routines {
    static void place(netlist& n, const std::string& name, const bus& sign, const wire<>& low, const wire<>& high) {
        delay_between_nets<LowIn, LowOut>(n, name + "/low_sign_line", sign, low);
        delay_between_nets<HighIn, HighOut>(n, name + "/high_sign_line", sign, high);
        n.update_by(low, routine<Low>()), n.update_by(high, routine<High>());
    }
};

/// A unit of two stages, and the line by which the second add/sub unit gives its sum.
template <class Unit, class Second> struct staged {
    Unit& unit;
    typename Second::line& last_line;
};

template <class Unit, class AddressLine, class First, class Second, class Signs>
staged<Unit, Second> two_stages(netlist& n, const std::string& name, const bus& address, const bus& sign,
                                const bus& product, const clocking& second_by = {}) {
    constexpr int half = Unit::address_width;
    auto& unit = n.instance<Unit>(name);
    fill_tables(n, unit);
    auto &low_sign = n.signal<wire<>>(name + "/low_sign"), &high_sign = n.signal<wire<>>(name + "/high_sign");
    Signs::place(n, name, sign, low_sign, high_sign);
    n.port_map(
        {{unit.address, address}, {unit.low_sign, low_sign}, {unit.high_sign, high_sign}, {unit.product, product}});
    delay<AddressLine>(n, name + "/low_address_line", address.slice(half - 1, 0), unit.low_address);
    delay<AddressLine>(n, name + "/high_address_line", address.slice(2 * half - 1, half), unit.high_address);
    add_sub_of<First>(n, name + "/first", element<0>(unit.totals), unit.low_term, unit.subtract_low,
                      element<1>(unit.totals));
    const auto second = add_sub_of<Second>(n, name + "/second", element<1>(unit.totals), unit.high_term,
                                           unit.subtract_high, element<2>(unit.totals), second_by);
    return {unit, second.line};
}

} // namespace

void place_reduction(netlist& n, core_top& core) {
    const bus operand = core.operand;
    delay_between_nets<560, 561>(n, "reduction/quotient_sign_line", operand[31], core.quotient_sign);
    delay_between_nets<710, 711>(n, "reduction/multiple_sign_line", core.quotient_sign, core.multiple_sign);
    auto& sign_register = delay<register_1>(n, "reduction/sign_register", core.multiple_sign, core.reduction_sign,
                                            registers_of(core));
    n.anchor(sign_register.load, 737428);
    n.update_by(sign_register.d, routine<1075>()), n.update_by(sign_register.q, routine<1076>());
    delay_between_nets<1540, 1541>(n, "reduction/exponent_sign_line", core.reduction_sign, core.exponent_sign);

    two_stages<quotient_unit, line_5, add_sub_11, add_sub_11, sign_routines<577, 578, 571, 649, 650, 643>>(
        n, "reduction/quotient", core.quotient_address, core.quotient_sign, core.quotient);
    n.anchor(
        delay<register_8>(n, "reduction/quotient_register", core.quotient, core.held_quotient, registers_of(core)),
        placement::quotient_register_block);
    const auto multiple = two_stages<multiple_unit, line_4, add_sub_36, registered_add_sub_36,
                                     sign_routines<727, 728, 721, 899, 900, 893>>(
        n, "reduction/multiple", core.quotient, core.multiple_sign, core.log_multiple, registers_of(core));
    n.anchor(multiple.last_line.load, 677768);
    n.anchor(multiple.unit.control_low, 582776), n.anchor(multiple.unit.control_high, 583960);

    n.anchor(delay<register_33>(n, "reduction/magnitude_register", core.magnitude_to_register,
                                core.magnitude_from_register, registers_of(core))
                 .load,
             735204);
    add_sub_of<add_sub_34>(n, "reduction/argument", core.held_multiple, core.reduction_operand, core.reduction_sign,
                           core.reduction_result, {}, '0', add_sub_places{740248, 755124, 756972});
}

} // namespace corvel::talvane
