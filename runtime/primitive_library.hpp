// The functions that the primitive library's package offers to the behavioural models of its cells.
#pragma once

#include "corvel/subprogram.hpp"

namespace corvel::primitive_library {

/// The highest index is the most significant bit, and nothing but '1' counts as one.
inline integer to_integer(vector_ref v) {
    std::uint32_t value = 0;
    for (integer n = 0; n < v.length(); ++n) value = 2 * value + (v[v.bounds.high() - n] == '1');
    return integer(value);
}

/// 'U', '0', '1' or 'X' for each element, from the highest index down.
string_ref to_string(context&, vector_ref);

/// Whether the latest change of `s` was away from the level `idle`, so '0' asks for a rising edge. That
/// the change is in this cycle is for the caller to test.
bool is_edge(context&, in_signal s, in_signal idle);

} // namespace corvel::primitive_library
