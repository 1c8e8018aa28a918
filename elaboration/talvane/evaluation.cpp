// exp(A) from the 1024-word table, EZ(Z) from the 64-word one, and the DSP slice's
// exp(A) x 2^16 + 6144 + (Z + EZ(Z)) x (exp(A) >> 10), whose top 27 bits are the product.
#include "elaboration/talvane/core.hpp"
#include "elaboration/talvane/dsp_wrapper.hpp"
#include "elaboration/talvane/tables.hpp"
#include "exp_core/rom_stage.hpp"

namespace corvel::talvane {
namespace {

template <class Rom> void place_rom(netlist& n, const std::string& name, const bus& address, const bus& data) {
    auto& rom = n.instance<Rom>(name);
    // The whole table is computed during elaboration and stored as the signal's initial value. No
    // driver is placed for it, so the words stay as built while the address selects among them.
    n.initial(rom.table, built_table<Rom, typename Rom::shape::table>(&Rom::build));
    n.port_map({{rom.address, address}, {rom.data, data}});
}

} // namespace

void place_evaluation(netlist& n, core_top& core) {
    place_rom<exp_rom>(n, "evaluation/exp_table", core.exp_address, core.exp_word);
    place_rom<residual_rom>(n, "evaluation/residual_table", core.residual_address, core.residual_word);
    delay<line_16>(n, "evaluation/fine_line", core.fine_to_line, core.fine_from_line);

    // The constant fills the 16 bits below `core.addend`, so it adds 6144 / 65536 = 0.09375 of the
    // last place of `dsp_result`. It carries into that place only if the low 16 bits of the
    // remaining sum are at least 59392: 60000 + 6144 = 66144 does, 59000 + 6144 = 65144 does not.
    constexpr logic_vector<16> half_unit = logic_vector<16>::of_number(6144);
    place_dsp_wrapper(n, "evaluation/dsp",
                      {.clock = core.clock,
                       .control = '0',
                       .enable = core.enable,
                       .reset = '0',
                       .wide_operand = core.dsp_residual,
                       .narrow_operand = core.dsp_factor,
                       .addend = {core.addend, half_unit},
                       .pre_add_operand = core.dsp_fine,
                       .result = {core.dsp_result, n.signal<wire<16>>("evaluation/dsp/low_bits")}});
}

} // namespace corvel::talvane
