// The operators and conversions of the IEEE 1164 package.
#include "runtime/std_logic_1164.hpp"

namespace corvel::std_logic_1164 {
namespace {

/// VHDL's `bit`, as a byte that a caller may have filled with anything.
enum class bit_value : byte { zero, one };

// There is no table for this operator. Composing the other two keeps their treatment of
// metavalues: 'U' xor '1' is 'U', and its negation is 'U' again.
logic logic_xnor(context& cx, logic l, logic r) { return logic_not(cx, logic_xor(cx, l, r)); }

// Elements are paired by position from the left, whatever the index ranges of the operands, and
// the result is indexed from 1 to the length.
template <auto Operator, auto Mismatch> vector_ref pairwise(context& cx, vector_ref l, vector_ref r) {
    const auto result = cx.variable<logic>(to(1, l.length()));
    // The loop below is bounded by `l` alone and reads `r` just as far, so it may run for equal
    // lengths only.
    if (l.length() != r.length()) cx.report(severity::failure, cx.constants<constants>().*Mismatch);
    else std::ranges::transform(l, r, result.begin(), [&](logic a, logic b) { return Operator(cx, a, b); });
    return result;
}

vector_ref vector_not(context& cx, vector_ref l) {
    return cx.map(l, to(1, l.length()), [&](logic each) { return logic_not(cx, each); });
}

// The lowest bit of the code tells the digits apart: '0' and 'L' have the codes 2 and 6, '1' and
// 'H' have 3 and 7. An element that is no digit becomes `xmap`.
array_view<const bit_value> to_bitvector(context& cx, vector_ref s, bit_value xmap) {
    return cx.map(s, downto(s.length() - 1, 0),
                  [=](logic each) { return each.known() ? bit_value(each.code & 1) : xmap; });
}

// Compares with zero because the byte may hold anything: 2 counts as one, just as 1 does.
logic x01_of_bit(bit_value b) { return logic::of_bit(b != bit_value::zero); }

vector_ref to_stdlogicvector(context& cx, array_view<const bit_value> b) {
    return cx.map(b, downto(b.length() - 1, 0), x01_of_bit);
}

// Only the index range changes: four elements indexed 1 to 4 are seen as 3 downto 0, in the same
// order from the left.
vector_ref change_vector_type(vector_ref s) { return s.alias(downto(s.length() - 1, 0)); }

} // namespace

CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_1, logic_and)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_2, logic_or)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_3, logic_xor)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_4, logic_xnor)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_5, logic_not)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_6, pairwise<logic_and, &constants::and_length_mismatch>)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_7, pairwise<logic_or, &constants::or_length_mismatch>)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_8, pairwise<logic_xor, &constants::xor_length_mismatch>)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_9, vector_not)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_10, vector_not)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_11, to_bitvector)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_12, to_stdlogicvector)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_13, change_vector_type)
CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_15, x01_of_bit)

} // namespace corvel::std_logic_1164
