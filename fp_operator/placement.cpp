// Turns the latency generic into a register placement: by its mask, by a fixed pattern, or by an even spread.
#include "fp_operator/placement.hpp"

#include "fp_operator/placement_patterns.hpp"

namespace corvel::fp {

// Turns a latency request into a flag for each pipeline position. place_registers first checks
// whether the latency is really a position mask, then asks select_pattern for a fixed pattern, and
// only without one spreads the registers evenly. The count works on a window of a finished
// placement, which must lie within its bounds.
integer count_registers(const register_placement& placement, integer start, integer positions) {
    integer count = 0;
    for (integer k = 0; k < positions; ++k) count += placement[start + k] ? 1 : 0;
    return count;
}

// Integer division picks the positions: 3 registers in 6 positions land on 5/3 = 1, 10/3 = 3 and
// 15/3 = 5. With 0 registers the loop doesn't run, so nothing is divided by zero. Flags are only
// set, hence the caller clears them first.
void spread_registers(array_view<boolean> positions, integer registers) {
    const integer last = positions.length() - 1;
    for (integer n = 1; n <= registers; ++n) positions.data[last * n / registers] = true;
}

namespace {

register_placement place_registers(context& cx, placement_request request, string_ref family) {
    const auto& constants = cx.constants<placement_constants>();
    const auto multiplier = classify_multiplier(cx, family, request.arch_choice, request.dsp_usage, request.result);
    cx.report(severity::note, constants.placing);

    if (request.latency >= position_mask_base) {
        register_placement placement = constants.initial_placement;
        std::uint32_t mask = position_mask(request.latency, request.full_latency);
        // Bit 0 stands for position 0, so a mask of binary 1011 sets positions 0, 1 and 3. The
        // loop stops after the highest set bit.
        for (integer k = 0; mask != 0; ++k, mask >>= 1) placement[k] = mask & 1;
        return placement;
    }

    register_placement placement = constants.cleared_placement;
    if (const auto pattern = select_pattern(cx, request, multiplier, family)) {
        // The order is reversed: the pattern's last element goes to the first position.
        std::transform(pattern->elements.rbegin(), pattern->elements.rend(), placement.begin(),
                       [](logic position) { return position == '1'; });
    } else if (request.full_latency > 0) {
        // A view into `placement`, so the writes below change the result itself. registers() is
        // capped at the full latency, which gives each register a position.
        const auto positions = placement.view().slice(to(0, request.full_latency - 1));
        positions.fill(false);
        spread_registers(positions, request.registers());
    }
    return placement;
}

} // namespace

CORVEL_FP_SUBPROGRAM(242, count_registers)
CORVEL_FP_SUBPROGRAM(243, place_registers)

} // namespace corvel::fp
