// The floating-point adder. The standard one aligns, adds, normalizes and rounds in turn. The one with
// the short pipeline runs two paths side by side: operands whose exponents are far apart need the aligning
// shifter, those that are near need the normalizing one, and none needs both.
#pragma once

#include "fp_operator/dsp.hpp"

namespace corvel::fp {

/// The stage at which each value of the two-path adder is ready.
struct two_path_adder {
    integer width;
    integer deferred_stages, deferred_bits; ///< of the normalizing shifter
    integer compared, ordered;
    integer far_sum, far_aligned;
    integer near_normalized, near_sum, near_distance, near_zero;
    integer both_paths;
    unused<12> gap;
    integer selected;
    unused<4> second_gap;
    integer rounded, latency;
    unused<4> third_gap;
    dsp_config rounding;
    unused<8> spare;
};
static_assert(sizeof(two_path_adder) == 120 && offsetof(two_path_adder, both_paths) == 44 &&
              offsetof(two_path_adder, latency) == 72 && offsetof(two_path_adder, rounding) == 80);

/// What the two-path adder is to do. With a conversion it works on whole words rather than fractions.
struct adder_duties {
    flag add, subtract, fixed_to_float, float_to_fixed;
};

struct adder_constants {
    static constexpr image_offset offset = pool::operator_calculators + 2048;

    two_path_adder initial_plan{};
};

/// Whether the standard adder is the single-precision one that does its shifting in slices too.
bool is_dsp_adder(context&, string_ref family, dsp_level, format);

/// The standard adder's stages before and after the sum itself: alignment, normalization and rounding.
integer stages_around_sum(context&, const dsp_config& rounding, integer fraction_width);

integer standard_adder_latency(context&, string_ref family, dsp_level, format);
two_path_adder plan_two_path_adder(context&, string_ref family, dsp_level, adder_duties, format);

} // namespace corvel::fp
