// What a constant multiplier can tell from its coefficient: a text of '0' and '1' characters, with the
// most significant at the lowest index. Counts that take a kind are 0 for any other multiplier.
#pragma once

#include "packages/building_blocks/multiplier.hpp"

namespace corvel::building_blocks {

struct coefficient_constants {
    static constexpr image_offset offset = pool::building_blocks + 3072;

    text<59> zero{"The multiplier's constant is zero, and so is every product."};
};

/// The width without leading zeros and, if signed, without all but the last of the first run of ones.
integer bitstorep_string(context&, string_ref coefficient, signedness);
integer redundant_leading_bits(context&, string_ref coefficient, signedness, multiplier_kind);
/// The trailing zeros that a shift of the product replaces on DSP slices.
integer output_shift(context&, string_ref coefficient, signedness, multiplier_kind);
bool is_power_of_two(context&, string_ref coefficient, signedness, multiplier_kind);
/// Looks at characters 1 to `width`, and warns if it says yes.
bool is_zero(context&, string_ref coefficient, integer width);

} // namespace corvel::building_blocks
