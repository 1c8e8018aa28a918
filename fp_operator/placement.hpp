// Which positions of an operator's pipeline hold a register, when the latency generic allows fewer than all.
#pragma once

#include "fp_operator/common.hpp"

namespace corvel::fp {

integer count_registers(const register_placement&, integer start, integer positions);

/// Adds `registers` at even distances, one of them at the end. There must be a position for each.
void spread_registers(array_view<boolean> positions, integer registers);

} // namespace corvel::fp
