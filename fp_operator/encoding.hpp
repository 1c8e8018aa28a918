// The operations that a core can be built for, and the three-bit field by which its datapath knows them.
#pragma once

#include "fp_operator/common.hpp"

namespace corvel::fp {

/// The generics that select a core's operations, as a run of eighteen parameters.
struct operation_flags {
    flag add, subtract, multiply, divide, square_root, compare;
    flag fixed_to_float, float_to_fixed, float_to_float;
    flag reciprocal, reciprocal_square_root, absolute, logarithm, exponential;
    flag multiply_add, multiply_subtract, accumulate, accumulate_negated;

    std::array<flag, 18> all() const { return load<std::array<flag, 18>>(this); }
};
static_assert(sizeof(operation_flags) == 72);

/// Only the low three bits reach the datapath. The fused operations share theirs with add and subtract,
/// and all the other codes above 7 with the square root.
enum class operation_code : integer {
    add,
    subtract,
    multiply,
    divide,
    compare,
    float_to_fixed,
    fixed_to_float,
    square_root,
    multiply_add = 8,
    multiply_subtract = 9,
    float_to_float = 15,
    reciprocal = 23,
    reciprocal_square_root = 31,
    absolute = 39,
    logarithm = 47,
    exponential = 55,
    accumulate = 63,
};

using operation_field = logic_vector<3>;

struct encoding_constants {
    static constexpr image_offset offset = pool::operator_calculators + 256;

    operation_field initial_field = "UUU";
    std::array<operation_field, 8> fields{"000", "001", "010", "011", "100", "101", "110", "111"};

    text<61> wrong_field_width{"The operation field of this core must be exactly 3 bits wide."};
    text<50> unknown_code{"The operation code has no three-bit encoding, for "};
    text<20> valid_codes{"it is outside 0 to 7"};
};

/// How many of the flags are set.
integer count_selected(operation_flags);

/// The field for the first operation selected; that of add if there is none.
operation_field encode_operation(context&, operation_flags);

} // namespace corvel::fp
