// The logarithm's iterations, and its latency.
#include "fp_operator/logarithm.hpp"

#include "fp_operator/shifters.hpp"

namespace corvel::fp {
namespace {

// The steps that take one stage, whatever the configuration.
constexpr integer unpacking_stages = 1, first_factor_stages = 1, exponent_stages = 1, packing_stages = 1;

/// What the normalizer searches for a leading one.
constexpr integer normalizer_width = 63;

// How many of the surplus product bits survive until after the multiplication. plan_iterations
// cuts the rest from the input, so a larger value here widens the multiplier's operand.
integer velk_log_rr_general_iteration_az_guard_bits(format f, const log_alpha_vector&) {
    return f == single_precision ? 2 : 5;
}

// Fills rows 1 to iterations - 1 in order, because each row starts from the zeros and width that
// the row before it left. In single precision, with a fraction_width of 24, the precision is 39
// and row 1 starts with 4 zeros and 25 bits; row 2 then gets 8 zeros and 29 bits. The logarithm's
// row latencies are read from this table, so a change here moves the pipeline's length too.
log_iteration_table plan_iterations(context& cx, format f, integer iterations, const log_alpha_vector& alphas) {
    const integer precision = working_precision(cx, f, alphas);
    const integer guard_bits = velk_log_rr_general_iteration_az_guard_bits(f, alphas);
    log_iteration_table table = cx.constants<logarithm_constants>().initial_table;

    integer zeros = first_leading_zeros(alphas);
    integer width = alphas[0] == 5 ? f.fraction_width + alphas[0] - zeros : 0;
    // A row whose product fits repeats the truncations of the last one that did not.
    integer input_truncation = 0, product_truncation = 0;

    for (integer i = 1; i < iterations; ++i) {
        const integer alpha = alphas[i], first = i == 1 ? 1 : 0;
        log_iteration_row& row = table[i];
        row.alpha = alpha;
        row.leading_zeros = zeros;
        row.input_width = width;
        row.input_end = zeros + width;
        row.remainder_width = width - alpha;

        // The end of a product is the sum of its factors' ends: z's leading bits end at zeros +
        // alpha, and z itself at input_end. Row 1 gives 4 + 5 + 29 = 38, which fits in 39; row 2
        // gives 8 + 7 + 37 = 52, an excess of 13.
        const integer full_product_end = zeros + alpha + row.input_end;
        row.product_end = std::min(full_product_end, precision);
        const integer excess = full_product_end - row.product_end;
        if (full_product_end > precision) {
            // The excess is cut in two steps, most of it before the multiplication and the guard
            // bits after it. Row 2's 13 bits become 11 off the input and 2 off the product.
            input_truncation = excess - guard_bits;
            product_truncation = guard_bits;
        }
        row.product_width = alpha + width - excess;
        row.input_truncation = input_truncation;
        row.product_truncation = product_truncation;

        // The correction is shifted by one of two distances, and has room for either.
        const integer far_shift = 2 * zeros + first, near_shift = std::min(far_shift, zeros + alpha + 1);
        row.correction_room = precision - far_shift;
        // The farther shift decides where the correction ends, and the nearer one where it begins,
        // so the width below spans both. In row 2 both are 16: the full end is 37 + 1 + 16 = 54,
        // 14 bits are truncated, and 54 - 16 - 14 = 24 are left.
        row.full_correction_end = row.input_end + 1 + far_shift;
        row.correction_end = row.sum_end = std::min(row.full_correction_end - 1, precision);
        row.correction_truncation = row.full_correction_end - 1 - row.correction_end;
        row.correction_width = row.full_correction_end - near_shift - row.correction_truncation;

        // Terms that end before the sum are padded on the right to line up with it; the max leaves
        // a term alone if it already reaches that far. Row 2's remainder grows from 22 to 24 bits.
        row.padded_remainder_width = row.remainder_width + std::max(row.sum_end - row.input_end, 0);
        row.padded_product_width = row.product_width + std::max(row.sum_end - row.product_end, 0);
        row.sum_width = row.correction_width + 1;

        // This must follow every use of the old zeros and precede the output width, which counts
        // from the new ones. Row 2 goes from 8 to 14 zeros and leaves 16 + 25 - 2 - 14 = 25 bits,
        // ending at the precision of 39.
        zeros += alpha - 1;
        row.output_width = width = near_shift + row.sum_width - 2 - zeros - first;
    }
    return table;
}

/// Whether z is too wide for one slice's multiplier.
bool spans_slices(format f, dsp_level dsp_usage, integer /*alpha*/, integer width) {
    // The width tested is the one after input truncation. With a fraction_width of 24, row 1 has
    // 25 bits and can count as wide, while row 2 has 29 - 11 = 18 and does not.
    return f == single_precision && dsp_usage > dsp_level::none && width >= 25;
}

bool velk_log_get_use_az_mult_spare_adder(format f, dsp_level dsp_usage, integer alpha, integer width) {
    return f == single_precision && dsp_usage == dsp_level::low && alpha < 18 && width < 30;
}

multiplier_goal velk_log_get_az_mult_optimize_goal(bool wide) {
    return wide ? multiplier_goal::speed : multiplier_goal::area;
}

integer adder_latency(string_ref /*family*/, dsp_level dsp_usage, integer width) {
    return addsub_stages(dsp_usage, width);
}

/// A value takes a register more on its way into a slice's adder.
integer input_stages(dsp_level dsp_usage) { return velk_log_is_addsub_fabric(dsp_usage) ? 0 : 1; }

// The product and the correction are formed side by side, so only the slower one counts, and the
// adder that joins them with the remainder comes on top. The spare-adder path replaces all of that
// with one multiply-add.
integer row_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, const log_iteration_table& table,
                    integer index) {
    const log_iteration_row& row = table[index];
    const integer width = row.input_width - row.input_truncation;
    const bool wide = spans_slices(f, dsp_usage, row.alpha, width);

    // Widths of 25 to 29 meet both width limits, so the wide test has to come first.
    if (!wide && velk_log_get_use_az_mult_spare_adder(f, dsp_usage, row.alpha, width)) {
        // The multiply-add sums the product before its guard bits are dropped, so its adder is
        // wider by them and one bit more: row 2 needs 25 + (18 + 7 - 23) + 1 = 28.
        const integer sum_width = row.sum_width + (width + row.alpha - row.product_width) + 1;
        return multiply_add_latency(cx, family, dsp_usage, {width + 1, row.alpha + 1, sum_width}) +
               (index == 1 ? 1 : 0);
    }
    const integer product =
        product_latency(cx, family, std::max(dsp_usage, dsp_level::none), signedness::is_unsigned, row.alpha, width,
                        velk_log_get_az_mult_optimize_goal(wide));
    // Only the first row's correction waits before its adder, and it waits one stage longer when
    // slices are used.
    const integer lead_in = index > 1 ? 0 : dsp_usage == dsp_level::none ? 1 : 2;
    const integer correction = lead_in + addsub_stages(dsp_usage, row.sum_width);
    return std::max(correction, product) + addsub_stages(dsp_usage, row.output_width);
}

integer iteration_latency(context& cx, string_ref family, dsp_level dsp_usage, format f,
                          const log_alpha_vector& alphas, integer operand_width, const log_iteration_table& table,
                          integer index) {
    // Index 0 must turn off here, before the table is read, because the table's first row is 1.
    if (index != 0) return row_latency(cx, family, dsp_usage, f, table, index);
    return first_factor_stages +
           building_blocks::multiplier_latency(cx, family, {operand_width, signedness::is_signed},
                                               {alphas[0] + 1, signedness::is_unsigned},
                                               multiplier_kind_for(dsp_usage), multiplier_goal::area);
}

integer iterations_latency(context& cx, string_ref family, dsp_level dsp_usage, format f,
                           const log_alpha_vector& alphas, integer iterations, integer operand_width) {
    // One plan serves all the iterations. They run one after another, so their latencies add up.
    const log_iteration_table table = plan_iterations(cx, f, iterations, alphas);
    integer latency = 0;
    for (integer i = 0; i < iterations; ++i)
        latency += iteration_latency(cx, family, dsp_usage, f, alphas, operand_width, table, i);
    return latency;
}

integer registered_adder_latency(string_ref /*family*/, dsp_level dsp_usage, integer width) {
    return input_stages(dsp_usage) + addsub_stages(dsp_usage, width);
}

/// z is squared while it is added to the factors' logarithms; a last adder joins the two.
integer squarer_latency(context& cx, string_ref family, dsp_level dsp_usage, format f, integer sum_width,
                        const log_alpha_vector& alphas, integer iterations) {
    // The width is the larger of the reduced and the direct operand's, as one squarer serves both.
    const integer width = log_widths(cx, f, iterations, alphas).squarer_input;
    const integer square =
        1 + unsigned_product_latency(cx, family, dsp_usage, width, width) + input_stages(dsp_usage);
    // The two extra bits are the integer bits that result_width also counts.
    const integer linear = registered_adder_latency(family, dsp_usage, working_precision(cx, f, alphas) + 2);
    return std::max(linear, square) + addsub_stages(dsp_usage, sum_width);
}

// Only double precision pays for a rounding adder. The iteration count and the schedule treat
// every format but single as double, so an unsupported format is reported here, after the other
// stages have been worked out.
integer rounding_latency(context& cx, string_ref /*family*/, dsp_level dsp_usage, format f, integer width) {
    if (f == double_precision) return addsub_stages(dsp_usage, width);
    if (f != single_precision) cx.report(severity::error, cx.constants<logarithm_constants>().unsupported_format);
    return 0;
}

} // namespace

// Adds up stages that follow one another: unpacking, the iterations, the squarer, the normalizer's
// search, rounding, the exponent and packing. Work that overlaps is already settled inside the
// helpers by taking the slower branch.
integer logarithm_latency(context& cx, string_ref family, dsp_level dsp_usage, format f) {
    // The count must match the schedule's filled entries, 3 for {5, 5, 7} and 6 for the double
    // one, since the loops stop by the count and not at a zero entry.
    const integer iterations = velk_log_iterations(f);
    const log_alpha_vector& alphas = velk_log_alphas(cx, f);
    const integer sum_width = f.exponent_width() + working_precision(cx, f, alphas);

    integer latency = unpacking_stages;
    latency += iterations_latency(cx, family, dsp_usage, f, alphas, iterations, f.fraction_width + 1);
    latency += squarer_latency(cx, family, dsp_usage, f, sum_width, alphas, iterations);
    latency += leading_one_levels(cx, normalizer_width);
    latency += rounding_latency(cx, family, dsp_usage, f, f.width);
    return latency + exponent_stages + packing_stages;
}

// The fixed stage counts are wrapped in lambdas so that they can be listed as functions; the one
// for the first factor takes a family and a schedule and reads neither.
CORVEL_FP_SUBPROGRAM(198, velk_log_rr_general_iteration_az_guard_bits)
CORVEL_FP_SUBPROGRAM(199, plan_iterations)
CORVEL_FP_SUBPROGRAM(200, spans_slices)
CORVEL_FP_SUBPROGRAM(201, velk_log_get_use_az_mult_spare_adder)
CORVEL_FP_SUBPROGRAM(202, velk_log_get_az_mult_optimize_goal)
CORVEL_FP_SUBPROGRAM(204, adder_latency)
CORVEL_FP_SUBPROGRAM(205, [] { return unpacking_stages; })
CORVEL_FP_SUBPROGRAM(206, [](string_ref, const log_alpha_vector&) { return first_factor_stages; })
CORVEL_FP_SUBPROGRAM(207, iteration_latency)
CORVEL_FP_SUBPROGRAM(208, row_latency)
CORVEL_FP_SUBPROGRAM(209, iterations_latency)
CORVEL_FP_SUBPROGRAM(210, squarer_latency)
CORVEL_FP_SUBPROGRAM(211, registered_adder_latency)
CORVEL_FP_SUBPROGRAM(213, rounding_latency)
CORVEL_FP_SUBPROGRAM(214, [] { return exponent_stages; })
CORVEL_FP_SUBPROGRAM(215, [] { return packing_stages; })
CORVEL_FP_SUBPROGRAM(216, logarithm_latency)

} // namespace corvel::fp
