// The two top levels at their places in the image, with the update routines of their signals.
#pragma once

#include "exp_core/core_top.hpp"
#include "exp_core/outer_top.hpp"
#include "simulator/snapshot/netlist.hpp"

namespace corvel::talvane {

/// The root, whose ports are the design's.
outer_top& place_outer_top(netlist&);

/// The outer top's two lines: the input valid, two edges late and cleared by the reset, becomes the core's
/// output valid, and the datapath's result reaches the core result at once.
void place_outer_lines(netlist&, outer_top&);

/// The core's glue. Its units are connected to it by their own port maps.
core_top& place_core_top(netlist&);

} // namespace corvel::talvane
