// The units of the core, group by group, each connected to the core's glue by its own port map.
#pragma once

#include "elaboration/talvane/cells.hpp"
#include "exp_core/core_top.hpp"

namespace corvel::talvane {

/// The registers' clock and enable, which are the core's.
inline clocking registers_of(const core_top& core) { return {.clock = core.clock, .enable = core.enable}; }

/// The operand's class, its sign, and whether its exponent field lies beyond either end of the range.
void place_classifier(netlist&, core_top&);
/// The operand in fixed point: x 2^26, rounded to nearest even, or saturated.
void place_conversion(netlist&, core_top&);
/// n from the operand's magnitude, n ln 2, and the reduced argument that remains.
void place_reduction(netlist&, core_top&);
/// exp(A) and the residual's table, and the product that the DSP slice makes of them.
void place_evaluation(netlist&, core_top&);
/// The product rounded and normalised, the exponent and its range, and the result with its flags.
void place_result(netlist&, core_top&);

} // namespace corvel::talvane
