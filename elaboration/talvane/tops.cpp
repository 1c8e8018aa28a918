/*
 * Creates the outer and the core top level, anchors each at its place in the image, and ties their
 * signals to numbered update routines. The outer top comes first, because the function that adds
 * its delay lines takes the instance which that call returns. Those lines then join signals the
 * outer top already owns, while the core needs nothing but the netlist. Signals and routines are
 * matched by hand, so a changed number ties a signal to another routine.
 */
#include "elaboration/talvane/tops.hpp"

#include "corvel/routine.hpp"
#include "elaboration/talvane/cells.hpp"
#include "exp_core/placement.hpp"

namespace corvel::talvane {

outer_top& place_outer_top(netlist& n) {
    auto& top = n.instance<outer_top>("Talvane");
    n.anchor(top, outer_top_block);

    n.input("clock", top.clock), n.input("clock_enable", top.clock_enable), n.input("reset_n", top.reset_n);
    // Declares one input channel's ports under a common prefix, so "a" gives a_valid, a_ready,
    // a_data, a_sideband and a_marker. Of these, ready alone is an output; the result channel
    // below is declared by hand because its directions are reversed.
    const auto channel = [&](const std::string& name, auto& port) {
        n.input(name + "_valid", port.valid), n.output(name + "_ready", port.ready);
        n.input(name + "_data", port.data), n.input(name + "_sideband", port.sideband);
        n.input(name + "_marker", port.marker);
    };
    channel("a", top.a), channel("b", top.b), channel("c", top.c), channel("operation", top.operation);
    n.output("result_valid", top.result.valid), n.input("result_ready", top.result.ready);
    n.output("result_data", top.result.data), n.output("result_sideband", top.result.sideband);
    n.output("result_marker", top.result.marker);

    n.update_by(top.clock, routine<0>());
    n.update_by(top.result.ready, routine<21>()), n.update_by(top.enable_copy, routine<28>());
    n.update_by(top.unused_enable_input, routine<84>()), n.update_by(top.result_valid, routine<94>());
    // A template argument must be a constant, which the loop's index is not, so the routines are
    // listed as function pointers. Entry k of both lists belongs to flag k: for k = 2 the flag
    // takes routine 66 and its source 65.
    constexpr routine_site (*flag_routines[])() = {routine<62>, routine<64>, routine<66>,
                                                   routine<68>, routine<70>, routine<72>};
    constexpr routine_site (*source_routines[])() = {routine<61>, routine<63>, routine<65>,
                                                     routine<67>, routine<69>, routine<71>};
    for (int k = 0; k < 6; ++k)
        n.update_by(top.flags[k], flag_routines[k]()), n.update_by(top.flag_sources[k], source_routines[k]());
    n.update_by(top.core_result, routine<74>()), n.update_by(top.upper_field, routine<88>());
    n.update_by(top.result_bus_copy, routine<90>()), n.update_by(top.input_valid, routine<76>());
    n.update_by(top.output_valid, routine<92>()), n.update_by(top.operand, routine<78>());
    return top;
}

void place_outer_lines(netlist& n, outer_top& top) {
    // Alone among the lines placed here, this one is given a clock, an enable and a reset.
    auto& valid = delay<valid_line>(n, "Talvane/valid_line", top.input_valid, top.output_valid,
                                    {.clock = top.clock, .enable = top.core_enable, .reset = top.clear});
    n.anchor(valid, placement::valid_line_block);
    n.update_by(valid.d, routine<108>()), n.update_by(valid.q, routine<109>());
    // Each flag reaches the top through a line of its own.
    delay_between_nets<1846, 1847>(n, "Talvane/flag_line_1", top.flag_sources[0], top.flags[0]);
    // These number pairs do not rise with the flag's index: flags 2 and 3 take 1831 and 1836,
    // below the 1841 of flag 1. They are therefore written out and not computed in a loop.
    delay_between_nets<1841, 1842>(n, "Talvane/flag_line_2", top.flag_sources[1], top.flags[1]);
    delay_between_nets<1831, 1832>(n, "Talvane/flag_line_3", top.flag_sources[2], top.flags[2]);
    delay_between_nets<1836, 1837>(n, "Talvane/flag_line_4", top.flag_sources[3], top.flags[3]);
    delay_between_nets<1851, 1852>(n, "Talvane/flag_line_5", top.flag_sources[4], top.flags[4]);
    delay_between_nets<1856, 1857>(n, "Talvane/flag_line_6", top.flag_sources[5], top.flags[5]);
    n.anchor(delay<line_32>(n, "Talvane/result_line", top.datapath_result, top.core_result),
             placement::result_line_block);
}

core_top& place_core_top(netlist& n) {
    auto& core = n.instance<core_top>("Talvane/core");
    n.anchor(core, core_top_block);
    n.update_by(core.fixed_magnitude, routine<121>()), n.update_by(core.table_index, routine<124>());
    n.update_by(core.coarse_argument, routine<136>()), n.update_by(core.fine_argument, routine<137>());
    n.update_by(core.fine_leading_bits, routine<139>()), n.update_by(core.wide_residual, routine<143>());
    n.update_by(core.wide_fine, routine<144>()), n.update_by(core.factor, routine<145>());
    n.update_by(core.product, routine<149>()), n.update_by(core.delayed_below_one, routine<161>());
    n.update_by(core.conversion_result, routine<175>()), n.update_by(core.magnitude_from_register, routine<178>());
    n.update_by(core.exp_word, routine<181>()), n.update_by(core.residual_word, routine<183>());
    n.update_by(core.fine_from_line, routine<185>());
    n.update_by(core.quotient_sign, routine<125>()), n.update_by(core.multiple_sign, routine<126>());
    n.update_by(core.reduction_sign, routine<127>()), n.update_by(core.exponent_sign, routine<128>());
    n.update_by(core.held_sign, routine<159>());
    // The numbers do not follow one pattern for a signal and its delayed form: overflow_usually
    // has 165 and its delayed form 168, but underflow has 171 and its delayed form 170.
    n.update_by(core.overflow_usually, routine<165>()), n.update_by(core.overflow_despite_shift, routine<167>());
    n.update_by(core.delayed_overflow_usually, routine<168>());
    n.update_by(core.delayed_overflow_despite_shift, routine<169>());
    n.update_by(core.delayed_underflow, routine<170>()), n.update_by(core.underflow, routine<171>());
    n.update_by(core.ties_to_even, routine<173>());
    return core;
}

} // namespace corvel::talvane
