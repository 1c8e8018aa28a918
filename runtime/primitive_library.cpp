/*
 * Renders vectors as text and recognises edges from a signal's present and previous values, then
 * exports both, with the header's to_integer, under numbered names.
 */
#include "runtime/primitive_library.hpp"

#include "runtime/std_logic_1164.hpp"

namespace corvel::primitive_library {

string_ref to_string(context& cx, vector_ref v) {
    const auto image = cx.map(v, downto(v.length(), 1),
                              [](logic each) { return each.clean() || each == 'U' ? each.symbol() : 'X'; });
    // The text starts with the highest index, which an ascending vector has at its right end.
    if (v.bounds.direction > 0) std::ranges::reverse(image);
    return image;
}

bool is_edge(context& cx, in_signal s, in_signal idle) {
    using namespace std_logic_1164;
    // With `idle` at '0', the value must now be '1' and must have been '0' before. Reducing both
    // through the x01 table lets 'H' and 'L' take part in an edge.
    return x01_of(cx, s.value()) == logic_not(cx, idle.value()) && x01_of(cx, s.last_value()) == idle.value();
}

CORVEL_SUBPROGRAM(welmar_p_c01846d0_sub_291, to_integer)
CORVEL_SUBPROGRAM(welmar_p_c01846d0_sub_292, to_string)
CORVEL_SUBPROGRAM(welmar_p_c01846d0_sub_293, is_edge)

} // namespace corvel::primitive_library
