// Carry chains: a row of `carry_select` slices, and the units that feed one. A chain's own processes only
// put its carry in at the bottom and hand the slices' carries out; the slices are cells of their own.
#pragma once

#include "corvel/native.hpp"
#include "exp_core/cells.hpp"
#include "fp_operator/vector_helpers.hpp"

namespace corvel {

/// A unit that schedules its vectors as ranges schedules its single bits as elements.
constexpr drive for_bit(drive vectors) { return vectors == drive::range ? drive::element : vectors; }

/// Slice j reads carry j with its own select and data bits, and drives carry j + 1.
template <int Slices> struct chain_ports : instance_block {
    static constexpr int slices = Slices;

    in<> carry_in;
    in<Slices> select, data;
    out<Slices> carries_out;
    out<> final_carry;
    wire<Slices + 1> carries;
};

/// `Twin` tells apart two chains of one length that each have code of their own.
template <int Slices, drive How = drive::whole, int Twin = 0> struct carry_chain : chain_ports<Slices> {
    using base = chain_ports<Slices>;
    using base::carry_in, base::carries_out, base::final_carry, base::carries, base::I;

    wire<Slices> copies;

    CORVEL_CONCURRENT(seed, bit<0>(carries) <<= carry_in);
    CORVEL_CONCURRENT_EACH(copy, Slices, bit<I>(copies) <<= bit<I + 1>(carries));
    CORVEL_CONCURRENT(show_all, via<How>(carries_out) <<= copies);
    CORVEL_CONCURRENT(show_final, via<for_bit(How)>(final_carry) <<= bit<Slices - 1>(copies));
};

/// The chain whose slices hand their carries on together, by way of a delay line and a flip-flop.
struct block_chain : chain_ports<4> {
    wire<4> slice_carries;

    CORVEL_CONCURRENT(seed, bit<0>(carries) <<= carry_in);
    CORVEL_CONCURRENT(show_all, via<drive::range>(carries_out) <<= slice_carries);
    CORVEL_CONCURRENT(show_final, via<drive::element>(final_carry) <<= bit<3>(slice_carries));
};

using pair_chain = carry_chain<2, drive::range>;
using low_rounding_chain = carry_chain<12>;
using high_rounding_chain = carry_chain<12, drive::whole, 1>;

/// Compares two unsigned numbers two bits at a time. The chain's slice for a digit passes the verdict of the
/// digits below where they are equal, and else says whether the first is greater.
template <int Width, drive Extend, drive Result, class Chain> struct magnitude_comparator : instance_block {
    using chain = Chain;
    static constexpr int digits = Chain::slices;

    in<Width> a, b;
    out<> result;
    wire<2 * digits> wide_a, wide_b;
    wire<digits + 1> carry_seed;
    wire<digits> equal, greater, carries;

    CORVEL_CONCURRENT(extend_a, via<Extend>(wide_a) <<= std_logic_arith::ext<2 * digits>(cx, a));
    CORVEL_CONCURRENT(extend_b, via<Extend>(wide_b) <<= std_logic_arith::ext<2 * digits>(cx, b));
    CORVEL_CONCURRENT(seed, bit<0>(carry_seed) <<= '0');
    CORVEL_CONCURRENT_EACH(test_equal, digits,
                           bit<I>(equal) <<=
                           as_logic(slice<2 * I + 1, 2 * I>(wide_a) == slice<2 * I + 1, 2 * I>(wide_b)));
    CORVEL_CONCURRENT_EACH(test_greater, digits,
                           bit<I>(greater) <<=
                           as_logic(slice<2 * I + 1, 2 * I>(wide_a) > slice<2 * I + 1, 2 * I>(wide_b)));
    CORVEL_CONCURRENT(show, via<Result>(result) <<= bit<digits - 1>(carries));
};

using exponent_comparator = magnitude_comparator<8, drive::range, drive::element, block_chain>;
using wide_exponent_comparator = magnitude_comparator<9, drive::whole, drive::whole, carry_chain<5>>;

/// Says for each group of `Group` bits of the sign-extended operand whether it is that of `Value`.
template <int Width, int Group, class Chain, std::uint64_t Value, image_offset At>
struct constant_comparator : instance_block {
    using chain = Chain;
    static constexpr int groups = Chain::slices, extended_width = groups * Group;
    using group = logic_vector<Group>;

    struct constants {
        static constexpr image_offset offset = At;
        group of_group[groups]; ///< group 0 first

        constants() {
            for (int g = 0; g < groups; ++g) of_group[g] = group::of_number(Value >> g * Group);
        }
    };

    in<Width> operand;
    wire<extended_width> extended;
    wire<groups> matches;

    template <int G> static auto group_matches(context& cx, const wire<extended_width>& extended) {
        return fp::nor_reduce(cx, slice<G * Group + Group - 1, G * Group>(extended) ^
                                      cx.constants<constants>().of_group[G]);
    }

    CORVEL_CONCURRENT(extend, extended <<= std_logic_arith::sxt<extended_width>(cx, operand));
    CORVEL_CONCURRENT_EACH(match, groups, bit<I>(matches) <<= group_matches<I>(cx, extended));
};

using mantissa_zero_comparator = constant_comparator<23, 6, carry_chain<4>, 0, 1107619>;
using quotient_comparator = constant_comparator<8, 6, pair_chain, 127, 1139411>;
using low_quotient_comparator = constant_comparator<7, 6, pair_chain, 0, 1139423>;

/// Its chain's carries also leave the unit, widened and cut back as the generic code does.
struct group_zero_comparator : constant_comparator<24, 4, carry_chain<6>, 0, 1107794> {
    wire<6> carries;
    out<6> zero_so_far;

    static logic_vector<6> low_bits(context& cx, const logic_vector<6>& bits) {
        return slice<5, 0>(std_logic_arith::ext<24>(cx, bits));
    }

    CORVEL_CONCURRENT(show, via<drive::range>(zero_so_far) <<= of(low_bits, cx, carries));
};

/// Decides from the bits beyond a value's last place whether to round it up, and lays out its chain.
/// With its round-only flag '1', the decision is the round bit: the lowest bit of `low_bits` when `position`
/// says that the value is shifted, and else the one above it.
struct control_gate : instance_block {
    in<3> low_bits;
    in<> rest_zero, round_only;
    /// Bytes 0 and 1 of the tail, each a signal of its own.
    in<> tail_0, tail_1;
    in<2> position;
    out<> carry_out;
    wire<> first_zero, any_set, second_zero, all_clear, low_pick, high_pick, decision;
    wire<3> select, data, carries;

    // The bits at bytes 0, 1 and 2 of `low_bits` are 2, 1 and 0; byte 1 of `position` is its bit 0.
    static logic all_clear_of(logic lowest, logic rest_zero, logic round_only, logic tail_0, logic tail_1,
                              logic shifted) {
        const logic tail_clear = ((rest_zero & ~round_only) & ~tail_1) & ~tail_0;
        return shifted == '1' ? tail_clear : tail_clear & ~lowest;
    }
    static logic decide(logic high, logic clear, logic low) { return (high & ~clear) | ((high & clear) & low); }

    CORVEL_CONCURRENT(make_first_zero, first_zero <<= '0');
    CORVEL_CONCURRENT(find_any_set, any_set <<= ((bit<0>(low_bits) | bit<1>(low_bits)) | ~rest_zero) | round_only);
    CORVEL_CONCURRENT(make_second_zero, second_zero <<= '0');
    CORVEL_CONCURRENT(find_all_clear, all_clear <<= of(all_clear_of, bit<0>(low_bits), rest_zero, round_only,
                                                       tail_0, tail_1, bit<0>(position)));
    CORVEL_CONCURRENT(pick_low, low_pick <<= when(bit<0>(position) == '0', bit<2>(low_bits), bit<1>(low_bits)));
    CORVEL_CONCURRENT(pick_high, high_pick <<=
                                 ~first_zero & when(bit<0>(position) == '1', bit<0>(low_bits), bit<1>(low_bits)));
    CORVEL_CONCURRENT(make_decision, decision <<= of(decide, high_pick, all_clear, low_pick));
    CORVEL_CONCURRENT(select_0, bit<0>(select) <<= any_set);
    CORVEL_CONCURRENT(data_0, bit<0>(data) <<= '0');
    CORVEL_CONCURRENT(select_1, bit<1>(select) <<= second_zero);
    CORVEL_CONCURRENT(data_1, bit<1>(data) <<= '0');
    CORVEL_CONCURRENT(select_2, bit<2>(select) <<= ~decision);
    CORVEL_CONCURRENT(data_2, bit<2>(data) <<= '1');
};

} // namespace corvel
