// The small package beside the operator package, whose functions the datapath calls as it runs.
#pragma once

#include "corvel/expression.hpp"
#include "runtime/std_logic_1164.hpp"

namespace corvel::fp {

/// Fills up with '0' on the right, or cuts there.
vector_ref align_left(context&, vector_ref, integer width);
vector_ref reverse_if(context&, vector_ref, bool reverse);

/// '1' when every element is '0'.
inline logic nor_of(context& cx, vector_ref bits) {
    logic any = '0';
    for (logic each : bits) any = std_logic_1164::logic_or(cx, any, each);
    return std_logic_1164::logic_not(cx, any);
}
inline constexpr lifted nor_reduce{[](context& cx, vector_ref bits) { return nor_of(cx, bits); }};

inline integer integer_sel(integer a, integer b, bool select_a) { return select_a ? a : b; }

} // namespace corvel::fp
