/*
 * Converts between texts and logic vectors, folds case and rounds sizes up. New texts and vectors
 * are obtained from the context, and doubtful input is reported through it. lower_case relies on
 * ascending to settle the index order first, and text_to_vector folds each character so that
 * either case is accepted.
 */
#include "packages/building_blocks/utilities.hpp"

#include "corvel/subprogram.hpp"

namespace corvel::building_blocks {
namespace {

char to_lower(char c) { return 'A' <= c && c <= 'Z' ? char(c - 'A' + 'a') : c; }

/// Right-justified: a short text is padded on the left, and a long one loses its left end.
vector_ref text_to_vector(context& cx, string_ref digits, integer width, logic pad) {
    const auto& texts = cx.constants<utility_constants>();
    if (width <= 0) cx.report(severity::failure, texts.width_not_positive);
    if (digits.length() > width) cx.report(severity::note, texts.text_too_long);

    // Filling with the pad first leaves it in the places that the text does not reach. With pad
    // '0', "101" in width 5 gives 00101, and "10110" in width 3 gives 110.
    const auto result = cx.variable<logic>(to(1, width), pad);
    const integer kept = std::min(digits.length(), result.length());
    std::transform(digits.end() - kept, digits.end(), result.end() - kept, [&](char digit) -> logic {
        switch (to_lower(digit)) {
        case '0': return '0';
        case '1': return '1';
        case 'u': return 'U';
        case 'x': return 'X';
        // Each unknown character gets its own warning, and the pad takes its place.
        default: cx.report(severity::warning, texts.unknown_character, digit); return pad;
        }
    });
    return result;
}

vector_ref text_to_zero_padded_vector(context& cx, string_ref digits, integer width) {
    return text_to_vector(cx, digits, width, '0');
}

} // namespace

string_ref vector_to_text(context& cx, vector_ref value) {
    // The comparison follows the order of std_logic values, where 'U', 'X', '0', '1' and 'Z' come
    // first.
    return cx.map(value, to(1, value.length()), [](logic each) { return each <= 'Z' ? each.symbol() : '\0'; });
}

string_ref ascending(context& cx, string_ref characters) {
    if (characters.bounds.direction > 0) return characters;
    const auto result =
        cx.map(characters, to(characters.bounds.right, characters.bounds.left), [](char c) { return c; });
    // The copy keeps the order of positions, so it must be reversed to keep the indices. "abc"
    // indexed 3 down to 1 becomes "cba" indexed 1 to 3, with 'a' still at 3.
    std::ranges::reverse(result);
    return result;
}

string_ref lower_case(context& cx, string_ref mixed) {
    const string_ref source = ascending(cx, mixed);
    return cx.map(source, source.bounds, to_lower);
}

integer ceiling_divide(integer dividend, integer divisor) {
    // 7 by 2 gives 3 + 1 = 4, while -7 by 2 gives -3 + 1 = -2.
    return divide(dividend, divisor) + (vakt_vhdl_mod(dividend, divisor) != 0);
}

// 9 gives 16, and 16 stays 16.
integer round_up_to_bytes(integer width) { return (width + 7) / 8 * 8; }

CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_22, brenn_utils_v3_0_p_426cd889_sub_5, text_to_vector)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_23, brenn_utils_v3_0_p_426cd889_sub_6,
                         text_to_zero_padded_vector)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_27, brenn_utils_v3_0_p_426cd889_sub_8, lower_case)

#ifdef CORVEL_FIRST_MODEL
static integer minimum(integer a, integer b) { return std::min(a, b); }

// minimum is there for its export, since std::min is an overloaded template and its bare name does
// not pick one function.
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_24, vector_to_text)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_25, minimum)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_26, ceiling_divide)
CORVEL_SUBPROGRAM(pimsel_v2_0_p_4f3a5aaa_sub_44, round_up_to_bytes)
#endif

} // namespace corvel::building_blocks
