// The two subprograms of numeric_std that this model holds itself rather than leave to the kernel.
#pragma once

#include "corvel/context.hpp"

namespace corvel::numeric_std {

struct constants {
    static constexpr image_offset offset = pool::arithmetic;

    text<50> null_integer{"NUMERIC_STD.TO_INTEGER: null detected, returning 0"};
    text<55> metavalue{"NUMERIC_STD.TO_INTEGER: metavalue detected, returning 0"};
    text<47> null_vector{"NUMERIC_STD.TO_01: null detected, returning NAU"};
};

integer to_integer(context&, vector_ref);

} // namespace corvel::numeric_std
