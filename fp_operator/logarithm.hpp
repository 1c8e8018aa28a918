// The logarithm. Each iteration multiplies the fraction by a short factor that brings it `alpha` bits
// closer to 1, until what is left over, z, is so small that ln(1 + z) is z - z * z / 2. An operand that
// is near 1 to begin with goes to the squarer directly.
#pragma once

#include "fp_operator/dsp.hpp"

namespace corvel::fp {

/// The width of each iteration's factor.
using log_alpha_vector = fixed_array<integer, to(0, 8)>;

/// The squarer and the subtracter after it, each wide enough for the reduced and the direct operand.
struct log_width_record {
    integer squarer_input, squarer_output;
    integer direct_square, direct_shift;
    integer minuend, subtrahend, difference;
    unused<4> spare;
};

/// An iteration cuts z into its leading `alpha` bits and a remainder, and sums the remainder, the product
/// of z and those bits, and a shifted copy of z that corrects the sign. An "end" is the position of a
/// value's last bit after the binary point.
struct log_iteration_row {
    integer output_width, alpha, remainder_width, correction_room;
    integer product_width, correction_width, sum_width;
    integer leading_zeros, input_width;
    integer product_end, full_correction_end, correction_end, input_end;
    integer padded_remainder_width, sum_end, padded_product_width;
    integer input_truncation, product_truncation, correction_truncation;
    unused<4> spare;
};

/// Iteration 0 is a plain multiplication, and has no row.
using log_iteration_table = fixed_array<log_iteration_row, to(1, 8)>;

static_assert(sizeof(log_width_record) == 32 && sizeof(log_iteration_table) == 640);

struct logarithm_constants {
    static constexpr image_offset offset = pool::operator_calculators + 3072;

    log_alpha_vector single_alphas{{5, 5, 7}}, double_alphas{{5, 5, 6, 7, 8, 9}};

    /// Double-precision schedules that start like one of these take longer steps, and need more guard bits.
    std::array<integer, 6> steep_schedule{5, 5, 7, 9, 11, 13}, brisk_schedule{5, 5, 6, 8, 10, 12};
    std::array<integer, 4> steepest_schedule{5, 5, 8, 12};
    std::array<integer, 3> early_leap{5, 5, 9};

    log_width_record initial_widths{};
    log_iteration_table initial_table{};

    text<54> unsupported_format{"The logarithm supports only single or double precision"};
};

inline integer velk_log_iterations(format f) { return f == single_precision ? 3 : 6; }
const log_alpha_vector& velk_log_alphas(context&, format);

/// The leading zeros that iteration 0 leaves.
inline integer first_leading_zeros(const log_alpha_vector& alphas) { return alphas[0] == 5 ? 4 : alphas[0] - 2; }

/// The bits after the binary point that the datapath keeps.
integer working_precision(context&, format, const log_alpha_vector&);

log_width_record log_widths(context&, format, integer iterations, const log_alpha_vector&);

integer logarithm_latency(context&, string_ref family, dsp_level, format);

} // namespace corvel::fp
