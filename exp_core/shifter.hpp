// The right shift that aligns a significand as a fixed-point number: 24 bits placed at the top of 34, and
// shifted by a 6-bit amount in three stages of two amount bits each.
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

} // namespace corvel
