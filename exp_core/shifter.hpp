// The right shift that aligns a significand as a fixed-point number (24 bits placed at the top of 34, and
// shifted by a 6-bit amount in three stages of two amount bits each), and the test of the bits it drops.
#pragma once

#include "corvel/native.hpp"
#include "corvel/process.hpp"
#include "fp_operator/common.hpp"

namespace corvel {

struct right_shifter : instance_block {
    using word = logic_vector<34>;
    /// The first entries of a register placement.
    using leading_registers = std::array<fp::boolean, 4>;

    struct constants {
        static constexpr image_offset offset = 1107981;
        /// Where the registers of a single stage go, with and without spreading them.
        leading_registers single_stage_spread{}, single_stage{};
    };

    /// By `weight` times the digit; a digit that is not a number passes the value on.
    static word shifted(context& cx, const word& value, vector_ref digit, integer weight) {
        using namespace std_logic_arith;
        const integer steps = conv_integer(cx, digit);
        return steps >= 1 && steps <= 3 ? unsigned_shr(cx, value, conv_unsigned<6>(cx, steps * weight)) : value;
    }

    in<24> d;
    in<6> amount;
    out<34> q;
    wire<34> padded;
    wire_of<fixed_array<word, to(0, 3)>> stages;
    wire<6> amount_copy;
    wire<2> digits[3];        ///< the highest first
    out<34> stage_outputs[3]; ///< their actuals are elements 1 to 3 of `stages`

    CORVEL_CONCURRENT(pad, padded <<= concat(d, logic_vector<10>::all('0')));
    CORVEL_CONCURRENT(enter, element<0>(stages) <<= padded);
    CORVEL_SEQUENTIAL(no_register, drives(), on()) { vakt_calloca(0); }
    CORVEL_CONCURRENT(copy_amount, via<drive::range>(amount_copy) <<= amount);
    CORVEL_CONCURRENT_EACH(take_digit, 3, digits[I] <<= slice<5 - 2 * I, 4 - 2 * I>(amount_copy));
    CORVEL_CONCURRENT_EACH(shift, 3,
                           stage_outputs[I] <<= of(shifted, cx, element<I>(stages), digits[I], 16 >> 2 * I));
    CORVEL_CONCURRENT(show, q <<= element<3>(stages));
};

/// Whether the bits that a right shift of the significand by `amount` (below 28) drops are all zero. Each
/// 4-bit group says whether its lowest bits by the amount's last digit are zero; cells outside the unit pass
/// on the runs of zero groups and hand the words back gathered, where the next digit chooses among them.
struct sticky_unit : instance_block {
    struct constants {
        static constexpr image_offset offset = 1107818;

        right_shifter::leading_registers single_stage[3]{};
        // Where no group is tested, nothing is dropped.
        logic_vector<10> groups_zero_fill = logic_vector<10>::all('1'), first_fill = logic_vector<10>::all('1');
        logic_vector<14> second_fill = logic_vector<14>::all('1');
        logic_vector<15> third_fill = logic_vector<15>::all('1');
    };

    /// The lowest `digit` bits of the group are zero.
    static logic low_bits_zero(context& cx, vector_ref digit, const logic_vector<4>& group) {
        switch (std_logic_arith::conv_integer(cx, digit)) {
        case 1: return ~bit<0>(group);
        case 2: return ~(bit<0>(group) | bit<1>(group));
        case 3: return ~((bit<0>(group) | bit<1>(group)) | bit<2>(group));
        default: return '1';
        }
    }
    /// A group whose low bits are zero, above groups that are all zero, by the digit: below 16 bits or from 16.
    /// The digit is bits 3 downto 2 of the amount, and is passed under those indices.
    template <bool FromSixteen>
    static logic groups_clear(context& cx, const logic_vector<2>& digit, const logic_vector<64>& gathered,
                              const logic_vector<17>& groups_zero) {
        static constexpr std::pair<int, int> by_digit[2][4] = {{{31, 16}, {30, 15}, {29, 14}, {28, 13}},
                                                               {{27, 12}, {26, 11}, {25, 10}, {24, 9}}};
        const integer d = std_logic_arith::conv_integer(cx, vector_ref{digit.elements.data(), downto(3, 2)});
        const auto [group, below] = by_digit[FromSixteen][d >= 1 && d <= 3 ? d : 0];
        return gathered.elements[std::size_t(group)] & groups_zero.elements[std::size_t(below)];
    }

    in<23> mantissa;
    in<5> amount;
    out<> exact;
    wire<24> wide_mantissa;
    wire<64> gathered;    ///< positions 16 to 63 are `words` come back
    wire<48> tests;       ///< the three words, and their constant fields
    wire<17> groups_zero; ///< position 15 - k: groups 0 to k are all zero
    wire<6> wide_amount;
    in<6> digits; ///< the extended amount
    out<16> words[3];

    CORVEL_CONCURRENT(extend_mantissa, wide_mantissa <<= std_logic_arith::ext<24>(cx, mantissa));
    CORVEL_CONCURRENT(extend_amount, wide_amount <<= std_logic_arith::ext<6>(cx, amount));
    CORVEL_CONCURRENT(fill_groups_zero,
                      positions<0, 9>(groups_zero) <<= cx.constants<constants>().groups_zero_fill);
    CORVEL_CONCURRENT(seed_groups_zero, position<16>(groups_zero) <<= '1');
    CORVEL_CONCURRENT(fill_first_word, positions<0, 9>(tests) <<= cx.constants<constants>().first_fill);
    CORVEL_CONCURRENT_EACH(test_group, 6,
                           position<15 - I>(tests) <<=
                           of(low_bits_zero, cx, positions<4, 5>(digits), slice<4 * I + 3, 4 * I>(wide_mantissa)));
    CORVEL_CONCURRENT(copy_first_word, via<drive::whole_ready>(words[0]) <<= positions<0, 15>(tests));
    CORVEL_CONCURRENT(fill_second_word, positions<16, 29>(tests) <<= cx.constants<constants>().second_fill);
    CORVEL_CONCURRENT(test_below_sixteen,
                      position<31>(tests) <<=
                      of(groups_clear<false>, cx, positions<2, 3>(digits), gathered, groups_zero));
    CORVEL_CONCURRENT(test_from_sixteen, position<30>(tests) <<= of(groups_clear<true>, cx, positions<2, 3>(digits),
                                                                    gathered, groups_zero));
    CORVEL_CONCURRENT(copy_second_word, via<drive::whole_ready>(words[1]) <<= positions<16, 31>(tests));
    CORVEL_CONCURRENT(fill_third_word, positions<32, 46>(tests) <<= cx.constants<constants>().third_fill);
    CORVEL_CONCURRENT(copy_third_word, via<drive::whole_ready>(words[2]) <<= positions<32, 47>(tests));
    CORVEL_CONCURRENT(show, exact <<= position<63>(gathered));
};
static_assert(sticky_unit::constants::offset + offsetof(sticky_unit::constants, groups_zero_fill) == 1107830 &&
              sticky_unit::constants::offset + offsetof(sticky_unit::constants, third_fill) == 1107864);

} // namespace corvel
