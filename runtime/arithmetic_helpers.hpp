// The constants of the helpers that numeric_std and std_logic_arith keep in their package bodies.
#pragma once

#include "corvel/context.hpp"

namespace corvel::arithmetic_helpers {

/// What MAKE_BINARY needs to reduce an operand to '0' and '1'.
struct binary_conversion {
    std::array<bool, logic::values> is_unknown{true, true, false, false, true, true, false, false, true};
    text<85> unknown_operand{
        "An operand of an arithmetic function holds a metavalue, so every bit is taken as 'X'."};
    logic_row binary = ieee_tables::x01;
};

struct constants {
    static constexpr image_offset offset = pool::arithmetic;

    /// Each overload has its own: the scalar one, then the three on vectors.
    binary_conversion overloads[4];
};

} // namespace corvel::arithmetic_helpers
