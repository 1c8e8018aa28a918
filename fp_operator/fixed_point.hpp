// The fixed-point values inside a datapath, lined up on one binary point so that the index of a bit tells
// its weight.
#pragma once

#include "fp_operator/common.hpp"

namespace corvel::fp {

/// With fewer than 0 integer bits, the value is known to be that many binary places below 1.
struct fixed_point {
    integer integer_bits, fraction_bits;
};

struct fixed_point_field : fixed_point {
    integer width;
    integer high, low;
    unused<4> spare;
};
static_assert(sizeof(fixed_point_field) == 24);

template <std::size_t Count> struct fixed_point_fields {
    std::array<fixed_point_field, Count> fields;
    integer point; ///< the index of weight 1: just high enough that no index is negative
    unused<4> spare;

    /// Sets every member of the fields but `integer_bits`, which not every datapath records.
    void line_up(const std::array<fixed_point, Count>& values) {
        point = 0;
        for (const fixed_point& value : values) point = std::max(point, value.fraction_bits);
        for (std::size_t k = 0; k < Count; ++k) {
            const auto [integer_bits, fraction_bits] = values[k];
            fields[k].fraction_bits = fraction_bits;
            fields[k].width = integer_bits + fraction_bits;
            fields[k].high = point + integer_bits - 1;
            fields[k].low = point - fraction_bits;
        }
    }
    const fixed_point_field& operator[](std::size_t k) const { return fields[k]; }
};

struct fixed_point_constants {
    static constexpr image_offset offset = pool::operator_placement;

    text<1> binary_point{"."};
};

} // namespace corvel::fp
