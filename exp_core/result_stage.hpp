// Assembles the result, or puts a special value in its place where the operand's class or a range check asks
// for one.
#pragma once

#include "exp_core/classifier.hpp"

namespace corvel {

/// One field of the special results: those of the operand classes, then those of the flags.
template <int Shift, int Width> struct special_fields {
    using field = logic_vector<Width>;
    // Shifting brings the field down to bit 0: infinity's exponent is 0x7F800000 >> 23 = 255, and
    // that of one is 127. The mantissa is not shifted, so it relies on `of_number` keeping the low
    // `Width` bits: NaN's is 0x400000.
    static constexpr field of(std::uint32_t number) { return field::of_number(number >> Shift); }
    static constexpr std::uint32_t nan = 0x7FC00000, one = 0x3F800000, infinity = 0x7F800000, zero = 0;

    struct by_class {
        class_code code;
        field value;
    };
    /// The third applies to a negative operand only.
    by_class of_class[4] = {{operand_class::nan, of(nan)},
                            {operand_class::zero, of(one)},
                            {operand_class::infinity, of(zero)},
                            {operand_class::infinity, of(infinity)}};
    // Used only when no operand class applies; `field` tests them in this order.
    field too_large_negative = of(zero), too_large = of(infinity), too_small = of(one), overflow = of(infinity),
          underflow = of(zero);
};

// Chooses sign, exponent and mantissa in separate processes, then joins them. The exponent and the
// mantissa go through the same `field`, so both always come from the same special case.
struct result_stage : instance_block {
    struct constants {
        static constexpr image_offset offset = 1139623;

        // The member order and types fix each constant's place from `offset`; the assertions after
        // the struct check it.
        class_code unsigned_classes[3] = {operand_class::nan, operand_class::zero, operand_class::infinity};
        special_fields<23, 8> exponents;
        special_fields<0, 23> mantissas;
        /// The classes for which the result tells of an overflow and an underflow.
        class_code range_checked = operand_class::ordinary, also_range_checked = operand_class::ordinary;
    };

    in<2> code;
    in<> too_large, too_small, negative, overflow, underflow;
    in<> computed_sign;
    in<8> computed_exponent;
    in<23> computed_mantissa;
    wire<23> mantissa;
    wire<8> exponent;
    wire<> sign;
    out<32> result;
    out<> overflowed, underflowed;

    // The operand's class wins over every flag, and the computed field is returned only when
    // nothing else applies.
    template <class Fields> auto field(const Fields& special, const typename Fields::field& computed) const {
        // Entries 2 and 3 share the infinity code, so their order matters: a negative infinity
        // stops at entry 2 and gives zero, while any other sign skips it and reaches entry 3,
        // infinity.
        for (int k = 0; k < 4; ++k)
            if (code.value() == special.of_class[k].code && (k != 2 || negative == '1'))
                return special.of_class[k].value;
        // This test must precede the next one, which would otherwise turn a large negative
        // operand's zero into infinity.
        if (too_large == '1' && negative == '1') return special.too_large_negative;
        if (too_large == '1') return special.too_large;
        if (too_small == '1') return special.too_small;
        if (overflow == '1') return special.overflow;
        return underflow == '1' ? special.underflow : computed;
    }
    // Tells whether the sign is forced to '0'. It does not read `overflow`, which is why
    // `choose_sign` is not sensitive to that input.
    bool is_unsigned(context& cx) const {
        return std::ranges::count(cx.constants<constants>().unsigned_classes, code.value()) > 0 ||
               (too_large == '1' && (negative == '0' || negative == '1')) || too_small == '1' || underflow == '1';
    }

    CORVEL_SEQUENTIAL(choose_sign, drives(sign),
                      on(code, too_large, negative, too_small, underflow, computed_sign)) {
        self.assign(sign, is_unsigned(cx) ? logic('0') : computed_sign.value());
    }
    // The list must name everything that `field` reads, since the process wakes only on these. An
    // input added to `field` belongs here and in `choose_mantissa`.
    CORVEL_SEQUENTIAL(choose_exponent, drives(exponent),
                      on(code, negative, too_large, too_small, overflow, underflow, computed_exponent)) {
        self.assign(exponent, field(cx.constants<constants>().exponents, computed_exponent));
    }
    CORVEL_SEQUENTIAL(choose_mantissa, drives(mantissa),
                      on(code, negative, too_large, too_small, overflow, underflow, computed_mantissa)) {
        self.assign(mantissa, field(cx.constants<constants>().mantissas, computed_mantissa));
    }
    CORVEL_CONCURRENT(assemble, result <<= concat(sign, exponent, mantissa));
    // A range that is too large counts as an overflow for a positive operand and as an underflow
    // for a negative one. `too_small` raises neither flag, as its result is simply one.
    CORVEL_CONCURRENT(flag_overflow, overflowed <<= when(code == cx.constants<constants>().range_checked,
                                                         overflow | (too_large & ~negative), '0'));
    CORVEL_CONCURRENT(flag_underflow, underflowed <<= when(code == cx.constants<constants>().also_range_checked,
                                                           (too_large & negative) | underflow, '0'));
};
// With one byte per element, three 2-byte codes put the exponents at 1139623 + 6. They take 4 * (2
// + 8) + 5 * 8 = 80 bytes, and the mantissas 4 * (2 + 23) + 5 * 23 = 215, which leaves the last
// two codes at 1139924 and 1139926.
static_assert(result_stage::constants::offset + offsetof(result_stage::constants, exponents) == 1139629 &&
              result_stage::constants::offset + offsetof(result_stage::constants, mantissas) == 1139709 &&
              result_stage::constants::offset + offsetof(result_stage::constants, also_range_checked) == 1139926);

} // namespace corvel
