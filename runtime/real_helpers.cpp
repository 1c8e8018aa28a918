// Powers of two in REAL arithmetic. Like the other helpers, these are reached only through their exports.
#include "corvel/subprogram.hpp"

#include <cmath>

namespace corvel::real_helpers {
namespace {

/// Each weight is half the one before, unless that one's index is among `repeated`.
array_view<const real> binary_weights(context& cx, array_view<const integer> repeated, real weight, integer last) {
    const auto weights = cx.variable<real>(to(0, last));
    for (integer index = 0; index < weights.length(); ++index) {
        weights[index] = weight;
        if (std::ranges::find(repeated, index) == repeated.end()) weight /= 2;
    }
    return weights;
}

/// floor(log2 |x|), and 0 for 0.
integer binary_exponent(real x) {
    if (!std::isfinite(x)) return vakt_vhdl_round(x); // fails: no integer holds the answer
    integer exponent = 0;
    for (x = std::abs(x); x >= 2; x /= 2) ++exponent;
    for (; 0 < x && x < 1; x *= 2) --exponent;
    return exponent;
}

/// x 2^n. Where 2^n alone leaves the range of a REAL, a product with the 0 or inf that stands for it would be
/// wrong, so the scaling is then done without it.
real scale(real x, integer exponent) {
    const real power = vakt_vhdl_pow_double(2, exponent);
    return power != 0 && std::isfinite(power) ? x * power : std::ldexp(x, exponent);
}

} // namespace

CORVEL_SUBPROGRAM(ieee_p_ecc547d1_sub_45, binary_weights)
CORVEL_SUBPROGRAM(ieee_p_ecc547d1_sub_46, binary_exponent)
CORVEL_SUBPROGRAM(ieee_p_ecc547d1_sub_47, scale)

} // namespace corvel::real_helpers
