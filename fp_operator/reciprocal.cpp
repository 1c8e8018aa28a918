// The widths and latencies of the reciprocal and the reciprocal square root.
#include "fp_operator/reciprocal.hpp"

namespace corvel::fp {
namespace {

// Adds up the latency of a reciprocal or reciprocal square root from the parts of its datapath.
// The format and operation fix a few basic widths, from which the operand widths of each
// multiplier follow, and product_latency or multiply_add_latency turns those into stages.
// reciprocal_latency joins the parts, with the refinement running beside the reduction and series.
// Only single and double precision have widths of their own; other formats get 0 as their basic
// width without an error.
bool is_root(operation_code op) { return op == operation_code::reciprocal_square_root; }

/// One of two values. Any other operation is an error, and gets 0.
integer by_operation(context& cx, operation_code op, integer for_reciprocal, integer for_root, auto message) {
    if (op == operation_code::reciprocal) return for_reciprocal;
    if (is_root(op)) return for_root;
    // `message` is a pointer to a member of the constants, so the text is fetched only when an
    // error is reported.
    cx.report(severity::error, cx.constants<reciprocal_constants>().*message, integer(op));
    return 0;
}

integer by_precision(format f, integer for_single, integer for_double) {
    return f == single_precision ? for_single : f == double_precision ? for_double : 0;
}

// Widths

integer estimate_width(format f, operation_code op) { return by_precision(f, 7, is_root(op) ? 14 : 15); }

// estimate_width has already told the operations apart, so both choices are the same `k`.
// by_operation is called for its error on any other operation. The result is 7 for single
// precision; for double it is 15 for the reciprocal and 14 for the root.
integer velk_recip_k(context& cx, format f, operation_code op) {
    const integer k = estimate_width(f, op);
    return by_operation(cx, op, k, k, &reciprocal_constants::no_k);
}

integer velk_recip_m(format f) { return by_precision(f, 3, 7); }

// Gives 8 or 16 bits for the reciprocal and 28 or 56 for the root, in single and double precision.
integer velk_recip_m_width(context& cx, format f, operation_code op) {
    const integer k = estimate_width(f, op);
    return by_operation(cx, op, k + 1, 4 * k, &reciprocal_constants::no_m_width);
}

integer velk_recip_sqrt_delay_adjust(operation_code op) { return is_root(op) ? 1 : 0; }

integer velk_recip_postprocessing_plus_one_alignment(context& cx, operation_code op, integer k, integer m_width) {
    return by_operation(cx, op, k - 2, m_width, &reciprocal_constants::no_alignment);
}

// Only the reciprocal's width uses the remainder and padding; only the root's uses the alignment.
integer velk_recip_postprocessing_add_data_width(context& cx, operation_code op, integer factor_width,
                                                 integer remainder_width, integer padding, integer alignment) {
    return by_operation(cx, op, factor_width + remainder_width + padding + 1, factor_width + alignment,
                        &reciprocal_constants::no_adder_width);
}

// Guards the whole refinement: only the double-precision reciprocal square root has one.
bool needs_refinement(format f, operation_code op) { return f == double_precision && is_root(op); }
integer velk_recipsqrt_r_msbs_width(format f, operation_code op) { return needs_refinement(f, op) ? 9 : 0; }
integer velk_recipsqrt_r_initial_est_width(format f, operation_code op) { return needs_refinement(f, op) ? 17 : 0; }

// The widths make sense only where needs_refinement holds. There `seed` is 17 + 1 = 18, `estimate`
// is 14 + 2 = 16 and `factor` is 56 + 1 = 57, so the last step becomes 57, 57, 114.
refinement_multipliers plan_refinement(context& cx, format f, operation_code op) {
    const integer seed = velk_recipsqrt_r_initial_est_width(f, op) + 1;
    const integer estimate = velk_recip_k(cx, f, op) + 2;
    const integer factor = velk_recip_m_width(cx, f, op) + 1;
    refinement_multipliers plan = cx.constants<reciprocal_constants>().initial_refinement;
    // clang-format off
    plan.steps = {{{seed, seed, 35}, {25, estimate, 41}, {25, seed, 1},
                   {35, 35, 1},      {69, estimate, 85}, {73, 35, 1},
                   {59, 59, 119},    {73, estimate, 89},
                   {59, 59, 119},    {59, estimate, 76}, {57, factor, factor + 57}}};
    // clang-format on
    return plan;
}

// Latencies, in the order of the datapath

/// One of the two unsigned multipliers of the first estimate, and its output register.
integer estimate_product(context& cx, string_ref family, dsp_level dsp_usage, integer a_width, integer b_width) {
    // Without DSP slices the goal is speed, otherwise area. The signed product in estimate_latency
    // asks for speed in both cases.
    const auto goal = dsp_usage == dsp_level::none ? multiplier_goal::speed : multiplier_goal::area;
    return product_latency(cx, family, dsp_usage, signedness::is_unsigned, a_width, b_width, goal) + 1;
}

// The operation plays no part. Single precision, with m = 3, multiplies 10 by 9 bits; double, with
// m = 7, multiplies 18 by 17.
integer interpolation_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, operation_code) {
    const integer m = velk_recip_m(f);
    return estimate_product(cx, family, dsp_usage, 2 * m + 4, 2 * m + 3);
}

// The three products follow one another, so their latencies add up. For a double-precision
// reciprocal, k = 15 gives 16 by 16 bits and then 18 by 17, after the interpolation.
integer estimate_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, operation_code op) {
    const integer k = velk_recip_k(cx, f, op);
    integer latency = interpolation_latency(cx, family, dsp_usage, f, op);
    latency += estimate_product(cx, family, dsp_usage, k + 1, k + 1);
    latency += product_latency(cx, family, dsp_usage, signedness::is_signed, k + 3, k + 2, multiplier_goal::speed);
    return latency + 1;
}

integer refinement_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, bool split_sum,
                           operation_code op) {
    // A latency of 0 lets the other path win the maximum in reciprocal_latency.
    if (!needs_refinement(f, op)) return 0;
    integer latency = 2; // of the table that seeds it
    // The steps count as a chain, each adding its full latency. Naming the data member directly
    // keeps the returned plan alive during the loop; before C++23, a function returning a
    // reference to it would not.
    for (const multiply_add_widths& step : plan_refinement(cx, f, op).steps)
        latency += multiply_add_latency(cx, family, dsp_usage, step, split_sum);
    return latency + 1;
}

// For a double-precision reciprocal this is 54 by 17 bits with a sum of 53 + 15 + 3 = 71.
integer reduction_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, bool split_sum,
                          operation_code op) {
    const integer k = velk_recip_k(cx, f, op);
    return multiply_add_latency(cx, family, dsp_usage, {f.fraction_width + 1, k + 2, f.fraction_width + k + 3},
                                split_sum);
}

integer series_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, bool split_sum,
                       operation_code op) {
    const integer k = velk_recip_k(cx, f, op);
    integer latency = 1 + velk_recip_sqrt_delay_adjust(op);
    // Adds to `latency` by reference. One factor of every term is k + 1 bits wide.
    const auto add_term = [&](integer width, integer sum_width) {
        latency += multiply_add_latency(cx, family, dsp_usage, {width, k + 1, sum_width}, split_sum);
    };
    // Three terms for the reciprocal; in double precision their sums are 33, 46 and 47 bits wide.
    // An operation that matches neither branch keeps the starting value, its error having been
    // reported by velk_recip_k.
    if (op == operation_code::reciprocal) {
        add_term(k + 2, 2 * k + 3);
        add_term(k + 2, 3 * k + 1);
        add_term(k + 1, 3 * k + 2);
    } else if (is_root(op)) {
        // The root needs a signed product of k + 1 by k + 1 bits before its two terms.
        latency += product_latency(cx, family, dsp_usage, signedness::is_signed, k + 1, k + 1);
        add_term(k + 3, 3 * k + 3);
        add_term(k + 4, 3 * k + 5);
    }
    return latency;
}

integer postprocessing_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, bool split_sum,
                               operation_code op) {
    const integer k = velk_recip_k(cx, f, op), m_width = velk_recip_m_width(cx, f, op);
    const integer factor = m_width + 1, series = 3 * k + 2;
    const integer alignment = velk_recip_postprocessing_plus_one_alignment(cx, op, k, m_width);
    // The fraction width cancels out between remainder and padding. For a double-precision
    // reciprocal the factor is 17, the remainder 37 and the padding 60 - 53 + 13 + 2 = 22, so the
    // sum is 17 + 37 + 22 + 1 = 77. The root gets 57 + 56 = 113.
    const integer sum = velk_recip_postprocessing_add_data_width(
        cx, op, factor, f.fraction_width - k - 1, 4 * k - f.fraction_width + alignment + 2, alignment);

    // The operand order differs between the operations so that the wider one comes first: 47 by 17
    // bits here, 57 by 44 for the root, both in double precision.
    if (op == operation_code::reciprocal)
        return multiply_add_latency(cx, family, dsp_usage, {series, factor, sum}, split_sum);
    if (is_root(op)) return multiply_add_latency(cx, family, dsp_usage, {factor, series, sum}, split_sum);
    cx.report(severity::error, cx.constants<reciprocal_constants>().no_postprocessing, integer(op));
    return 0;
}

integer output_stages(operation_code) { return 1; }

} // namespace

// Refinement and reduction with series both start from the estimate and meet at the
// postprocessing, so only the longer path counts. An operation other than the two reports an error
// in several of the parts, and the sum that is returned then has no meaning.
integer reciprocal_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, operation_code op) {
    const integer estimate = estimate_latency(cx, family, dsp_usage, f, op);
    const integer refinement = refinement_latency(cx, family, dsp_usage, f, false, op);
    const integer reduction = reduction_latency(cx, family, dsp_usage, f, false, op);
    const integer series = series_latency(cx, family, dsp_usage, f, false, op);
    const integer postprocessing = postprocessing_latency(cx, family, dsp_usage, f, false, op);
    return estimate + std::max(reduction + series, refinement) + postprocessing + output_stages(op);
}

CORVEL_FP_SUBPROGRAM(154, velk_recip_k)
CORVEL_FP_SUBPROGRAM(155, velk_recip_m)
CORVEL_FP_SUBPROGRAM(156, velk_recip_m_width)
CORVEL_FP_SUBPROGRAM(157, velk_recip_sqrt_delay_adjust)
CORVEL_FP_SUBPROGRAM(158, velk_recip_postprocessing_plus_one_alignment)
CORVEL_FP_SUBPROGRAM(159, velk_recip_postprocessing_add_data_width)
CORVEL_FP_SUBPROGRAM(160, interpolation_latency)
CORVEL_FP_SUBPROGRAM(161, estimate_latency)
CORVEL_FP_SUBPROGRAM(162, velk_recipsqrt_r_msbs_width)
CORVEL_FP_SUBPROGRAM(163, velk_recipsqrt_r_initial_est_width)
CORVEL_FP_SUBPROGRAM(164, plan_refinement)
CORVEL_FP_SUBPROGRAM(165, refinement_latency)
CORVEL_FP_SUBPROGRAM(166, reduction_latency)
CORVEL_FP_SUBPROGRAM(167, series_latency)
CORVEL_FP_SUBPROGRAM(168, postprocessing_latency)
CORVEL_FP_SUBPROGRAM(169, output_stages)
CORVEL_FP_SUBPROGRAM(170, reciprocal_latency)

} // namespace corvel::fp
