// The helpers in the bodies of the IEEE arithmetic packages. The packages' operators are the kernel's
// (see corvel/native.hpp), so these are reached only through their exports.
#include "runtime/arithmetic_helpers.hpp"

#include "runtime/std_logic_1164.hpp"

#include <bit>

namespace corvel::arithmetic_helpers {
namespace {

using std_logic_1164::logic_and, std_logic_1164::logic_or, std_logic_1164::logic_xor, std_logic_1164::logic_not,
    std_logic_1164::look_up;

integer maximum(integer l, integer r) { return std::max(l, r); }
integer minimum(integer l, integer r) { return std::min(l, r); }

integer signed_num_bits(integer n) { return 1 + integer(std::bit_width(unsigned(n < 0 ? ~n : n))); }

/// A ripple-carry adder as wide as `l`. Of a longer `r` it takes the leftmost elements.
vector_ref add_unsigned(context& cx, vector_ref l, vector_ref r, logic carry) {
    if (r.length() < l.length()) check_size(l.bounds, r.bounds);
    const auto sum = cx.variable<logic>(downto(l.length() - 1, 0));
    for (integer n = l.length() - 1; n >= 0; --n) {
        const logic a = l.data[n], b = r.data[n];
        sum.data[n] = logic_xor(cx, logic_xor(cx, carry, a), b);
        carry = logic_or(cx, logic_or(cx, logic_and(cx, carry, a), logic_and(cx, carry, b)), logic_and(cx, a, b));
    }
    return sum;
}

/// With their signs inverted, numbers in two's complement sort as their elements do.
vector_ref with_sign_inverted(context& cx, vector_ref number) {
    const auto copy = cx.variable<logic>(to(0, number.length() - 1));
    copy.assign(number);
    copy[0] = logic_not(cx, copy[0]);
    return copy;
}

bool signed_less(context& cx, vector_ref l, vector_ref r) {
    return vakt_vhdl_array_compare_sthan(with_sign_inverted(cx, l).data, with_sign_inverted(cx, r).data, l.length(),
                                         r.length(), sizeof(logic));
}

/// One unknown element makes the whole result 'X', with a single warning.
template <int Overload> vector_ref make_binary(context& cx, vector_ref a) {
    const binary_conversion& tables = cx.constants<constants>().overloads[Overload];
    if (std::ranges::none_of(a, [&](logic each) { return look_up(tables.is_unknown, each); }))
        return cx.map(a, a.bounds, [&](logic each) { return look_up(tables.binary, each); });
    cx.report(severity::warning, tables.unknown_operand);
    return cx.variable<logic>(a.bounds, 'X');
}

logic make_binary_scalar(context& cx, logic a) { return *make_binary<0>(cx, {&a, to(0, 0)}).data; }

/// Pairs the elements by index, not by position.
bool bitwise_eql(vector_ref l, vector_ref r) {
    for (integer n = 0; n < l.length(); ++n)
        if (l.data[n] != r[l.bounds.left + n * l.bounds.direction]) return false;
    return true;
}

bool bitwise_neq(vector_ref l, vector_ref r) { return !bitwise_eql(l, r); }

} // namespace

// numeric_std
CORVEL_SUBPROGRAM(ieee_p_4a0ffec9_sub_17, maximum)
CORVEL_SUBPROGRAM(ieee_p_4a0ffec9_sub_18, minimum)
CORVEL_SUBPROGRAM(ieee_p_4a0ffec9_sub_19, signed_num_bits)
CORVEL_SUBPROGRAM(ieee_p_4a0ffec9_sub_20, add_unsigned)
CORVEL_SUBPROGRAM(ieee_p_4a0ffec9_sub_21, signed_less)

// std_logic_arith
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_86, maximum)
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_87, minimum)
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_88, make_binary_scalar)
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_89, make_binary<1>)
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_90, make_binary<2>)
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_91, make_binary<3>)
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_92, bitwise_eql)
CORVEL_SUBPROGRAM(ieee_p_d09549db_sub_93, bitwise_neq)

// A third package, of which the model holds nothing else
CORVEL_SUBPROGRAM(ieee_p_2e2d482b_sub_94, maximum)

} // namespace corvel::arithmetic_helpers
