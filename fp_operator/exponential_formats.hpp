// The fixed-point formats of the exponential. It writes its operand as n ln 2 + a + z, where n becomes the
// result's exponent, exp(a) comes from a table, and z is so small that exp(z) is 1 + z and a little more.
#pragma once

#include "fp_operator/fixed_point.hpp"

namespace corvel::fp {

struct exp_parameters {
    integer exponent_width, fraction_field_width;
    integer address_width; ///< the bits of a
    integer guard_bits;
};

struct exp_layout : exp_parameters {
    enum value {
        operand,
        coarse_operand, ///< enough of it to find n
        quotient,       ///< n
        log_multiple,   ///< n ln 2
        reduced,        ///< a + z
        difference,     ///< the same, as the subtracter gives it
        head,           ///< a
        tail,           ///< z
        coarse_tail,
        exp_head, ///< exp(a)
        residual, ///< exp(z) - 1 - z
        growth,   ///< exp(z) - 1
        coarse_exp_head,
        correction,  ///< exp(a) (exp(z) - 1)
        product,     ///< the same, as the multiplier gives it
        exp_reduced, ///< exp(a + z)
        unrounded,
        value_count
    };

    fixed_point_fields<value_count> values;
};
static_assert(sizeof(exp_layout) == 432 && offsetof(exp_layout, values) == 16);

/// In double precision the residual is c0 + d (c1 + d c2). The leading bits of z choose the coefficients,
/// and the offset d is the rest of z. A `point` is the number of binary places that a value reaches down to.
struct residual_polynomial : exp_parameters {
    /// The kind of memory that holds a coefficient's table.
    struct storage_field {
        byte kind;
        unused<3> gap;
    };

    integer residual_width, segment_bits, offset_width;

    integer c2_fraction_bits, c2_integer_bits;
    storage_field c2_storage;
    integer c2_width;
    integer c1_width, c1_integer_bits, c1_fraction_bits, c1_headroom;
    storage_field c1_storage;
    integer c0_width, c0_integer_bits, c0_fraction_bits;
    storage_field c0_storage;
    integer c2_point, c1_point, c0_point;

    integer offset_point, offset_dropped_bits, short_offset_width, short_offset_point;
    integer inner_product_point, inner_product_width, inner_sum_point, inner_sum_width;
    integer inner_dropped_bits, inner_kept_bits;

    integer signed_offset_width;
    integer outer_product_point, outer_product_width, outer_dropped_bits, outer_kept_bits;
    integer outer_sum_point, outer_sum_width;

    integer result_point, result_dropped_bits, result_width;
    integer c1_shift, c0_shift, inner_adder_width, outer_adder_width;
    unused<4> spare;
};
static_assert(sizeof(residual_polynomial) == 192 && offsetof(residual_polynomial, c2_point) == 80);

struct exp_format_constants {
    static constexpr image_offset offset = pool::operator_placement + 512;

    exp_layout initial_layout{};
    residual_polynomial initial_polynomial{};

    text<37> unsupported_width{"No exponential exists for a width of "};
    text<19> unsupported_fraction{" and a fraction of "};
};

/// Any format but single and double precision is an error, and gets the initial layout.
exp_layout flt_pt_exp_consts(context&, format);

residual_polynomial plan_residual_polynomial(context&, exp_parameters);

} // namespace corvel::fp
