// The fused multiply-add: an integer multiplier, and an adder that takes its unrounded product.
#pragma once

#include "fp_operator/common.hpp"

namespace corvel::fp {

integer fused_multiplier_latency(context&, string_ref family, dsp_level, format operand);

/// From the product to the rounded result.
integer fused_adder_latency(context&, string_ref family, dsp_level, format product);

} // namespace corvel::fp
