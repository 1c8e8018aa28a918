// The accumulator: it converts each operand to fixed point, adds it to a wide running sum that is cut into
// slices, and converts the sum back.
#pragma once

#include "fp_operator/fixed_point.hpp"

namespace corvel::fp {

struct accumulator_layout {
    enum value { converted_operand, addend, sum, representable_sum, value_count };

    integer slices, slice_width, stages_per_slice;
    integer top_result_slice; ///< the highest that holds a bit of `representable_sum`
    fixed_point_fields<value_count> values;
};
static_assert(sizeof(accumulator_layout) == 120 && offsetof(accumulator_layout, values) == 16);

namespace accumulator_stage {
/// `exponent` runs beside `rounding`.
enum : integer { classification, alignment, addition, normalization, rounding, exponent, output };
} // namespace accumulator_stage

using accumulator_latencies = fixed_array<integer, to(0, accumulator_stage::output)>;

/// Bit positions, 0 being that of weight 1.
struct accumulator_range {
    integer sum_msb, operand_msb, lsb;
};

struct accumulator_constants {
    static constexpr image_offset offset = pool::operator_placement + 64;

    accumulator_layout initial_layout{};

    text<70> operand_above_sum{"The top bit of the accumulator's operand must not lie above its sum's."};
    text<110> slow_exponent{
        "The accumulator's exponent adder is slower than its rounding adder, because the result's "
        "exponent is too wide."};
};

accumulator_latencies accumulator_stage_latencies(context&, string_ref family, dsp_level, architecture,
                                                  format operand, accumulator_range, format result);

} // namespace corvel::fp
