// The DSP slice at its place in the image, with the routine of its internal clock.
#pragma once

#include "dsp_slice/slice.hpp"
#include "simulator/snapshot/netlist.hpp"

namespace corvel::talvane {

dsp_slice& place_dsp_slice(netlist&, const std::string& name);

/// A slice alone, whose ports are those of the design under their own names, the clock's as "clock";
/// the global set/reset is the input "global_set_reset". Constants and generics may still be changed.
dsp_slice& lone_dsp_slice(netlist&);

} // namespace corvel::talvane
