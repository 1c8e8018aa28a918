// The shifters' levels, and the conversions' latencies.
#include "fp_operator/shifters.hpp"

namespace corvel::fp {
namespace {

// Rounds up, since an odd last bit still occupies a whole level: 5 bits take 3 levels, 4 take 2
// and 0 take none.
integer levels_for_bits(integer distance_bits) { return (distance_bits + 1) / 2; }

// Takes the larger of the input's address bits and the given distance, then divides rounding up: 5
// bits at 2 a level give (5 + 1) / 2 = 3. The unused width keeps the parameter list in step with
// `levels_for_result`, which calls this with the two widths exchanged.
integer levels_for_input(context& cx, integer bits_per_level, integer input_width, integer /*result_width*/,
                         integer distance_bits) {
    return divide(std::max(address_bits(cx, input_width), distance_bits) + bits_per_level - 1, bits_per_level);
}

} // namespace

integer shift_distance_bits(context& cx, integer input_width, integer result_width, integer deferred_bits,
                            bool by_input) {
    // Any deferral makes the answer even, because a level is either kept whole or dropped. Of 5
    // bits with 1 deferred, 4 remain; of 6 with 1 deferred, 5 round back up to 6 and nothing is
    // deferred. Callers therefore work out the true deferral by subtraction. Without deferral an
    // odd count stays odd.
    const integer bits = address_bits(cx, by_input ? input_width : result_width);
    return deferred_bits > 0 ? 2 * levels_for_bits(bits - deferred_bits) : bits;
}

integer levels_for_result(context& cx, integer bits_per_level, integer input_width, integer result_width,
                          integer distance_bits) {
    return levels_for_input(cx, bits_per_level, result_width, input_width, distance_bits);
}

integer shifter_levels(context& cx, integer input_width, integer result_width) {
    return std::max({levels_for_input(cx, 2, input_width, result_width, address_bits(cx, input_width)),
                     levels_for_result(cx, 2, input_width, result_width, address_bits(cx, result_width))});
}

// The sign is left out of the count, so a caller whose width has no sign to spare passes one more.
integer leading_one_levels(context& cx, integer width) { return levels_for_bits(address_bits(cx, width - 1)); }

normalizing_shifter plan_normalizing_shifter(context& cx, integer width, integer deferred_bits) {
    // With 5 address bits and 1 to defer, 4 stay here: 2 levels and the extra stage make 3 stages,
    // leaving 1 deferred bit and 1 deferred stage.
    const integer own_bits = shift_distance_bits(cx, width, width, deferred_bits, true);
    const integer all_bits = address_bits(cx, width);
    return {.stages = levels_for_bits(own_bits) + 1,
            .deferred_bits = all_bits - own_bits,
            .deferred_stages = levels_for_bits(all_bits) - levels_for_bits(own_bits),
            .zero_detect_stages = 2};
}

aligning_shifter plan_aligning_shifter(context& cx, integer width, integer result_width, integer positions,
                                       integer deferred_bits) {
    const auto& constants = cx.constants<shifter_constants>();
    if (positions != result_width) cx.report(severity::error, constants.unequal_widths);

    // The distance is counted from the positions, not from the data width, hence `by_input` is
    // false.
    const integer own_bits = shift_distance_bits(cx, width, positions, deferred_bits, false);
    // Asking again with no deferral gives the full distance, from which the bits left to the adder
    // are derived.
    const integer all_bits = shift_distance_bits(cx, width, positions, 0, false);
    const integer stages = levels_for_bits(own_bits), all_levels = levels_for_bits(all_bits);
    return {.data_width = deferred_bits > 0 ? width + 1 : width,
            .result_width = result_width,
            .positions = positions,
            .distance_bits = address_bits(cx, positions),
            .result_address_bits = address_bits(cx, result_width),
            .data_stages = stages,
            .sticky_stages = stages,
            .deferred_stages = (all_levels > 2 ? all_levels - 1 : all_levels) - stages,
            .deferred_bits = all_bits - own_bits,
            .stages = stages,
            .registers = constants.aligning_registers};
}

integer fixed_to_float_latency(context& cx, integer width, normalizer kind) {
    // The added 1 cancels the one that `leading_one_levels` takes off, so the whole width is
    // searched. With 5 address bits both kinds come to 6 cycles: 3 + 3 here, and 3 stages + 3
    // below.
    if (kind == normalizer::plain) return leading_one_levels(cx, width + 1) + 3;
    if (kind == normalizer::last_bit_deferred) return plan_normalizing_shifter(cx, width, 1).stages + 3;
    cx.report(severity::note, cx.constants<shifter_constants>().unknown_conversion);
    return 0;
}

integer float_to_fixed_latency(context& cx, format operand, format result) {
    // `fraction_width` includes the leading one that the format does not store, so the shifter's
    // input is a bit wider than the significand.
    return shifter_levels(cx, operand.fraction_width + 1, result.width) + 3;
}

/// A conversion that narrows either field takes a stage more, to round and to test the range.
integer float_to_float_latency(format operand, format result) {
    // Equal fields count as exact; one narrower field is enough for the longer latency.
    const bool exact =
        operand.fraction_width <= result.fraction_width && operand.exponent_width() <= result.exponent_width();
    return exact ? 2 : 3;
}

// Ties each number to its function. `leading_one_levels` stands under both 142 and 212, so a
// change to it reaches both.
CORVEL_FP_SUBPROGRAM(139, shift_distance_bits)
CORVEL_FP_SUBPROGRAM(140, levels_for_input)
CORVEL_FP_SUBPROGRAM(141, levels_for_result)
CORVEL_FP_SUBPROGRAM(142, leading_one_levels)
CORVEL_FP_SUBPROGRAM(143, shifter_levels)
CORVEL_FP_SUBPROGRAM(144, plan_normalizing_shifter)
CORVEL_FP_SUBPROGRAM(145, plan_aligning_shifter)
CORVEL_FP_SUBPROGRAM(146, float_to_fixed_latency)
CORVEL_FP_SUBPROGRAM(147, fixed_to_float_latency)
CORVEL_FP_SUBPROGRAM(148, float_to_float_latency)
CORVEL_FP_SUBPROGRAM(212, leading_one_levels)

} // namespace corvel::fp
