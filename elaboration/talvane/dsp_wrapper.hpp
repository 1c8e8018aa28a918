// The DSP wrapper with what it encloses: the slice, and three delay lines.
#pragma once

#include "dsp_slice/wrapper.hpp"
#include "simulator/snapshot/netlist.hpp"

namespace corvel::talvane {

/// What the wrapper's ports are connected to. The slice takes the clock directly.
struct dsp_wrapper_ports {
    bus clock, control, enable, reset;
    bus wide_operand, narrow_operand, addend, pre_add_operand;
    bus result;
};

/// A wrapper whose slice computes (wide + pre-add) x narrow + addend, as the exponential's datapath uses it.
fp::dsp_wrapper& place_dsp_wrapper(netlist&, const std::string& name, const dsp_wrapper_ports&);

} // namespace corvel::talvane
