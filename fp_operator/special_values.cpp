// The bit patterns of zero, one, infinity and NaN in a floating-point format of any size.
#include "fp_operator/common.hpp"

namespace corvel::fp {
namespace {

/// The sign, a run of '1' from `high` down to `low`, and '0' elsewhere.
vector_ref ones_between(context& cx, integer width, logic sign, integer high, integer low) {
    const auto bits = cx.variable<logic>(downto(width - 1, 0), '0');
    bits[width - 1] = sign;
    bits.slice(downto(high, low)).fill('1');
    bits.slice(downto(low - 1, 0)).fill('0'); // refuses a fraction that is wider than the format
    return bits;
}

vector_ref quiet_nan(context& cx, format f) {
    return ones_between(cx, f.width, '0', f.width - 2, f.fraction_width - 2);
}

vector_ref infinity(context& cx, format f, logic sign) {
    return ones_between(cx, f.width, sign, f.width - 2, f.fraction_width - 1);
}

vector_ref zero(context& cx, format f, logic sign) { return ones_between(cx, f.width, sign, -1, 0); }

/// The exponent is the bias, whose top bit is '0'. The format must at least have the sign and that bit.
vector_ref one(context& cx, format f) {
    const array_bounds bits = downto(f.width - 1, 0);
    check_index(bits, f.width - 1);
    check_index(bits, f.width - 2);
    return ones_between(cx, f.width, '0', f.width - 3, f.fraction_width - 1);
}

} // namespace

CORVEL_FP_SUBPROGRAM(238, quiet_nan)
CORVEL_FP_SUBPROGRAM(239, infinity)
CORVEL_FP_SUBPROGRAM(240, zero)
CORVEL_FP_SUBPROGRAM(241, one)

} // namespace corvel::fp
