// A fixed-point value as text.
#include "fp_operator/fixed_point.hpp"

#include "packages/building_blocks/utilities.hpp"

namespace corvel::fp {
namespace {

/// The point goes below bit `point`. Places between it and the top of a smaller value are shown as 'U'.
string_ref with_binary_point(context& cx, vector_ref value, integer point) {
    const integer high = value.bounds.high(), low = value.bounds.low();
    const auto digits = [&](vector_ref part) { return building_blocks::vector_to_text(cx, part); };

    const vector_ref whole = value.slice(downto(high, std::max(point, low)));
    const vector_ref gap = cx.variable<logic>(to(1, to(high, point).length - 2));
    const vector_ref fraction = value.slice(point > low ? downto(std::min(point - 1, high), low) : downto(0, 1));
    return cx.join(digits(whole), cx.constants<fixed_point_constants>().binary_point, digits(gap),
                   digits(fraction));
}

} // namespace

CORVEL_FP_SUBPROGRAM(261, with_binary_point)

} // namespace corvel::fp
