// Tells zeros, infinities and NaNs among the operands from the numbers that the datapath computes with.
#pragma once

#include "corvel/process.hpp"
#include "exp_core/carry_chain.hpp"

namespace corvel {

// The fields of a single-precision number.
inline auto sign_of(const named_signal auto& number) { return bit<31>(number); }
inline auto exponent_of(const named_signal auto& number) { return slice<30, 23>(number); }
inline auto mantissa_of(const named_signal auto& number) { return slice<22, 0>(number); }

using class_code = logic_vector<2>;

namespace operand_class {
inline constexpr class_code ordinary = "00", zero = "01", infinity = "10", nan = "11";
}

template <image_offset At> struct exponent_patterns {
    static constexpr image_offset offset = At;
    logic_vector<8> zeros = logic_vector<8>::all('0'), ones = logic_vector<8>::all('1');
};

/// Whether the exponent field is all zeros, or all ones. A metavalue makes neither.
template <image_offset At> struct exponent_detector : instance_block {
    using constants = exponent_patterns<At>;

    in<32> operand;
    wire<> all_zeros, all_ones;

    CORVEL_CONCURRENT(test_zeros, all_zeros <<= as_logic(exponent_of(operand) == cx.constants<constants>().zeros));
    CORVEL_CONCURRENT(test_ones, all_ones <<= as_logic(exponent_of(operand) == cx.constants<constants>().ones));
};

/// The one that the datapath has for its own.
using conversion_detector = exponent_detector<1107643>;

/// The exponent tests, and whether the mantissa is zero: a comparison whose answer comes back through a
/// child before it is reduced. The mantissa's processes come first in the image, the exponent's after them.
struct operand_detector : instance_block {
    using exponent_constants = exponent_patterns<1107478>;
    /// The first 13 elements of the padded mantissa stay as the image has them, '0', and so does the pattern
    /// that it is compared with. The exponent's patterns follow it.
    struct constants {
        static constexpr image_offset offset = 1107442;
        logic_vector<36> mantissa_zeros = logic_vector<36>::all('0');
        exponent_constants exponent;
    };
    static_assert(constants::offset + offsetof(constants, exponent) == exponent_constants::offset);

    /// '1' where the one element is '1' or 'H'.
    static logic all_set(context& cx, const logic_vector<1>& bits) { return fp::nor_of(cx, ~bits); }

    in<32> operand;
    out<> mantissa_zero;
    wire<1> group_zero, delayed_group_zero;
    wire<36> padded;
    wire<> all_zeros, all_ones;

    CORVEL_CONCURRENT(pad, slice<22, 0>(padded) <<= mantissa_of(operand));
    CORVEL_CONCURRENT(test_group, via<drive::element>(bit<0>(group_zero)) <<=
                                  as_logic(padded == cx.constants<constants>().mantissa_zeros));
    CORVEL_CONCURRENT(test_mantissa, mantissa_zero <<= of(all_set, cx, delayed_group_zero));
    CORVEL_CONCURRENT(test_zeros,
                      all_zeros <<= as_logic(exponent_of(operand) == cx.constants<constants>().exponent.zeros));
    CORVEL_CONCURRENT(test_ones,
                      all_ones <<= as_logic(exponent_of(operand) == cx.constants<constants>().exponent.ones));
};

/// A subnormal number counts as zero.
struct input_classifier : instance_block {
    struct constants {
        static constexpr image_offset offset = 1107542;
        class_code zero = operand_class::zero, infinity = operand_class::infinity, nan = operand_class::nan,
                   ordinary = operand_class::ordinary;
    };

    static class_code class_of(context& cx, logic exponent_zeros, logic exponent_ones, logic mantissa_zero) {
        const auto& code = cx.constants<constants>();
        if (exponent_zeros == '1') return code.zero;
        if ((exponent_ones & mantissa_zero) == '1') return code.infinity;
        return (exponent_ones & ~mantissa_zero) == '1' ? code.nan : code.ordinary;
    }

    in<32> operand;
    wire<2> code;
    wire<> mantissa_zero, exponent_ones, exponent_zeros;
    wire<> sign;

    CORVEL_CONCURRENT(copy_sign, sign <<= sign_of(operand));
    CORVEL_CONCURRENT(classify, code <<= of(class_of, cx, exponent_zeros, exponent_ones, mantissa_zero));
};

} // namespace corvel
