// The accumulator's formats and pipeline depth.
#include "fp_operator/accumulator.hpp"

#include "fp_operator/dsp.hpp"
#include "fp_operator/shifters.hpp"
#include "packages/building_blocks/utilities.hpp"

namespace corvel::fp {
namespace {

using building_blocks::ceiling_divide;
using enum accumulator_layout::value;

// This keeps a short fraction from cutting the sum into many tiny slices: a fraction_width of 11
// still gives slices of 16 bits.
constexpr integer narrowest_logic_slice = 16;

// Counts the bits from weight 1 upwards and those below it. Bits 7 down to -4 give 8 and 4, which
// is 12 bits in all.
constexpr fixed_point spanning(integer msb, integer lsb) { return {msb + 1, -lsb}; }

accumulator_layout lay_out_accumulator(context& cx, string_ref /*family*/, dsp_level dsp_usage,
                                       architecture arch_choice, integer operand_msb, integer sum_msb, integer lsb,
                                       format result) {
    const auto& constants = cx.constants<accumulator_constants>();
    // The weight of the lowest bit that the result can hold. fraction_width includes the leading
    // one, so single precision, with a bias of 127 and a fraction_width of 24, gives 2 - 127 - 24
    // = -149.
    const integer bias = exponent_bias(result), smallest_subnormal = 2 - bias - result.fraction_width;
    if (operand_msb > sum_msb) cx.report(severity::failure, constants.operand_above_sum);

    accumulator_layout layout = constants.initial_layout;
    auto& values = layout.values;
    // The order is that of the enumeration in accumulator_layout. The converted operand reaches
    // down to weight 1 at least, even where the sum starts higher; the addend is cut off at lsb.
    // The last entry is the part of the sum that the result can express: its top is limited by the
    // greatest exponent, its bottom by the smallest subnormal.
    values.line_up({spanning(operand_msb, std::min(0, lsb)), spanning(operand_msb, lsb), spanning(sum_msb + 2, lsb),
                    spanning(std::min(sum_msb + 1, bias), std::max(lsb, smallest_subnormal))});

    const bool uses_dsp = dsp_usage != dsp_level::none;
    // DSP slices take precedence over the choice of architecture. Without them, the short pipeline
    // puts the whole sum in one slice, so that the addition takes a single stage.
    layout.slice_width = uses_dsp ? dsp_adder_width
                         : arch_choice == architecture::short_pipeline
                             ? values[sum].width
                             : std::max(result.fraction_width, narrowest_logic_slice);
    layout.stages_per_slice = uses_dsp ? 3 : 1;
    layout.slices = ceiling_divide(values[sum].width, layout.slice_width);
    // Rounding up and taking one off turns a count of bits into the index of a slice. If the top
    // bit is the 50th from the bottom and slices are 24 wide, 3 slices are needed and the index is
    // 2.
    layout.top_result_slice =
        ceiling_divide(values[representable_sum].high - values[sum].low + 1, layout.slice_width) - 1;
    return layout;
}

} // namespace

accumulator_latencies accumulator_stage_latencies(context& cx, string_ref family, dsp_level dsp_usage,
                                                  architecture arch_choice, format operand, accumulator_range range,
                                                  format result) {
    using namespace accumulator_stage;
    const accumulator_layout layout = lay_out_accumulator(cx, family, dsp_usage, arch_choice, range.operand_msb,
                                                          range.sum_msb, range.lsb, result);
    const integer aligned_width = layout.values[converted_operand].width;
    const integer sum_width = layout.values[representable_sum].width;

    accumulator_latencies stages;
    stages[classification] = 1;
    stages[alignment] =
        levels_for_result(cx, 2, operand.fraction_width + 1, aligned_width, address_bits(cx, aligned_width)) + 3;
    // The stages of the slices add up: four slices of DSP adders take 12.
    stages[addition] = layout.slices * layout.stages_per_slice;
    // Two bits of the shift distance are dealt with in each stage, rounded up: 5 bits take 3
    // stages, and with the fixed 3 that makes 6.
    stages[normalization] = (shift_distance_bits(cx, sum_width, result.fraction_width, 0, true) + 1) / 2 + 3;
    stages[rounding] = addsub_stages(dsp_usage, result.fraction_width + 1);
    stages[exponent] = addsub_stages(dsp_usage, result.exponent_width() + 1);
    stages[output] = 2;
    // The exponent is worked out beside the rounding, so it may take as long but no longer.
    if (stages[rounding] < stages[exponent])
        cx.report(severity::failure, cx.constants<accumulator_constants>().slow_exponent);
    return stages;
}

CORVEL_FP_SUBPROGRAM(273, lay_out_accumulator)
CORVEL_FP_SUBPROGRAM(275, accumulator_stage_latencies)

} // namespace corvel::fp
