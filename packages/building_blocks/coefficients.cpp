/*
 * Measures a multiplier's constant coefficient, given as text, to find which of its bits need no
 * hardware. Most functions first bring the text into `ascending` form and then count from one end
 * with `leading` or `trailing`, which take the character test as an argument. `is_power_of_two`
 * builds on two of these counts, and `coefficient_width` falls back on `bitstorep_string`. Nothing
 * is kept between calls, and the macros at the end bind the functions to their generated names.
 */
#include "packages/building_blocks/coefficients.hpp"

#include "corvel/subprogram.hpp"
#include "packages/building_blocks/utilities.hpp"

namespace corvel::building_blocks {
namespace {

bool is_nought(char c) { return c == '0'; }
// Differs from `is_nought` for characters other than '0' and '1': they pass here and so lengthen a
// run, but end one that is counted with `is_nought`.
bool is_not_one(char c) { return c != '1'; }

// Gives the whole length if no character fails the test, and so 0 for an empty text.
integer leading(string_ref bits, bool (*test)(char)) {
    return integer(std::ranges::find_if_not(bits, test) - bits.begin());
}

integer trailing(string_ref bits, bool (*test)(char)) {
    integer count = 0;
    while (count < bits.length() && test(bits.end()[-1 - count])) ++count;
    return count;
}

/// The first '1' that a '0' follows, or else the end.
const char* first_fall(string_ref bits) {
    return std::ranges::adjacent_find(bits, [](char bit, char next) { return bit == '1' && next == '0'; });
}

/// None for a coefficient that has nothing else.
integer trailing_zeros(context& cx, string_ref coefficient, integer enable) {
    const integer zeros = enable ? trailing(ascending(cx, coefficient), is_nought) : 0;
    // For "1000" the 3 zeros are below the high bound of 4 and count. For "0000" there are 4,
    // which is not below it, so the result is 0.
    return zeros < coefficient.bounds.high() ? zeros : 0;
}

integer coefficient_width(context& cx, string_ref coefficient, integer given, signedness type, bool use_given) {
    return use_given ? given : bitstorep_string(cx, coefficient, type);
}

/// Extends or cuts the most significant end.
string_ref resize(context& cx, string_ref coefficient, integer, signedness type, integer width) {
    const auto result = cx.variable<char>(to(1, width), '0');
    const integer units = coefficient.bounds.high();
    for (integer place = result.length() - 1; place >= 0; --place) {
        // `place` counts from the least significant end, and the coefficient must be indexed from
        // 1. Signed "101" becomes "111101" at width 6 and "01" at width 2. Unsigned extension
        // needs no branch, because the result starts as all '0'.
        if (place < units) result[width - place] = coefficient[units - place];
        else if (type == is_signed) result[width - place] = coefficient[1];
    }
    return result;
}

} // namespace

integer bitstorep_string(context& cx, string_ref coefficient, signedness type) {
    const string_ref bits = ascending(cx, coefficient);
    const char* top = type == is_unsigned ? std::ranges::find(bits, '1') : first_fall(bits);
    // No '1' is followed by '0' in signed "1111", so `top` is the end. Stepping back keeps the
    // last one: 3 are dropped and the width is 1.
    if (top == bits.end() && bits.length() > 0 && top[-1] == '1') --top;
    const auto dropped = std::count_if(bits.begin(), top, [](char c) { return c == '0' || c == '1'; });
    // A text of zeros alone drops everything, yet still needs a width of 1.
    return std::max(bits.length() - integer(dropped), 1);
}

integer redundant_leading_bits(context& cx, string_ref coefficient, signedness type, multiplier_kind kind) {
    if (kind != multiplier_kind::constant) return 0;
    const string_ref bits = ascending(cx, coefficient);
    const integer zeros = leading(bits, is_not_one);
    // Unsigned "0011" gives 2, signed "0011" gives 1.
    if (type != is_signed) return zeros;
    // A positive number keeps one zero for its sign, and a negative one keeps all its ones.
    return zeros > 0 ? zeros - 1 : integer(std::count_if(bits.begin(), first_fall(bits), is_not_one));
}

integer output_shift(context& cx, string_ref coefficient, signedness, multiplier_kind kind) {
    if (kind != multiplier_kind::constant) return 0;
    const string_ref bits = ascending(cx, coefficient);
    // "1110" has a single character other than '1', at its end, and gives 0, where "1100" gives 2.
    const bool minus_two = std::ranges::count_if(bits, is_not_one) == 1 && bits.end()[-1] == '0';
    return minus_two ? 0 : trailing(bits, is_not_one);
}

bool is_power_of_two(context& cx, string_ref coefficient, signedness type, multiplier_kind kind) {
    if (coefficient.length() < 1) return false;
    if (type == is_signed && coefficient[coefficient.bounds.low()] == '1') return false;
    const integer idle = redundant_leading_bits(cx, coefficient, type, kind) +
                         trailing_zeros(cx, coefficient, kind == multiplier_kind::constant);
    // Exactly one character must remain. Unsigned "0100" has 1 leading and 2 trailing zeros, which
    // leaves 1; "0110" leaves 2 and fails.
    return coefficient.length() - idle == 1;
}

bool is_zero(context& cx, string_ref coefficient, integer width) {
    for (integer n = 1; n <= width; ++n)
        if (coefficient[n] == '1') return false;
    // A width of 0 or less has looked at nothing, so it neither warns nor counts as zero.
    if (width > 0) cx.report(severity::warning, cx.constants<coefficient_constants>().zero);
    return width > 0;
}

// `enter` supplies the `context&` itself and reads the other arguments from the frame by parameter
// type. An unused parameter, such as the unnamed integer of `resize`, therefore has to stay.
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_110, output_shift)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_111, redundant_leading_bits)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_112, is_zero)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_113, is_power_of_two)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_114, resize)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_115, bitstorep_string)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_116, trailing_zeros)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_121, coefficient_width)

} // namespace corvel::building_blocks
