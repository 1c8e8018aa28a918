// Works out the exponential's fixed-point formats from a precision's four parameters.
#include "fp_operator/exponential_formats.hpp"

#include "fp_tables/rom_tables.hpp"

namespace corvel::fp {
namespace {

// Each entry pairs integer bits with fraction bits, and a negative first number stands for places
// below 1 known to be zero. In single precision the parameters 8, 23, 10 and 3 give 26 places, so
// the tail is -10 + 26 = 16 bits wide.
exp_layout lay_out_exponential(context& cx, exp_parameters parameters) {
    const auto [exponent, fraction, address, guard] = parameters;
    const integer places = fraction + guard;

    using enum exp_layout::value;
    std::array<fixed_point, exp_layout::value_count> values;
    values[operand] = {exponent - 1, places};
    values[coarse_operand] = {exponent - 1, guard};
    values[quotient] = {exponent, 0};
    values[log_multiple] = {exponent, places};
    values[reduced] = {0, places};
    // The subtracter's output has to hold the wider of its two inputs, although the reduced
    // operand then has no integer bits.
    values[difference] = {std::max(values[log_multiple].integer_bits, values[operand].integer_bits), places};
    values[head] = {0, address};
    values[tail] = {-address, places};
    values[coarse_tail] = {-address, places - address};
    values[exp_head] = values[exp_reduced] = {1, places};
    values[residual] = {-2 * address, places};
    // exp(z) - 1 is a little more than z and can pass the tail's upper limit, hence one integer
    // bit more than the tail has.
    values[growth] = values[correction] = {1 - address, places};
    values[coarse_exp_head] = {1, places - address};
    // Integer and fraction bits of the two factors add up. In double precision that makes 56 + 47
    // = 103 places, the most of all the entries, so the product decides the index of weight 1 for
    // the whole layout.
    values[product] = {2 - address, values[growth].fraction_bits + values[coarse_exp_head].fraction_bits};
    values[unrounded] = {1, fraction + 2};

    exp_layout layout{parameters, cx.constants<exp_format_constants>().initial_layout.values};
    layout.values.line_up(values);
    // Since line_up leaves integer_bits alone, the fields would keep the initial layout's numbers
    // without this loop.
    for (int k = 0; k < exp_layout::value_count; ++k) layout.values.fields[k].integer_bits = values[k].integer_bits;
    return layout;
}

exp_layout single_precision_layout(context& cx) { return lay_out_exponential(cx, {8, 23, 10, 3}); }
exp_layout double_precision_layout(context& cx) { return lay_out_exponential(cx, {11, 52, 9, 4}); }

} // namespace

exp_layout flt_pt_exp_consts(context& cx, format f) {
    if (f == single_precision) return single_precision_layout(cx);
    if (f == double_precision) return double_precision_layout(cx);
    const auto& constants = cx.constants<exp_format_constants>();
    cx.report(severity::error, constants.unsupported_width, f.width, constants.unsupported_fraction,
              f.fraction_width);
    return constants.initial_layout;
}

residual_polynomial plan_residual_polynomial(context& cx, exp_parameters parameters) {
    // The names are bound by position, so their order has to follow the order in rom_tables and
    // not the degree of the coefficients.
    const auto& [c1, c0, c2] = rom_tables::coefficients;
    const integer address = parameters.address_width;
    const integer places = parameters.fraction_field_width + parameters.guard_bits;

    // The record starts as a copy of the initial one, and later lines read what earlier ones have
    // set. A line moved too far up would work with an initial value and give no error.
    residual_polynomial p = cx.constants<exp_format_constants>().initial_polynomial;
    static_cast<exp_parameters&>(p) = parameters;
    p.residual_width = places - 2 * address;
    p.segment_bits = address;
    // In double precision the 56 places leave 56 - 18 = 38 bits for the residual and 38 - 9 = 29
    // for the offset.
    p.offset_width = p.residual_width - address;

    p.c2_fraction_bits = c2.fraction_bits, p.c2_integer_bits = c2.integer_bits, p.c2_width = c2.width;
    p.c1_fraction_bits = c1.fraction_bits, p.c1_integer_bits = c1.integer_bits, p.c1_width = c1.width;
    p.c0_fraction_bits = c0.fraction_bits, p.c0_integer_bits = c0.integer_bits, p.c0_width = c0.width;
    p.c2_storage.kind = byte(c2.kept_in), p.c1_storage.kind = byte(c1.kept_in),
    p.c0_storage.kind = byte(c0.kept_in);
    p.c1_headroom = c1.width + c1.integer_bits - c1.fraction_bits;

    // The residual is about z * z / 2, and the tables leave out that many leading zeros.
    const integer leading_zeros = 2 * address - 1;
    p.c2_point = c2.width + leading_zeros;
    p.c1_point = c1.fraction_bits + leading_zeros;
    p.c0_point = c0.fraction_bits + leading_zeros;

    p.offset_point = p.residual_width;
    p.offset_dropped_bits = 4;
    p.short_offset_width = p.offset_width - p.offset_dropped_bits + 1;
    p.short_offset_point = p.offset_point - p.offset_dropped_bits;
    // The places of two factors add up in their product, and so do their widths.
    p.inner_product_point = p.short_offset_point + p.c2_point;
    p.inner_product_width = p.short_offset_width + c2.width;
    p.inner_sum_point = p.c1_point;
    p.inner_sum_width = c1.fraction_bits + 1;
    // The product reaches this many places further down than c1. c1 therefore moves left by that
    // number to line up for the addition, and the adder grows by the same amount.
    p.inner_dropped_bits = p.c1_shift = p.inner_product_point - p.c1_point;
    p.inner_kept_bits = p.inner_product_width - p.inner_dropped_bits - 1;
    p.inner_adder_width = p.inner_sum_width + p.c1_shift;

    p.signed_offset_width = p.offset_width + 1;
    // The outer product takes the offset at its full length, whereas the inner one does with the
    // shortened offset.
    p.outer_product_point = p.offset_point + p.inner_sum_point;
    p.outer_product_width = p.signed_offset_width + p.inner_sum_width;
    p.outer_sum_point = p.c0_point;
    p.outer_sum_width = c0.fraction_bits + 1;
    p.outer_dropped_bits = p.c0_shift = p.outer_product_point - p.c0_point;
    p.outer_kept_bits = p.outer_product_width - p.outer_dropped_bits - 1;
    p.outer_adder_width = p.outer_sum_width + p.c0_shift;

    p.result_point = places;
    p.result_dropped_bits = p.outer_sum_point - places;
    // The fraction bits of c0 cancel out. In double precision, with 17 leading zeros and 56
    // places, the width is 56 - 17 + 1 = 40 bits.
    p.result_width = p.outer_sum_width - p.result_dropped_bits;
    return p;
}

CORVEL_FP_SUBPROGRAM(248, lay_out_exponential)
CORVEL_FP_SUBPROGRAM(249, single_precision_layout)
CORVEL_FP_SUBPROGRAM(250, double_precision_layout)
CORVEL_FP_SUBPROGRAM(251, flt_pt_exp_consts)
CORVEL_FP_SUBPROGRAM(252, plan_residual_polynomial)

} // namespace corvel::fp
