// The depth of the logarithmic shifters, and the latency of the conversions that are built around one.
// Each level is a four-way multiplexer, so it resolves two bits of the shift distance. The last
// `deferred_bits` of a distance can be left to the adder that follows.
#pragma once

#include "fp_operator/common.hpp"

namespace corvel::fp {

/// The left shifter that removes a result's leading zeros.
struct normalizing_shifter {
    integer stages;
    integer deferred_bits, deferred_stages;
    integer zero_detect_stages;
};

/// The right shifter that brings the smaller operand to the larger one's exponent.
struct aligning_shifter {
    integer data_width, result_width, positions;
    integer distance_bits, result_address_bits;
    integer data_stages, sticky_stages;
    integer deferred_stages, deferred_bits;
    integer stages;
    register_placement registers;
};

static_assert(sizeof(normalizing_shifter) == 16 && sizeof(aligning_shifter) == 240);
static_assert(offsetof(aligning_shifter, stages) == 36 && offsetof(aligning_shifter, registers) == 40);

struct shifter_constants {
    static constexpr image_offset offset = pool::operator_calculators + 512;

    register_placement aligning_registers{};

    text<71> unequal_widths{"An aligning shifter must have as many positions as its result has bits."};
    text<83> unknown_conversion{
        "The fixed-to-float conversion has no shifter of this kind, so its latency will be 0"};
};

/// The bits of the distance that a shifter resolves itself. It has as many positions as its input or its
/// result has bits.
integer shift_distance_bits(context&, integer input_width, integer result_width, integer deferred_bits,
                            bool by_input);

/// The levels that span a shifter's result, for a distance of at least `distance_bits`.
integer levels_for_result(context&, integer bits_per_level, integer input_width, integer result_width,
                          integer distance_bits);

/// The levels that span both its input and its result.
integer shifter_levels(context&, integer input_width, integer result_width);

/// The levels that it takes to find the leading one in `width` bits, of which one is the sign.
integer leading_one_levels(context&, integer width);

normalizing_shifter plan_normalizing_shifter(context&, integer width, integer deferred_bits);
aligning_shifter plan_aligning_shifter(context&, integer width, integer result_width, integer positions,
                                       integer deferred_bits);

/// How a fixed-point operand is normalized.
enum class normalizer : integer { plain = 2, last_bit_deferred = 3 };

integer fixed_to_float_latency(context&, integer width, normalizer);
integer float_to_fixed_latency(context&, format operand, format result);
integer float_to_float_latency(format operand, format result);

} // namespace corvel::fp
