// The first stage of the exponential: the operand as a signed fixed-point number with 26 fraction bits,
// rounded to nearest even, or a saturated value in its place. The shifter, the sticky unit and the adder
// that completes the rounding are children; this unit classifies, prepares their operands and chooses.
#pragma once

#include "corvel/native.hpp"
#include "corvel/process.hpp"
#include "exp_core/classifier.hpp"
#include "fp_operator/vector_helpers.hpp"

namespace corvel {

struct fixed_point_conversion : instance_block {
    struct constants {
        static constexpr image_offset offset = 1108097;
        static constexpr int kept_bits = 33;
        using magnitude = logic_vector<kept_bits>;
        /// An operand's class and what becomes of its fixed-point value share one space of codes.
        static constexpr class_code converted = "00", to_zero = "01", to_highest = "10", to_lowest = "11";

        /// Minus these the exponent field gives how far to shift: the first for the value, the second for
        /// the bits that fall below the round bit.
        logic_vector<10> unshifted_exponent = decltype(unshifted_exponent)::of_number(133);
        logic_vector<9> exact_exponent = decltype(exact_exponent)::of_number(123);

        class_code zero = to_zero, nan = to_lowest, plus_infinity = to_highest, minus_infinity = to_lowest;
        class_code finite = converted, range_checked = converted;
        class_code too_negative = to_lowest, too_positive = to_highest, too_small = to_zero;
        /// The decoder's codes: the most negative value, the largest, and zero.
        class_code gives_lowest = to_lowest, gives_highest = to_highest, gives_zero = to_zero;
        magnitude zeros = magnitude::all('0'), ones = magnitude::all('1');
    };

    in<32> operand;
    in<> clock, enable;
    out<34> result;
    out<> special_flag, range_flag, third_flag;

    // A name that ends in a number is that signal after as many delay lines.
    wire<34> own_result;
    wire<> own_special, own_range;
    wire<> mantissa_nonzero, mantissa_zero, forced_nonzero;
    wire<> mode_d, mode_b, mode_e, mode_a;
    wire<> gated_mantissa_zero, sign;
    wire<23> mantissa;
    wire<9> narrow_exponent;
    wire<10> wide_exponent, shift;
    wire<9> exactness_shift;
    wire<> mantissa_nonzero_1;
    wire<2> code, checked_code;
    wire<1> hidden_one;
    wire<> sign_1;
    wire<2> checked_code_1;
    wire<> exponent_ones, exponent_zeros, mantissa_zero_1;
    wire<> special, not_finite, shifted_out, shift_negative, infinite, out_of_range;
    wire<10> shift_1;
    wire<9> exactness_shift_1;
    wire<> dropped_all_zero, exact_or_far, exact; ///< nothing but '0' below the round bit
    wire<34> shifted;                             ///< bit 0 is the round bit
    wire<> sign_2;
    wire<34> complemented;
    wire<36> addend;
    wire<> sign_3, special_1, out_of_range_1, overflow;
    wire<> code_sets_sign, code_clears_sign, code_gives_ones, gives_zeros, gives_ones, clears_sign;
    wire<> carry;
    wire<36> chain_data;
    wire<> chain_carry_in;
    wire<36> sum; ///< the adder's: `addend` plus one at the bottom
    wire<34> unrounded;
    wire<34> rounded, rounded_copy; ///< bits 34 to 1 of `sum`
    wire<> child_links[4];          ///< among the unit's signals, though its children here are joined without them
    wire<5> sticky_amount;
    wire<6> shift_amount;

    logic drives_one; ///< the decoder's variable

    /// The exponent field zero-extended, passed under its own indices.
    template <int Width> static logic_vector<Width> extended(context& cx, const logic_vector<8>& field) {
        return numeric_std::unsigned_resize<Width>(cx, vector_ref{field.elements.data(), downto(30, 23)});
    }
    static logic all_zero(context& cx, const logic_vector<23>& field) {
        return fp::nor_of(cx, {field.elements.data(), downto(22, 0)});
    }
    static logic at_least_34(context& cx, const logic_vector<10>& amount) {
        return logic::of_bit(numeric_std::signed_at_least(cx, amount, integer{34}));
    }
    static logic_vector<33> complemented_if(logic negative, const logic_vector<33>& kept) {
        return negative == '1' ? ~kept : kept;
    }

    CORVEL_CONCURRENT(take_mantissa, mantissa <<= mantissa_of(operand));
    CORVEL_CONCURRENT(take_narrow_exponent, narrow_exponent <<= of(extended<9>, cx, exponent_of(operand)));
    CORVEL_CONCURRENT(take_wide_exponent, wide_exponent <<= of(extended<10>, cx, exponent_of(operand)));
    CORVEL_CONCURRENT(take_sign, sign <<= sign_of(operand));
    CORVEL_CONCURRENT(set_hidden_one, bit<0>(hidden_one) <<= '1');
    CORVEL_CONCURRENT(find_shift, via<drive::transport>(shift) <<=
                                  numeric_std::signed_subtract(cx, cx.constants<constants>().unshifted_exponent,
                                                               wide_exponent));
    CORVEL_CONCURRENT(find_exactness_shift,
                      via<drive::transport>(exactness_shift) <<=
                      numeric_std::signed_subtract(cx, cx.constants<constants>().exact_exponent, narrow_exponent));

    // With these modes the mantissa test passes the three gates below unchanged.
    CORVEL_SEQUENTIAL(test_mantissa, drives(mantissa_zero, mode_a, mode_b, mode_e, mode_d),
                      on(mantissa_of(operand))) {
        self.assign(mantissa_zero, all_zero(cx, mantissa_of(operand)));
        self.assign(mode_a, '0');
        self.assign(mode_b, '0');
        self.assign(mode_e, '0');
        self.assign(mode_d, '1');
    }
    CORVEL_CONCURRENT(combine_modes, forced_nonzero <<= (mode_a & mode_b & mode_d) | (mode_b & ~mode_d));
    CORVEL_CONCURRENT(gate_nonzero, mantissa_nonzero <<= ~(mantissa_zero & ~forced_nonzero));
    CORVEL_CONCURRENT(gate_zero, gated_mantissa_zero <<= mantissa_zero & ~mode_e & mode_d);

    CORVEL_CONCURRENT(test_negative_shift, shift_negative <<= bit<9>(shift_1));
    CORVEL_SEQUENTIAL(classify, drives(code, not_finite, infinite),
                      on(exponent_zeros, mantissa_zero_1, exponent_ones, sign_1)) {
        const auto& codes = cx.constants<constants>();
        const logic zeros = exponent_zeros, ones = exponent_ones, no_mantissa = mantissa_zero_1;
        if (zeros == '1' && no_mantissa == '1') return flags(self, codes.zero, '0', '0');
        if (ones == '1' && no_mantissa == '0') return flags(self, codes.nan, '1', '0');
        if (ones == '1' && no_mantissa == '1') {
            self.assign(not_finite, '1');
            self.assign(infinite, '1');
            return self.assign(code, sign_1 == '0' ? codes.plus_infinity : codes.minus_infinity);
        }
        flags(self, codes.finite, '0', '0');
    }
    CORVEL_CONCURRENT(test_long_shift, shifted_out <<= of(at_least_34, cx, shift_1));
    CORVEL_SEQUENTIAL(check_range, drives(out_of_range, checked_code, special),
                      on(shift_negative, code, shift_1, sign_1, mantissa_nonzero_1, infinite, shifted_out,
                         not_finite)) {
        const auto& codes = cx.constants<constants>();
        if (shift_negative == '1' && code.value() == codes.range_checked) {
            // A shift of -1 leaves room for the most negative number alone.
            const bool may_fit = numeric_std::signed_to_integer(cx, shift_1) == -1 && sign_1 == '1';
            self.assign(out_of_range, may_fit ? mantissa_nonzero_1 | infinite : logic('1'));
            self.assign(checked_code, sign_1 == '1' ? codes.too_negative : codes.too_positive);
            return self.assign(special, not_finite);
        }
        self.assign(checked_code, shifted_out == '1' ? codes.too_small : code.value());
        self.assign(special, not_finite);
        self.assign(out_of_range, infinite);
    }

    // One increment at the foot of `addend` both rounds and completes the two's complement.
    CORVEL_CONCURRENT(complement,
                      slice<32, 0>(complemented) <<= of(complemented_if, sign_2, slice<33, 1>(shifted)));
    CORVEL_CONCURRENT(extend_sign, bit<33>(complemented) <<= sign_2);
    CORVEL_CONCURRENT(form_addend, addend <<= concat('0', complemented, carry));
    CORVEL_CONCURRENT(keep_unrounded, unrounded <<= concat(sign_2, slice<33, 1>(shifted)));
    CORVEL_CONCURRENT(copy_rounded, via<drive::range>(rounded_copy) <<= rounded);

    CORVEL_CONCURRENT(test_overflow, overflow <<= bit<34>(sum) & ~sign_3);
    CORVEL_SEQUENTIAL(decode, drives(code_sets_sign, code_clears_sign, code_gives_ones, gives_zeros),
                      on(checked_code_1)) {
        const auto& codes = cx.constants<constants>();
        drives_one = '1';
        const auto choose = [&](logic sets_sign, logic clears_sign, logic ones, logic zeros) {
            self.assign(code_sets_sign, sets_sign);
            self.assign(code_clears_sign, clears_sign);
            self.assign(code_gives_ones, ones);
            self.assign(gives_zeros, zeros);
        };
        const class_code& chosen = checked_code_1;
        if (chosen == codes.gives_lowest) choose(drives_one, '0', '0', drives_one);
        else if (chosen == codes.gives_highest) choose('0', drives_one, drives_one, '0');
        else if (chosen == codes.gives_zero) choose('0', drives_one, '0', drives_one);
        else choose('0', '0', '0', '0');
    }
    // A positive number that the rounding carries out of range saturates as well.
    CORVEL_CONCURRENT(choose_ones, gives_ones <<= when(overflow == '1' && gives_zeros == '0' && sign_3 == '0', '1',
                                                       code_gives_ones));
    CORVEL_CONCURRENT(choose_sign, clears_sign <<= when(overflow == '1' && code_sets_sign == '0' && sign_3 == '0',
                                                        '1', code_clears_sign));
    CORVEL_SEQUENTIAL(saturate, drives(own_range, own_special, own_result),
                      on(clock, out_of_range_1, gives_ones, special_1, clears_sign, code_sets_sign, rounded_copy,
                         gives_zeros)) {
        const auto& special_values = cx.constants<constants>();
        self.assign(own_range, out_of_range_1 | gives_ones);
        self.assign(own_special, special_1);
        self.assign(via<drive::transport>(bit<33>(own_result)), clears_sign == '1' ? logic('0')
                                                                : code_sets_sign == '1'
                                                                    ? logic('1')
                                                                    : bit<33>(rounded_copy).value());
        self.assign(via<drive::transport>(slice<32, 0>(own_result)), gives_zeros == '1' ? special_values.zeros
                                                                     : gives_ones == '1'
                                                                         ? special_values.ones
                                                                         : slice<32, 0>(rounded_copy).value());
    }

    CORVEL_CONCURRENT(show_result, via<drive::transport>(result) <<= own_result);
    CORVEL_CONCURRENT(show_range, range_flag <<= own_range);
    CORVEL_CONCURRENT(show_special, special_flag <<= own_special);
    CORVEL_CONCURRENT(show_third, third_flag <<= '0');
    CORVEL_CONCURRENT(cut_sticky_amount, via<drive::whole_ready>(sticky_amount) <<= slice<4, 0>(exactness_shift_1));
    CORVEL_CONCURRENT(cut_shift_amount, via<drive::whole_ready>(shift_amount) <<= slice<5, 0>(shift_1));
    unused<32> before_rounding; ///< room that the image keeps there
    CORVEL_CONCURRENT(round, carry <<=
                             sign_2 ^ ((bit<0>(shifted) & ~exact) | ((bit<0>(shifted) & exact) & bit<1>(shifted))));

private:
    void flags(auto self, const class_code& chosen, logic nan_or_infinity, logic infinity) {
        self.assign(code, chosen);
        self.assign(not_finite, nan_or_infinity);
        self.assign(infinite, infinity);
    }
};

static_assert(
    fixed_point_conversion::constants::offset + offsetof(fixed_point_conversion::constants, zero) == 1108116 &&
    fixed_point_conversion::constants::offset + offsetof(fixed_point_conversion::constants, zeros) == 1108140 &&
    fixed_point_conversion::constants::offset + offsetof(fixed_point_conversion::constants, ones) == 1108173);

/// Where the unit lies in the image, so that the routines of its signals find its processes.
inline constexpr image_offset conversion_block = 433976 - offsetof(fixed_point_conversion, classify);
#define CORVEL_CONVERSION(process) (conversion_block + offsetof(fixed_point_conversion, process))
static_assert(CORVEL_CONVERSION(check_range) == 434216 && CORVEL_CONVERSION(complement) == 434356 &&
              CORVEL_CONVERSION(extend_sign) == 434488 && CORVEL_CONVERSION(keep_unrounded) == 434720 &&
              CORVEL_CONVERSION(test_overflow) == 434984 && CORVEL_CONVERSION(choose_ones) == 435244 &&
              CORVEL_CONVERSION(choose_sign) == 435344 && CORVEL_CONVERSION(saturate) == 435444 &&
              CORVEL_CONVERSION(round) == 436288);

} // namespace corvel
