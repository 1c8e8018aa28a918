// Integer and REAL operations, and the subprograms of numeric_std, std_logic_arith and math_real.
#include "corvel/frame.hpp"
#include "simulator/kernel/bits.hpp"
#include "simulator/kernel/simulation.hpp"

#include <cmath>

namespace corvel::kernel {
namespace {

using vector = array_view<logic>;

// Signedness decides what the bits past the top element read as: copies of the sign here, zeros
// for an unsigned operand. This lets operands of different widths be combined.
operand as_signed(vector_ref elements) { return {elements, true}; }
operand as_unsigned(vector_ref elements) { return {elements, false}; }

void warn(std::string_view text) { current->report(severity::warning, text); }

/// A result on the return stack.
vector make(const array_bounds& bounds) {
    // The caller must fill every element; nothing here gives them a value.
    return {static_cast<logic*>(current->returned.push(bounds.length)), bounds};
}
// A width of 0 or less gives the empty range -1 downto 0 instead of a negative length.
vector make(integer width) { return make(downto(std::max(width, 0) - 1, 0)); }

vector filled(vector result, logic value) {
    result.fill(value);
    return result;
}

/// The integer in two's complement, its sign repeated as far as the width needs.
vector from_integer(integer value, integer width) {
    const vector result = make(width);
    // Widening to 64 signed bits first repeats the sign. Past a word, positions above 31 read bit
    // 31 again, so -1 in 100 elements is all ones.
    if (width <= 64) write_word(result, std::uint64_t(std::int64_t{value}));
    else write_digits(result, [&](integer n) { return value >> std::min(n, 31) & 1; });
    return result;
}

/// Both packages give all 'X' for an operand with a metavalue; `usable` tells which have none.
vector add(const operand& l, const operand& r, bool subtract, integer width, auto usable) {
    // Works on whole words if both operands offer one, and digit by digit otherwise. The two
    // `usable` results are joined by & and not &&, so that both operands are examined and each can
    // give its warning.
    const vector result = make(width);
    if (const auto a = l.word(), b = r.word(); a && b) write_word(result, subtract ? *a - *b : *a + *b);
    else if (!(usable(l) & usable(r))) result.fill('X');
    else
        write_digits(result, [&, carry = int(subtract)](integer n) mutable {
            // Subtraction adds the inverted operand with a first carry of 1: 5 - 3 in four bits is
            // 0101 + 1100 + 1, which leaves 0010. The carry is kept between calls, so the digits
            // must be produced from 0 upwards.
            const int sum = l.bit(n) + (r.bit(n) != subtract) + carry;
            carry = sum >> 1;
            return sum & 1;
        });
    return result;
}

/// The value of a vector without metavalues, or a value beyond the integers if it is none of them.
std::int64_t saturated(const operand& number) {
    // An unsigned number of 64 bits is kept out of this shortcut, because its top bit would be
    // taken for a sign.
    if (const auto word = number.word(); word && (number.is_signed || number.width() < 64))
        if (const auto value = std::int64_t(*word); value == integer(value)) return value;
    // The position just past the top repeats the sign of a signed operand and is 0 for an unsigned
    // one.
    const bool negative = number.bit(number.width());
    // Starting from -1 gives a negative number its weight: the signed "101" goes -1, -1, -2, -3.
    std::int64_t value = -std::int64_t{negative};
    // Stops at the first value outside the integers. That value is still small enough for 64 bits,
    // and lies on the correct side for a comparison.
    for (integer n = number.width(); n-- > 0 && value == integer(value);) value = 2 * value + number.bit(n);
    return value;
}

namespace numeric_std {

vector null_array() { return make(downto(0, 1)); }

vector to_unsigned(integer value, integer size) {
    if (value < 0) fail("TO_UNSIGNED is given %d, which is not a natural number", value);
    if (size < 1) return null_array();
    // From 31 bits on any natural number fits, and the guard also keeps the shift in range. Below
    // that, 9 in three bits leaves 1 after the shift, so it warns and gives "001".
    if (size < 31 && value >> size) warn("NUMERIC_STD.TO_UNSIGNED: vector truncated");
    return from_integer(value, size);
}

/// Copies elements, whatever they are. A signed vector keeps its sign even when it is cut.
template <bool Signed> vector resize(vector_ref value, integer size) {
    if (size < 1) return null_array();
    const vector result = make(size);
    const bool has_sign = Signed && value.length() > 0;
    // Counts the elements taken from the right, apart from the sign. "1010" cut to three keeps two
    // and gives "110"; widened to six it keeps three and gives "111010".
    const integer kept = std::min(value.length(), size) - has_sign;
    std::fill(result.begin(), result.end() - kept, has_sign ? *value.begin() : '0');
    std::copy(value.end() - kept, value.end(), result.end() - kept);
    return result;
}

vector signed_subtract(vector_ref l, vector_ref r) {
    if (l.length() < 1 || r.length() < 1) return null_array();
    // `known` tests without a warning, so a metavalue gives all 'X' silently here, unlike in
    // std_logic_arith.
    return add(as_signed(l), as_signed(r), true, std::max(l.length(), r.length()), std::mem_fn(&operand::known));
}

bool signed_at_least(vector_ref l, integer r) {
    // Null operands and metavalues answer false after a warning. Vectors wider than an integer
    // still compare correctly, since `saturated` leaves the integer range in the right direction.
    if (l.length() < 1) warn("NUMERIC_STD.\">=\": null argument detected, returning FALSE");
    else if (!as_signed(l).known()) warn("NUMERIC_STD.\">=\": metavalue detected, returning FALSE");
    else return saturated(as_signed(l)) >= r;
    return false;
}

template <bool Signed> integer to_integer(vector_ref value) {
    const operand number{value, Signed};
    // Up to 31 bits even an unsigned value fits an integer. Wider ones go through the checks
    // below, where one that is too large fails instead of being cut.
    if (const auto word = number.word(); word && number.width() < 32) return integer(*word);
    if (number.width() < 1) warn("NUMERIC_STD.TO_INTEGER: null detected, returning 0");
    else if (!number.known()) warn("NUMERIC_STD.TO_INTEGER: metavalue detected, returning 0");
    else if (const auto exact = saturated(number); exact == integer(exact)) return integer(exact);
    else fail("TO_INTEGER is given a %d-bit value that is not an integer", number.width());
    return 0;
}

} // namespace numeric_std

namespace std_logic_arith {

// Passed to `add` as its test, and called directly elsewhere, so that each operand with a
// metavalue gives a warning of its own.
bool binary(const operand& number) {
    if (number.known()) return true;
    warn("An arithmetic operand holds a metavalue, so the result is all 'X'.");
    return false;
}

template <bool Signed> vector extend(vector_ref value, integer size) {
    const operand number{value, Signed};
    // Cutting simply drops the high bits, sign included: "1010" cut to three gives "010", where
    // numeric_std's signed resize gives "110".
    const vector result = make(size);
    if (const auto word = number.word(); word && size <= 64) write_word(result, *word);
    else if (binary(number)) write_digits(result, [&](integer n) { return number.bit(n); });
    else result.fill('X');
    return result;
}

integer conv_integer(vector_ref value) {
    // Judged by length alone, even if the upper bits are zero: 31 bits are the most whose every
    // unsigned value is an integer.
    if (value.length() > 31)
        current->report(severity::failure, "CONV_INTEGER is given more bits than an integer holds");
    if (as_unsigned(value).known()) return integer(saturated(as_unsigned(value)));
    warn("CONV_INTEGER is given an operand that holds a metavalue, and takes it as 0.");
    return 0;
}

template <bool Subtract> vector signed_sum(vector_ref l, vector_ref r) {
    // The result is as wide as the wider operand, so a carry out of the top is lost and the sum
    // wraps.
    return add(as_signed(l), as_signed(r), Subtract, std::max(l.length(), r.length()), binary);
}

vector signed_plus_bit(vector_ref l, logic r) {
    // The single element is read as unsigned, so '1' adds 1; as a signed number of one bit it
    // would be -1.
    return add(as_signed(l), as_unsigned({&r, downto(0, 0)}), false, l.length(), binary);
}

vector signed_times(vector_ref left, vector_ref right) {
    const operand l = as_signed(left), r = as_signed(right);
    const vector result = make(l.width() + r.width());
    // The low 64 bits of a product are the same for signed and unsigned words, so one
    // multiplication serves as long as the result fits them.
    if (const auto a = l.word(), b = r.word(); a && b && result.length() <= 64) write_word(result, *a * *b);
    else if (!(binary(l) & binary(r))) result.fill('X');
    else
        write_digits(result, [&, column = std::int64_t{}](integer n) mutable {
            // Long multiplication by columns: the shift carries over what the previous column
            // left, and the loop adds each product of bits whose positions sum to n. Reading both
            // operands past their tops extends their signs, so "11" times "01" gives "1111", which
            // is -1. The digits must again come in ascending order.
            column >>= 1;
            for (integer k = 0; k <= n; ++k) column += l.bit(k) && r.bit(n - k);
            return column & 1;
        });
    return result;
}

/// The package compares converted vectors, so two that are both all 'X' are equal.
template <bool Equal> bool signed_compare(vector_ref left, vector_ref right) {
    const operand l = as_signed(left), r = as_signed(right);
    // Words compare by value, so vectors of different widths can be equal: "11" and "1111" are
    // both -1.
    if (const auto a = l.word(), b = r.word(); a && b) return (*a == *b) == Equal;
    // Both are evaluated before either is used, so that two bad operands give two warnings.
    const bool l_binary = binary(l), r_binary = binary(r);
    // If only one operand has a metavalue the two differ. If both have, they stay equal and the
    // loop is skipped.
    bool same = l_binary == r_binary;
    for (integer n = 0; l_binary && n < std::max(l.width(), r.width()); ++n) same &= l.bit(n) == r.bit(n);
    return same == Equal;
}

vector unsigned_shr(vector_ref value, vector_ref count) {
    const vector result = make(value.length());
    // Only the count has to be binary; metavalues in the shifted vector move along unchanged.
    if (!binary(as_unsigned(count))) return filled(result, 'X');
    // Capped at the length, so a larger count gives all zeros and the iterators below stay within
    // the vector.
    const auto distance = integer(std::min<std::int64_t>(saturated(as_unsigned(count)), value.length()));
    // fill_n returns the position after the zeros, where the copy goes on: "1101" shifted by 1
    // becomes "0110".
    std::copy(value.begin(), value.end() - distance, std::fill_n(result.begin(), distance, logic('0')));
    return result;
}

} // namespace std_logic_arith

real ceiling(real x) { return std::ceil(x); }

real binary_logarithm(real x) {
    // A NaN fails this test as well, and so takes the path of the error.
    if (x > 0) return std::log2(x);
    current->report(severity::error, "X <= 0.0 in LOG2(X)");
    return real_low;
}

// Adapts a plain function to the kernel's calling convention by unpacking its parameters from the
// frame. A scalar is returned directly; for an array the bounds go into the frame and the address
// of its elements is returned.
template <class Result, class... Parameters> auto call(Result (*function)(Parameters...), subprogram_frame* frame) {
    const Result result = parameter_list<argument_area<Result>, Parameters...>::unpack(frame, function);
    if constexpr (std::is_scalar_v<Result>) {
        return result;
    } else {
        write_result_bounds(frame, result.bounds);
        return static_cast<void*>(result.data);
    }
}

} // namespace
} // namespace corvel::kernel

namespace corvel {

using namespace kernel;

// The declarations name the operations' type alone, which carries no attributes to the definitions.
#define NATIVE(name, function)                                                                           \
    [[gnu::flatten]] CORVEL_KERNEL decltype(call(function, nullptr)) name(design_image*, package_block*, \
                                                                          subprogram_frame* frame) {     \
        return call(function, frame);                                                                    \
    }

// The conversion from an integer in std_logic_arith is bound to from_integer itself, so it accepts
// negative numbers and cuts without a warning, unlike numeric_std's to_unsigned.
NATIVE(vakt_ieee_math_real_ceil, ceiling)
NATIVE(vakt_ieee_math_real_log2, binary_logarithm)
NATIVE(vakt_ieee_numeric_std_signed_int_gequal, numeric_std::signed_at_least)
NATIVE(vakt_ieee_numeric_std_signed_resize, numeric_std::resize<true>)
NATIVE(vakt_ieee_numeric_std_signed_subtract, numeric_std::signed_subtract)
NATIVE(vakt_ieee_numeric_std_signed_to_integer, numeric_std::to_integer<true>)
NATIVE(vakt_ieee_numeric_std_to_unsigned, numeric_std::to_unsigned)
NATIVE(vakt_ieee_numeric_std_unsigned_resize, numeric_std::resize<false>)
NATIVE(vakt_ieee_numeric_std_unsigned_to_integer, numeric_std::to_integer<false>)
NATIVE(vakt_std_logic_arith_conv_integer_to_unsigned, from_integer)
NATIVE(vakt_std_logic_arith_conv_unsigned_to_integer, std_logic_arith::conv_integer)
NATIVE(vakt_std_logic_arith_ext, std_logic_arith::extend<false>)
NATIVE(vakt_std_logic_arith_signed_signed_is_equal, std_logic_arith::signed_compare<true>)
NATIVE(vakt_std_logic_arith_signed_signed_is_not_equal, std_logic_arith::signed_compare<false>)
NATIVE(vakt_std_logic_arith_signed_signed_minus, std_logic_arith::signed_sum<true>)
NATIVE(vakt_std_logic_arith_signed_signed_mult, std_logic_arith::signed_times)
NATIVE(vakt_std_logic_arith_signed_signed_plus, std_logic_arith::signed_sum<false>)
NATIVE(vakt_std_logic_arith_signed_ulogic_plus, std_logic_arith::signed_plus_bit)
NATIVE(vakt_std_logic_arith_sxt, std_logic_arith::extend<true>)
NATIVE(vakt_std_logic_arith_unsigned_shr, std_logic_arith::unsigned_shr)

integer vakt_vhdl_mod(integer a, integer b) {
    if (b == 0) fail("%d is divided by zero", a);
    // In 64 bits the lowest integer can be divided by -1, which would overflow in 32.
    const std::int64_t remainder = std::int64_t{a} % b;
    // C++ gives the remainder the sign of the dividend, VHDL's mod that of the divisor: -7 mod 3
    // turns -1 into 2, and 7 mod -3 turns 1 into -2.
    return integer(remainder != 0 && (remainder < 0) != (b < 0) ? remainder + b : remainder);
}

// Wraps on overflow, as all integer arithmetic here does.
integer vakt_vhdl_pow(integer base, integer exponent) {
    if (exponent < 0) fail("the integer %d is raised to the negative power %d", base, exponent);
    // Unsigned, because overflow of a signed integer is undefined.
    std::uint32_t power = 1;
    // Squares once for each bit of the exponent and multiplies where the bit is set: 3 to the 5th
    // takes 3 and 81, which gives 243. An exponent of 0 leaves 1.
    for (auto square = std::uint32_t(base); exponent > 0; exponent >>= 1, square *= square)
        if (exponent & 1) power *= square;
    return integer(power);
}

real vakt_vhdl_pow_double(real base, integer exponent) { return std::pow(base, exponent); }

integer vakt_vhdl_round(real value) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    const real nearest = std::round(value);
    // Written as a negated range so that a NaN, for which both comparisons are false, fails too.
    if (!(integer_low <= nearest && nearest <= integer_high)) fail("%g is not in the range of an integer", value);
    return integer(nearest);
}

} // namespace corvel
