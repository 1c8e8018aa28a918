/*
 * Builds the DSP wrapper and the slice inside it and joins them to the caller's buses. Operands
 * enter by the wrapper's ports, reach the slice as the wrapper's extended copies, and return
 * through `slice_result` to the port `result`. The status takes a loop: the slice's pattern detect
 * passes a line to the wrapper's `status`, and the wrapper's `gated_status` goes back into the
 * slice's carry cascade.
 */
#include "elaboration/talvane/dsp_wrapper.hpp"

#include "elaboration/talvane/cells.hpp"
#include "elaboration/talvane/dsp_slice.hpp"
#include "exp_core/placement.hpp"

namespace corvel::talvane {

fp::dsp_wrapper& place_dsp_wrapper(netlist& n, const std::string& name, const dsp_wrapper_ports& ports) {
    auto& wrapper = n.instance<fp::dsp_wrapper>(name);
    n.port_map({{wrapper.control, ports.control},
                {wrapper.enable, ports.enable},
                {wrapper.reset, ports.reset},
                {wrapper.wide_operand, ports.wide_operand},
                {wrapper.narrow_operand, ports.narrow_operand},
                {wrapper.addend, ports.addend},
                {wrapper.pre_add_operand, ports.pre_add_operand},
                {wrapper.result, ports.result}});

    // The operation mode reaches the slice through a line of its own. The two other lines balance the
    // latency of operands that this build does not register, and nothing reads their outputs.
    auto& operation_mode = n.signal<wire<7>>(name + "/operation_mode");
    delay<line_7>(n, name + "/operation_mode_line", "0110101", operation_mode);
    delay<line_43>(n, name + "/addend_line", wrapper.addend, n.signal<wire<43>>(name + "/addend_late"));
    delay<line_17>(n, name + "/narrow_line", wrapper.narrow_operand, n.signal<wire<17>>(name + "/narrow_late"));

    // The slice's pattern detect is its status, which reaches the control process through a 1-bit line.
    n.anchor(wrapper.gate_status, placement::dsp_status_control);
    // This net has to exist before the slice's port map, which makes the slice its driver; the
    // line then takes it on to the wrapper.
    auto& detected = n.signal<wire<>>(name + "/detected");
    n.update_by(detected, routine<1254>());
    delay_between_nets<1308, 1309>(n, name + "/status_line", detected, wrapper.status);
    n.update_by(wrapper.status, routine<1272>());

    auto& slice = place_dsp_slice(n, name + "/slice");
    // The slice has no neighbour to cascade from, so the wide, narrow, sign and result cascades
    // are tied to zero, and the carry cascade is free to take the gated status. The constant
    // modes, with the operation mode from its line, fix which sum the slice forms; they have to be
    // changed together.
    n.port_map({{slice.wide_in, wrapper.extended_wide},
                {slice.wide_cascade_in, bus::zeros(30)},
                {slice.alu_mode_in, "0000"},
                {slice.narrow_in, wrapper.extended_narrow},
                {slice.narrow_cascade_in, bus::zeros(18)},
                {slice.addend_in, wrapper.extended_addend},
                {slice.carry_cascade_in, wrapper.gated_status},
                {slice.carry_in, '0'},
                {slice.carry_select_in, "000"},
                {slice.clock_in, ports.clock},
                {slice.pre_add_in, wrapper.extended_pre_add},
                {slice.input_mode_in, "00100"},
                {slice.sign_cascade_in, '0'},
                {slice.operation_mode_in, operation_mode},
                {slice.result_cascade_in, bus::zeros(48)},
                {slice.result_out, wrapper.slice_result},
                {slice.pattern_detect_out, detected}});
    for (int k = 0; k < 13; ++k) n.connect(slice.clock_enable_in[k], wrapper.slice_enables[k]);
    for (int k = 0; k < 10; ++k) n.connect(slice.reset_in[k], wrapper.slice_resets[k]);
    return wrapper;
}

} // namespace corvel::talvane
