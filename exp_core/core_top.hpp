// The exponential's datapath, as the glue between its units sees it. With X the operand in fixed point,
//
//     n = X / ln 2, from a table;  Y = X - n ln 2 = A + Z, A its ten high bits;  exp(X) = 2^n exp(A) exp(Z)
//
// and exp(Z) - 1 is nearly Z + EZ(Z), so the DSP slice computes exp(A) (1 + Z + EZ(Z)) in one pass. This
// unit cuts and joins the buses between the units, picks the exponent's bias and tests its range.
#pragma once

#include "corvel/native.hpp"
#include "corvel/process.hpp"

namespace corvel {

struct core_top : instance_block {
    /// A carry out of the rounding adds one to the exponent; a result below 1 before it takes one away.
    template <integer Bias> static logic_vector<9> biased(context& cx, logic below_one, logic carried) {
        return numeric_std::to_unsigned<9>(cx, Bias - (below_one == '1') + (carried == '1'));
    }

    in<> clock, enable;
    in<32> operand;
    out<32> result;
    out<> overflow_flag, underflow_flag;

    wire<32> magnitude;
    wire<23> mantissa_field;
    wire<8> exponent_field;
    wire<33> fixed_magnitude, held_magnitude;
    wire<34> fixed_operand;
    wire<10> table_index;
    /// The operand's sign on its way to the units that subtract for a positive operand.
    wire<> quotient_sign, multiple_sign, reduction_sign, exponent_sign;
    wire<8> quotient, held_quotient; ///< n, about X / ln 2
    wire<34> log_multiple;           ///< n ln 2
    wire<26> reduced_argument;       ///< Y
    wire<34> held_multiple, reduction_operand, reduction_result;
    wire<10> coarse_argument; ///< A
    wire<16> fine_argument;   ///< Z
    wire<16> delayed_fine;
    wire<6> fine_leading_bits;
    wire<27> coarse_exp; ///< exp(A)
    wire<6> residual;    ///< EZ(Z)
    wire<17> wide_residual, wide_fine, factor;
    wire<27> addend, dsp_result, product;
    wire<9> wide_quotient, bias, underflow_limit, computed_exponent;
    wire<> held_sign;
    wire<> below_one, delayed_below_one, rounding_carry;
    wire<> overflow, quotient_is_127, overflow_usually, low_quotient_nonzero, overflow_despite_shift;
    wire<> delayed_overflow_usually, delayed_overflow_despite_shift, delayed_underflow, underflow;
    wire<> quotient_above_limit, ties_to_even, clocked_zero;
    wire<34> conversion_result;
    wire<10> quotient_address;
    wire<33> magnitude_to_register, magnitude_from_register;
    wire<10> exp_address;
    wire<27> exp_word;
    wire<6> residual_address, residual_word;
    wire<16> fine_to_line, fine_from_line;
    wire<> product_settled;
    wire<26> unrounded;
    wire<2> operand_class, held_class;
    wire<> too_large, too_small;
    wire<> exponent_ones, exponent_zeros, sign_copy;
    wire<17> dsp_residual, dsp_fine, dsp_factor;

    CORVEL_CONCURRENT(take_mantissa, mantissa_field <<= slice<22, 0>(operand));
    CORVEL_CONCURRENT(take_exponent, exponent_field <<= slice<30, 23>(operand));
    CORVEL_CONCURRENT(clear_sign, bit<31>(magnitude) <<= '0');
    CORVEL_CONCURRENT(keep_exponent, slice<30, 23>(magnitude) <<= slice<30, 23>(operand));
    CORVEL_CONCURRENT(keep_mantissa, slice<22, 0>(magnitude) <<= slice<22, 0>(operand));
    CORVEL_CONCURRENT(drop_sign, via<drive::transport>(fixed_magnitude) <<= slice<32, 0>(fixed_operand));
    CORVEL_CONCURRENT(cut_index, via<drive::transport>(table_index) <<= slice<32, 23>(fixed_magnitude));
    CORVEL_SEQUENTIAL(no_register, drives(), on()) { vakt_calloca(0); }
    CORVEL_CONCURRENT(place_multiple, via<drive::range>(held_multiple) <<= log_multiple);
    CORVEL_CONCURRENT(place_magnitude, slice<32, 0>(reduction_operand) <<= held_magnitude);
    CORVEL_CONCURRENT(cut_reduced, reduced_argument <<= slice<25, 0>(reduction_result));
    CORVEL_CONCURRENT(cut_coarse, via<drive::transport>(coarse_argument) <<= slice<25, 16>(reduced_argument));
    CORVEL_CONCURRENT(cut_fine, via<drive::transport>(fine_argument) <<= slice<15, 0>(reduced_argument));
    CORVEL_CONCURRENT(cut_factor, via<drive::transport>(factor) <<= slice<26, 10>(coarse_exp));
    CORVEL_CONCURRENT(cut_fine_leading_bits,
                      via<drive::transport>(fine_leading_bits) <<= slice<15, 10>(fine_argument));
    CORVEL_CONCURRENT(place_residual, via<drive::transport>(slice<5, 0>(wide_residual)) <<= residual);
    CORVEL_CONCURRENT(place_fine, via<drive::transport>(slice<15, 0>(wide_fine)) <<= delayed_fine);
    CORVEL_CONCURRENT(place_addend, via<drive::range>(addend) <<= coarse_exp);
    CORVEL_CONCURRENT(take_product, product <<= dsp_result);
    CORVEL_SEQUENTIAL(clock_zero, drives(clocked_zero), on(clock)) { self.assign(clocked_zero, '0'); }
    CORVEL_SEQUENTIAL(check_generics, drives(), on()) { self.wait_forever(); }
    CORVEL_CONCURRENT(test_below_one, below_one <<= ~bit<26>(product));

    CORVEL_CONCURRENT(place_quotient, slice<7, 0>(wide_quotient) <<= held_quotient);
    CORVEL_CONCURRENT(choose_bias, bias <<= of(biased<127>, cx, delayed_below_one, rounding_carry));
    CORVEL_CONCURRENT(join_overflows, overflow <<= delayed_overflow_usually | delayed_overflow_despite_shift);
    // The exponent overflows from n = 128 on: at n = 127 too after a carry, and only from 129 on when the
    // result lies below 1.
    CORVEL_CONCURRENT(test_overflow,
                      overflow_usually <<=
                      when(exponent_sign == '1', '0',
                           bit<7>(held_quotient) == '1' && !(delayed_below_one == '1' && rounding_carry == '0'),
                           '1', delayed_below_one == '0' && rounding_carry == '1', quotient_is_127, '0'));
    CORVEL_CONCURRENT(test_late_overflow,
                      overflow_despite_shift <<=
                      when(exponent_sign == '1', '0',
                           bit<7>(held_quotient) == '1' && delayed_below_one == '1' && rounding_carry == '0',
                           low_quotient_nonzero, '0'));
    CORVEL_CONCURRENT(choose_limit, underflow_limit <<= of(biased<126>, cx, delayed_below_one, rounding_carry));
    CORVEL_CONCURRENT(test_underflow, underflow <<= when(exponent_sign == '0', '0', quotient_above_limit));

    // The copies at the units' ports, which their routines wake as soon as the copies have first run.
    CORVEL_CONCURRENT(from_conversion, via<drive::whole_ready>(fixed_operand) <<= conversion_result);
    CORVEL_CONCURRENT(to_quotient_unit, via<drive::whole_ready>(quotient_address) <<= table_index);
    CORVEL_CONCURRENT(to_register, via<drive::whole_ready>(magnitude_to_register) <<= fixed_magnitude);
    CORVEL_CONCURRENT(from_register, via<drive::whole_ready>(held_magnitude) <<= magnitude_from_register);
    CORVEL_CONCURRENT(to_exp_table, via<drive::whole_ready>(exp_address) <<= coarse_argument);
    CORVEL_CONCURRENT(from_exp_table, via<drive::whole_ready>(coarse_exp) <<= exp_word);
    CORVEL_CONCURRENT(to_residual_table, via<drive::whole_ready>(residual_address) <<= fine_leading_bits);
    CORVEL_CONCURRENT(from_residual_table, via<drive::whole_ready>(residual) <<= residual_word);
    CORVEL_CONCURRENT(to_line, via<drive::whole_ready>(fine_to_line) <<= fine_argument);
    CORVEL_CONCURRENT(from_line, via<drive::whole_ready>(delayed_fine) <<= fine_from_line);
    /// Falls for one delta cycle after each change of the product, and rises again 500 ns later.
    CORVEL_SEQUENTIAL(watch_product, drives(product_settled), on(product)) {
        if (self.resume()) {
            self.assign(via<drive::transport>(product_settled), '0');
            self.assign(via<drive::transport, 500'000>(product_settled), '1');
        }
        self.wait_on_signals();
    }
    CORVEL_CONCURRENT(to_rounding, via<drive::whole_ready>(unrounded) <<= slice<26, 1>(product));
    CORVEL_CONCURRENT(round_ties_to_even, ties_to_even <<= '1');
    unused<124> before_operands; ///< room that the image keeps there
    CORVEL_CONCURRENT(residual_to_dsp, via<drive::whole_ready>(dsp_residual) <<= wide_residual);
    CORVEL_CONCURRENT(fine_to_dsp, via<drive::whole_ready>(dsp_fine) <<= wide_fine);
    CORVEL_CONCURRENT(factor_to_dsp, via<drive::whole_ready>(dsp_factor) <<= factor);
};

/// Where the unit lies in the image, so that the routines of its signals find its processes.
inline constexpr image_offset core_top_block = 358448 - offsetof(core_top, cut_index);
#define CORVEL_CORE_TOP(process) (core_top_block + offsetof(core_top, process))
static_assert(CORVEL_CORE_TOP(cut_fine_leading_bits) == 359360 && CORVEL_CORE_TOP(test_below_one) == 360108 &&
              CORVEL_CORE_TOP(choose_bias) == 360312 && CORVEL_CORE_TOP(join_overflows) == 360420 &&
              CORVEL_CORE_TOP(test_overflow) == 360520 && CORVEL_CORE_TOP(test_late_overflow) == 360620 &&
              CORVEL_CORE_TOP(choose_limit) == 360720 && CORVEL_CORE_TOP(test_underflow) == 360828 &&
              CORVEL_CORE_TOP(from_conversion) == 360928 && CORVEL_CORE_TOP(to_quotient_unit) == 361060 &&
              CORVEL_CORE_TOP(to_register) == 361168 && CORVEL_CORE_TOP(from_register) == 361300 &&
              CORVEL_CORE_TOP(to_exp_table) == 361432 && CORVEL_CORE_TOP(from_exp_table) == 361540 &&
              CORVEL_CORE_TOP(to_residual_table) == 361664 && CORVEL_CORE_TOP(from_residual_table) == 361768 &&
              CORVEL_CORE_TOP(to_line) == 361872 && CORVEL_CORE_TOP(from_line) == 361984 &&
              CORVEL_CORE_TOP(watch_product) == 362096 && CORVEL_CORE_TOP(to_rounding) == 362196 &&
              CORVEL_CORE_TOP(residual_to_dsp) == 362544 && CORVEL_CORE_TOP(fine_to_dsp) == 362660 &&
              CORVEL_CORE_TOP(factor_to_dsp) == 362776);

} // namespace corvel
