// The rule behind every fixed register pattern: n registers cut a pipeline into n runs of positions, as equal
// as can be and counted from its end, and each register closes a run. So the last position is filled first.
#include "fp_operator/placement_patterns.hpp"

namespace corvel::fp {

void draw_pattern(array_view<logic> positions, integer registers) {
    const integer last = positions.length() - 1;
    positions.fill('0');
    for (integer n = 0; n < registers; ++n) positions[last - n * positions.length() / registers] = '1';
}

} // namespace corvel::fp
