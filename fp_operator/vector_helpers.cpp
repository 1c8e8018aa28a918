// Aligning, reversing and reducing vectors, and the two selectors.
#include "fp_operator/vector_helpers.hpp"

namespace corvel::fp {

vector_ref align_left(context& cx, vector_ref bits, integer width) {
    const integer length = bits.length();
    const auto result = cx.variable<logic>(downto(width - 1, 0), '0');
    // The bits keep the top places and the initial '0's remain below: "101" becomes "10100" at
    // width 5 and "10" at width 2. Equal widths take the other branch, which then copies
    // everything.
    if (width > length) result.slice(downto(width - 1, width - length)).assign(bits);
    else result.assign(bits.slice(downto(length - 1, length - width)));
    return result;
}

vector_ref reverse_if(context& cx, vector_ref bits, bool reverse) {
    const array_bounds range = downto(bits.length() - 1, 0);
    // Only the bounds change here and no new variable is made, unlike the reversing path below.
    if (!reverse) return bits.alias(range);
    const auto result = cx.variable<logic>(range);
    // With four elements, result[0] takes bits[3] and result[3] takes bits[0].
    for (integer n = 0; n < range.length; ++n) result[n] = bits[range.left - n];
    return result;
}

static string_ref string_sel(string_ref a, string_ref b, bool select_a) { return select_a ? a : b; }

// `nor_of` and `integer_sel` are defined inline in the header but are bound here with the rest.
CORVEL_SUBPROGRAM(fendral_v7_0_p_734c196d_sub_276, align_left)
CORVEL_SUBPROGRAM(fendral_v7_0_p_734c196d_sub_277, reverse_if)
CORVEL_SUBPROGRAM(fendral_v7_0_p_734c196d_sub_278, nor_of)
CORVEL_SUBPROGRAM(fendral_v7_0_p_734c196d_sub_279, integer_sel)
CORVEL_SUBPROGRAM(fendral_v7_0_p_734c196d_sub_280, string_sel)

} // namespace corvel::fp
