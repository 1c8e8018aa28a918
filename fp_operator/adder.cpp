// The latencies of the two floating-point adders.
#include "fp_operator/adder.hpp"

#include "fp_operator/shifters.hpp"
#include "packages/building_blocks/families.hpp"

namespace corvel::fp {
namespace {

/// Two stages to compare and order the operands, and then a shifter with two guard bits.
integer alignment_stages(context& cx, integer width) {
    return 2 + plan_aligning_shifter(cx, width, width + 2, width + 2, 2).stages;
}

} // namespace

bool is_dsp_adder(context& cx, string_ref family, dsp_level dsp_usage, format f) {
    // A request for DSP slices is not enough: the family must have them, and other formats take
    // the general path whatever the level.
    return f == single_precision && dsp_usage > dsp_level::none && building_blocks::has_dsp(cx, family);
}

// The normalizing shifter is planned with the rounding's deferred_shift_bits, so the rounding has
// to be configured before this is called.
integer stages_around_sum(context& cx, const dsp_config& rounding, integer fraction_width) {
    const integer normalization =
        plan_normalizing_shifter(cx, fraction_width + 3, rounding.deferred_shift_bits).stages;
    return alignment_stages(cx, fraction_width) + normalization + rounding.rounding_stages + 1;
}

integer standard_adder_latency(context& cx, string_ref family, dsp_level dsp_usage, format f) {
    // This adder has a fixed latency, so nothing below is calculated for it.
    if (is_dsp_adder(cx, family, dsp_usage, f)) return 12;
    // Of the other formats, only double precision gains from slices.
    const dsp_level used = f == double_precision ? std::max(dsp_usage, dsp_level::none) : dsp_level::none;
    // The rounding gets the level after its reduction above, so that it agrees with the fraction
    // adder counted below.
    const dsp_config rounding = make_dsp_config(cx, standard_adder, family, used, f);
    return fraction_adder_stages(used, f.fraction_width) + stages_around_sum(cx, rounding, f.fraction_width);
}

// The fields hold stage numbers counted from the input, not durations. Each is therefore built on
// the stage of the value it waits for, and the order of the assignments follows from that.
two_path_adder plan_two_path_adder(context& cx, string_ref family, dsp_level dsp_usage, adder_duties duties,
                                   format f) {
    two_path_adder plan = cx.constants<adder_constants>().initial_plan;
    plan.width = duties.fixed_to_float || duties.float_to_fixed ? f.width : f.fraction_width;
    plan.compared = 1;
    plan.ordered = plan.near_sum = 2;

    // alignment_stages already includes the two stages that compare and order the operands, so its
    // count is also the stage number.
    plan.far_aligned = alignment_stages(cx, plan.width);
    plan.far_sum = plan.far_aligned + 1;

    const normalizing_shifter shifter = plan_normalizing_shifter(cx, plan.width + 1, 2);
    plan.deferred_stages = shifter.deferred_stages;
    plan.deferred_bits = shifter.deferred_bits;
    // The near path subtracts first and shifts afterwards, so its shifter starts from near_sum.
    plan.near_normalized = plan.near_distance = plan.near_sum + shifter.stages;
    plan.near_zero = plan.near_sum + shifter.zero_detect_stages;

    plan.rounding = make_dsp_config(cx, {{0}, {0}, architecture::short_pipeline}, family, dsp_usage, f);
    // The slower path decides when a choice can be made. If the near path is ready at stage 4 and
    // the far one at 5, both_paths is 5, selection comes at 6, rounding at 7 and the latency is 8.
    plan.both_paths = std::max(plan.near_normalized, plan.far_sum);
    plan.selected = plan.both_paths + 1;
    plan.rounded = plan.selected + 1;
    plan.latency = plan.rounded + 1;
    return plan;
}

CORVEL_FP_SUBPROGRAM(217, is_dsp_adder)
CORVEL_FP_SUBPROGRAM(218, standard_adder_latency)
CORVEL_FP_SUBPROGRAM(228, plan_two_path_adder)

} // namespace corvel::fp
