// The operator package's integer helpers and precision tests.
#include "fp_operator/common.hpp"

#include <bit>

namespace corvel::fp {

// The report comes first, and the clamp to 0 then keeps a negative value from becoming a huge
// unsigned one that would count as 32 digits. For 7 the result is 3, for 8 it is 4.
integer bit_count(context& cx, integer n) {
    if (n < 0) cx.report(severity::error, cx.constants<common_constants>().negative_bit_count);
    return std::bit_width(unsigned(std::max(n, 0)));
}

namespace {

/// A sign and a magnitude.
integer signed_bit_count(integer n) { return 1 + std::bit_width(unsigned(n < 0 ? -n : n)); }

integer maximum(integer a, integer b) { return std::max(a, b); }
integer minimum(integer a, integer b) { return std::min(a, b); }
integer identity(integer n) { return n; }

// Both fields of the format must match, so a 32-bit format with a fraction other than 24 bits is
// not single precision.
bool velk_is_single_precision(format f) { return f == single_precision; }
bool velk_is_double_precision(format f) { return f == double_precision; }

} // namespace

// The number is pasted into the generated name, so a changed number binds the function to another
// name.
CORVEL_FP_SUBPROGRAM(123, exponent_bias)
CORVEL_FP_SUBPROGRAM(124, bit_count)
CORVEL_FP_SUBPROGRAM(125, signed_bit_count)
CORVEL_FP_SUBPROGRAM(126, maximum)
CORVEL_FP_SUBPROGRAM(127, minimum)
CORVEL_FP_SUBPROGRAM(129, [] { return 2; })
CORVEL_FP_SUBPROGRAM(137, [] { return 1; })
CORVEL_FP_SUBPROGRAM(138, [] { return 1; })
CORVEL_FP_SUBPROGRAM(151, velk_is_single_precision)
CORVEL_FP_SUBPROGRAM(152, velk_is_double_precision)
CORVEL_FP_SUBPROGRAM(153, identity)

} // namespace corvel::fp
