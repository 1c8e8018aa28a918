/*
 * Turns a logic vector into an unsigned integer, leftmost bit first; `to_01` first reduces the
 * elements to plain '0' and '1', or all to one marker value.
 */
#include "fifo_model/numeric_std.hpp"

#include "corvel/subprogram.hpp"

namespace corvel::numeric_std {

/// Folds 'L' and 'H' to '0' and '1'. One metavalue turns every element into `xmap`.
static vector_ref to_01(context& cx, vector_ref s, logic xmap) {
    if (s.length() < 1) {
        cx.report(severity::warning, cx.constants<constants>().null_vector);
        return {nullptr, downto(0, 1)};
    }
    const bool known = std::ranges::all_of(s, &logic::known);
    // In std_ulogic's order '0', '1', 'L' and 'H' are numbers 2, 3, 6 and 7, so the lowest bit is
    // the value.
    return cx.map(s, downto(s.length() - 1, 0),
                  [=](logic each) { return known ? logic::of_bit(each.code & 1) : xmap; });
}

integer to_integer(context& cx, vector_ref argument) {
    integer value = 0;
    // The length is tested first so that `bits.begin()` has an element to read. One element is
    // enough to find a metavalue, because `to_01` marks all or none. "101" runs through 1 and 2 to
    // 5.
    if (argument.length() < 1) cx.report(severity::warning, cx.constants<constants>().null_integer);
    else if (const vector_ref bits = to_01(cx, argument, 'X'); *bits.begin() == 'X')
        cx.report(severity::warning, cx.constants<constants>().metavalue);
    else
        for (logic each : bits) value = 2 * value + (each == '1');
    return value;
}

CORVEL_SUBPROGRAM(ieee_p_4a0ffec9_sub_3, to_integer)
CORVEL_SUBPROGRAM(ieee_p_4a0ffec9_sub_4, to_01)

} // namespace corvel::numeric_std
