/*
 * Places one DSP slice at its fixed offset and, for use without the rest of the design, gives it
 * named ports. `lone_dsp_slice` builds on `place_dsp_slice` and only adds names for the slice's
 * own signals, so a slice inside the wrapper and one alone are the same instance with the same
 * clock routine. Both return a reference into the netlist, through which the caller connects or
 * alters the slice.
 */
#include "elaboration/talvane/dsp_slice.hpp"

#include "corvel/routine.hpp"

namespace corvel::talvane {

dsp_slice& place_dsp_slice(netlist& n, const std::string& name) {
    auto& slice = n.instance<dsp_slice>(name);
    n.anchor(slice, dsp_slice::offset);
    n.update_by(slice.clock, routine<1394>());
    return slice;
}

dsp_slice& lone_dsp_slice(netlist& n) {
    auto& slice = place_dsp_slice(n, "slice");
    // The last entry is no port of the slice: it looks up the block of global signals, so the
    // netlist must already define `global_signals`, as one from `packages()` does.
    const std::pair<const char*, const signal_handle*> inputs[] = {
        {"wide_in", &slice.wide_in},
        {"wide_cascade_in", &slice.wide_cascade_in},
        {"alu_mode_in", &slice.alu_mode_in},
        {"narrow_in", &slice.narrow_in},
        {"narrow_cascade_in", &slice.narrow_cascade_in},
        {"addend_in", &slice.addend_in},
        {"carry_cascade_in", &slice.carry_cascade_in},
        {"carry_in", &slice.carry_in},
        {"carry_select_in", &slice.carry_select_in},
        {"clock", &slice.clock_in},
        {"pre_add_in", &slice.pre_add_in},
        {"input_mode_in", &slice.input_mode_in},
        {"sign_cascade_in", &slice.sign_cascade_in},
        {"operation_mode_in", &slice.operation_mode_in},
        {"result_cascade_in", &slice.result_cascade_in},
        {"global_set_reset", &n.defined<global_signals>().set_reset},
    };
    for (const auto& [name, handle] : inputs) n.input(name, *handle);
    // Port names count from 1 and the arrays from 0: "clock_enable_13" is `clock_enable_in[12]`,
    // and "reset_1" is `reset_in[0]`.
    for (int k = 1; k <= 13; ++k) n.input("clock_enable_" + std::to_string(k), slice.clock_enable_in[k - 1]);
    for (int k = 1; k <= 10; ++k) n.input("reset_" + std::to_string(k), slice.reset_in[k - 1]);

    const std::pair<const char*, const signal_handle*> outputs[] = {
        {"wide_cascade_out", &slice.wide_cascade_out},
        {"narrow_cascade_out", &slice.narrow_cascade_out},
        {"carry_cascade_out", &slice.carry_cascade_out},
        {"carry_out", &slice.carry_out},
        {"sign_cascade_out", &slice.sign_cascade_out},
        {"first_status_out", &slice.first_status_out},
        {"result_out", &slice.result_out},
        {"complement_detect_out", &slice.complement_detect_out},
        {"pattern_detect_out", &slice.pattern_detect_out},
        {"result_cascade_out", &slice.result_cascade_out},
        {"second_status_out", &slice.second_status_out},
    };
    for (const auto& [name, handle] : outputs) n.output(name, *handle);
    return slice;
}

} // namespace corvel::talvane
