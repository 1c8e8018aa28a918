// The fields of the result before rounding: 12-bit fields of the product chosen by its leading bit, the
// exponent with its top bit flipped, and the rounded value split into its mantissa and leading bit.
#pragma once

#include "corvel/process.hpp"
#include "fp_operator/common.hpp"

namespace corvel {

// The processes form short chains: the exponent is cut into two candidates, one is selected, and
// its top bit is then flipped. The product field and the rounded value pass through separate
// processes.
struct result_alignment : instance_block {
    struct constants {
        static constexpr image_offset offset = 1139062;

        text<54> about{"This core computes exp(x) of a single-precision float."};
        text<30> timing{"Results leave one clock later."};
        text<42> rounding{"The result is rounded half up, to nearest."};
        text<46> range{"Overflow goes to +infinity; underflow to +0.0."};
        text<54> specials{"A NaN gives a quiet NaN; infinities give their limits."};
        logic_vector<11> exponent_mask = logic_vector<11>::all('0');
    };

    using field = logic_vector<12>;

    in<> low_flag, high_flag, passed_flag;
    out<2> flags;
    out<> passed_flag_copy;
    in<14> wide_field;
    in<2> field_select, exponent_select;
    in<14> exponent_source;
    in<> exponent_top;
    in<24> normalised;
    wire<12> aligned_field, selected_exponent, constant_field;
    wire<12> combined_exponent;
    wire<12> exponent_candidates[2];
    out<23> mantissa;
    out<> leading_bit;

    // With nothing to wake it and an endless wait at its end, this process reports its note once.
    // Character 13, a carriage return, goes before each text.
    CORVEL_SEQUENTIAL(describe, drives(), on()) {
        const auto& texts = cx.constants<constants>();
        constexpr char line = 13;
        cx.report(severity::note, line, texts.about, line, texts.timing, line, texts.rounding, line, texts.range,
                  line, texts.specials);
        self.wait_forever();
    }
    // The high flag becomes bit 1 and the low flag bit 0.
    CORVEL_CONCURRENT(pair_flags, flags <<= concat(high_flag, low_flag));
    CORVEL_CONCURRENT(copy_flag, passed_flag_copy <<= passed_flag);
    // Position 1 of a select vector is its bit 0; position 0 of a field is its highest bit.
    CORVEL_CONCURRENT(align, aligned_field <<=
                             when(bit<0>(field_select) == '0', slice<13, 2>(wide_field), slice<12, 1>(wide_field)));
    // One top bit and eleven source bits fill the 12-bit candidate. The other candidate takes its
    // window one place lower, bits 12 to 2, under the same top bit.
    CORVEL_CONCURRENT(take_high_exponent,
                      exponent_candidates[0] <<= concat(exponent_top, slice<13, 3>(exponent_source)));
    CORVEL_CONCURRENT(take_low_exponent,
                      exponent_candidates[1] <<= concat(exponent_top, slice<12, 2>(exponent_source)));
    CORVEL_CONCURRENT(select_exponent, selected_exponent <<= when(bit<0>(exponent_select) == '0',
                                                                  exponent_candidates[0], exponent_candidates[1]));
    // The mask's eleven zeros leave a constant with bit 11 alone set, so the xor flips that bit
    // and keeps the others: 0x7FE becomes 0xFFE.
    CORVEL_CONCURRENT(make_constant, constant_field <<= concat('1', cx.constants<constants>().exponent_mask));
    CORVEL_CONCURRENT(combine_exponent, combined_exponent <<= constant_field ^ selected_exponent);
    // The output is the inverse of bit 23: a normalised value of 0x800000 gives '0' here and a
    // mantissa of zero.
    CORVEL_CONCURRENT(split_leading_bit, leading_bit <<= ~bit<23>(normalised));
    CORVEL_CONCURRENT(split_mantissa, mantissa <<= slice<22, 0>(normalised));
};
// The four texts before `specials` take 54 + 30 + 42 + 46 = 172 bytes, and 1139062 + 172 is
// 1139234. Its own 54 bytes then put the mask at 1139288, so a text of another length moves what
// follows it.
static_assert(result_alignment::constants::offset + offsetof(result_alignment::constants, specials) == 1139234 &&
              result_alignment::constants::offset + offsetof(result_alignment::constants, exponent_mask) ==
                  1139288);

} // namespace corvel
