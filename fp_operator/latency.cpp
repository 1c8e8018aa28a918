// Sends each operation to its own calculator, and reads the latency generic.
#include "fp_operator/latency.hpp"

#include "fp_operator/adder.hpp"
#include "fp_operator/exponential.hpp"
#include "fp_operator/fused.hpp"
#include "fp_operator/logarithm.hpp"
#include "fp_operator/multiplier.hpp"
#include "fp_operator/reciprocal.hpp"
#include "fp_operator/shifters.hpp"
#include "packages/building_blocks/families.hpp"

namespace corvel::fp {
namespace {

/// A divider or a square root finds one bit of the fraction in each stage, and has four more around them.
integer digit_recurrence_latency(integer /*width*/, integer fraction_width) { return fraction_width + 4; }

/// The multiplier of the fused operations, and the adder that takes its whole product.
integer fused_latency(context& cx, string_ref family, dsp_level dsp_usage, format operand) {
    const format product{operand.width + operand.fraction_width + 1, 2 * operand.fraction_width};
    // In this order, for their reports.
    const integer multiplier = fused_multiplier_latency(cx, family, dsp_usage, operand);
    return multiplier + fused_adder_latency(cx, family, dsp_usage, product);
}

/// The classification runs beside the whole pipeline, and the residual's look-up beside the head's.
integer exp_latency(context& cx, string_ref family, dsp_level dsp_usage, integer exp_option, format operand) {
    using namespace exp_stage;
    const exp_latencies stages = exp_stage_latencies(cx, family, dsp_usage, exp_option, operand);
    integer sum = std::max(stages[head_lookup], stages[residual_lookup]);
    for (integer stage = to_fixed_point; stage <= output; ++stage)
        if (stage != head_lookup && stage != residual_lookup) sum += stages[stage];
    return sum;
}

/// The classification runs beside the whole pipeline, and the exponent beside the rounding.
integer accumulator_latency(context& cx, string_ref family, dsp_level dsp_usage, architecture arch_choice,
                            format operand, accumulator_range range, format result) {
    using namespace accumulator_stage;
    const accumulator_latencies stages =
        accumulator_stage_latencies(cx, family, dsp_usage, arch_choice, operand, range, result);
    integer sum = 0;
    for (integer stage = stages.bounds.low(); stage <= stages.bounds.high(); ++stage)
        if (stage != classification && stage != exponent) sum += stages[stage];
    return sum;
}

integer adder_latency(context& cx, string_ref family, const latency_request& r) {
    const operation_flags& op = r.flags;
    if (!op.add && !op.subtract)
        return op.multiply_add || op.multiply_subtract ? fused_latency(cx, family, r.dsp_usage, r.a) : 0;
    if (r.arch_choice == architecture::short_pipeline) {
        const adder_duties duties{op.add, op.subtract, op.fixed_to_float, op.float_to_fixed};
        return plan_two_path_adder(cx, family, dsp_level::none, duties, r.a).latency;
    }
    if (r.arch_choice != architecture::standard) return integer_low;
    // One register fewer at this level: in double precision on any family, in single on one with slices.
    const bool shares_register =
        r.dsp_usage == dsp_level::high &&
        (r.a == double_precision || (building_blocks::has_dsp(cx, family) && r.a == single_precision));
    return standard_adder_latency(cx, family, r.dsp_usage, r.result) - (shares_register ? 1 : 0);
}

/// The operations that share the square root's field, by the first one selected.
integer field_seven_latency(context& cx, string_ref family, const latency_request& r) {
    const operation_flags& op = r.flags;
    if (op.float_to_float) return float_to_float_latency(r.a, r.result);
    if (op.reciprocal) return reciprocal_latency(cx, family, r.dsp_usage, r.a, operation_code::reciprocal);
    if (op.reciprocal_square_root)
        return reciprocal_latency(cx, family, r.dsp_usage, r.a, operation_code::reciprocal_square_root);
    if (op.absolute) return 0;
    if (op.logarithm) return logarithm_latency(cx, family, r.dsp_usage, r.a);
    if (op.exponential) return exp_latency(cx, family, r.dsp_usage, r.exp_option, r.a);
    if (op.accumulate || op.accumulate_negated)
        return accumulator_latency(cx, family, r.dsp_usage, r.arch_choice, r.a,
                                   {r.accumulator_sum_msb, r.accumulator_operand_msb, r.accumulator_lsb}, r.result);
    return digit_recurrence_latency(r.result.width, r.result.fraction_width);
}

/// Every register that the operator can hold. A field that is not one of the eight has none.
integer full_latency(context& cx, string_ref family, const operation_field& field, const latency_request& r) {
    const auto& fields = cx.constants<encoding_constants>().fields;
    const auto is = [&](operation_code code) { return field == fields[std::size_t(code)]; };
    using enum operation_code;
    if (is(add) || is(subtract)) return adder_latency(cx, family, r);
    if (is(multiply)) return multiply_latency(cx, r.result, family, r.arch_choice, r.dsp_usage);
    if (is(divide)) return digit_recurrence_latency(r.result.width, r.result.fraction_width);
    if (is(square_root)) return field_seven_latency(cx, family, r);
    if (is(fixed_to_float)) return fixed_to_float_latency(cx, r.a.width, normalizer::last_bit_deferred);
    if (is(float_to_fixed)) return float_to_fixed_latency(cx, r.a, r.result);
    if (is(compare)) return 2;
    return 0;
}

} // namespace

integer interface_registers(handshake mode) {
    switch (mode) {
    case handshake::stalling: return 1;
    case handshake::buffered: return 3; // one, and two more for the buffer
    case handshake::free_running: return 0;
    case handshake::registered: return 1;
    }
    return 0;
}

integer operator_latency(context& cx, string_ref family, const operation_field& field, latency_request r) {
    const integer full = full_latency(cx, family, field, r);
    if (r.latency >= position_mask_base) return count_ones(position_mask(r.latency, full));
    if (r.latency == maximum_latency) return full;
    return r.latency - interface_registers(r.interface_mode);
}

integer total_latency(context& cx, string_ref family, const operation_field& field, latency_request r) {
    const integer total = interface_registers(r.interface_mode) + operator_latency(cx, family, field, r);
    return r.flags.absolute ? 0 : total;
}

CORVEL_FP_SUBPROGRAM(226, digit_recurrence_latency)
CORVEL_FP_SUBPROGRAM(227, digit_recurrence_latency)
CORVEL_FP_SUBPROGRAM(229, operator_latency)
CORVEL_FP_SUBPROGRAM(230, interface_registers)
CORVEL_FP_SUBPROGRAM(231, total_latency)
CORVEL_FP_SUBPROGRAM(232, least_exponent_width)
CORVEL_FP_SUBPROGRAM(253, exp_latency)
CORVEL_FP_SUBPROGRAM(272, fused_latency)
CORVEL_FP_SUBPROGRAM(274, accumulator_latency)

} // namespace corvel::fp
