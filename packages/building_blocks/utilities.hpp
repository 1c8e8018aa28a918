// The text and integer helpers that the building blocks and their users share.
#pragma once

#include "corvel/context.hpp"

namespace corvel::building_blocks {

struct utility_constants {
    static constexpr image_offset offset = pool::building_blocks;

    text<67> width_not_positive{"A text cannot be converted to a vector whose width is not positive."};
    text<64> text_too_long{"The text is longer than the vector; its left end is thrown away."};
    text<91> unknown_character{
        "A text converted to a vector may only hold 0, 1, U and X; the pad value is used instead of "};
};

/// Indexed from 1. 'W', 'L', 'H' and '-' become NUL.
string_ref vector_to_text(context&, vector_ref value);

/// Every character keeps its index, so a descending text comes out reversed.
string_ref ascending(context&, string_ref characters);

/// The result is ascending.
string_ref lower_case(context&, string_ref mixed);

/// The truncated quotient, plus one if it is inexact: the ceiling, unless the quotient is negative.
integer ceiling_divide(integer dividend, integer divisor);

integer round_up_to_bytes(integer width);

} // namespace corvel::building_blocks
