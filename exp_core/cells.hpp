// The one-bit cells that the core's chains and adders are built from: the two that chains share, and the
// flip-flop and look-up table of the primitive library.
#pragma once

#include "corvel/process.hpp"
#include "runtime/global_signals.hpp"

namespace corvel {

/// One slice of a carry chain: it passes the carry on where `select` is '1', and else starts `data`.
struct carry_select : instance_block {
    out<1> carry_out;
    in<> carry_in, data, select;

    CORVEL_CONCURRENT(choose, bit<0>(carry_out) <<= when(select == '0', data, carry_in));
};

/// The sum bit of a slice: its select, which says that the operands differ, and the carry into it.
struct carry_xor : instance_block {
    out<> sum;
    in<> a, b;

    CORVEL_CONCURRENT(add, via<drive::range>(sum) <<= a ^ b);
};

/// A D flip-flop with clock enable and synchronous reset, loaded with its initial value while the global
/// set/reset is '1'. An undriven enable counts as enabled, and an undriven reset as '0'.
struct flip_flop : instance_block {
    out<> q;
    in<> clock, enable, d, reset;
    wire<> initial_value, clock_inverted, d_inverted, reset_inverted;
    wire<> set_reset;
    unused<sizeof(wire<>)> unread; ///< a signal of the library's model that these processes do not use
    wire<> state;
    unused<56> variables;

    CORVEL_CONCURRENT(copy_set_reset, via<drive::element>(set_reset) <<= to_x01(global_set_reset(cx)));
    CORVEL_CONCURRENT(show, via<drive::range>(q) <<= state);
    CORVEL_SEQUENTIAL(capture, drives(state), on(clock, set_reset)) {
        const auto next = via<drive::inertial, 100>(state);
        if (set_reset == '1') return self.assign(next, initial_value);
        if (!vakt_vhdl_event(&clock, 0, 1) || !has_edge(cx)) return;
        if ((reset == '1' && reset_inverted == '0') || ((reset == '0' || reset == 'Z') && reset_inverted == '1'))
            self.assign(next, '0');
        else if (enable == '1' || enable == 'Z') self.assign(next, d ^ d_inverted);
    }

    /// A rising edge, or a falling one when the clock is inverted.
    bool has_edge(context&) const;
};
static_assert(offsetof(flip_flop, clock) == 0x50 && offsetof(flip_flop, reset_inverted) == 0x1A0 &&
              offsetof(flip_flop, set_reset) == 0x1D0 && offsetof(flip_flop, state) == 0x230);
static_assert(offsetof(flip_flop, copy_set_reset) + 80 == 0x2E8 && offsetof(flip_flop, show) + 80 == 0x34C &&
              offsetof(flip_flop, capture) + 80 == 0x3B0);

/// `d (s)`. An unclean select still gives a value where every entry that it could choose is the same.
logic four_way_multiplexer(context&, const logic_vector<4>& d, const logic_vector<2>& s);

/// A four-input function as its sixteen entries, highest first, and again as four quarters.
struct truth_table {
    logic_vector<16> entries;
    logic_vector<4> quarters[4];

    explicit truth_table(std::uint16_t bits) : entries(logic_vector<16>::of_number(bits)) {
        store_at(quarters, entries);
    }

    /// `inputs` are 3 downto 0.
    logic at(context& cx, const logic_vector<4>& inputs) const {
        // Four clean inputs, the usual case, become their index in one multiplication.
        const auto ones = load<std::uint32_t>(&inputs) ^ 0x02020202u;
        if ((ones & 0xFEFEFEFEu) == 0) [[likely]]
            return entries.elements[15 - (ones * 0x08040201u >> 24)];
        return at_unclean(cx, inputs);
    }

private:
    [[gnu::noinline]] logic at_unclean(context&, const logic_vector<4>& inputs) const;
};

template <std::uint16_t Table, image_offset At> struct look_up_table : instance_block {
    struct constants : truth_table {
        static constexpr image_offset offset = At;
        constants() : truth_table(Table) {}
    };

    out<> y;
    in<> inputs[4];
    unused<64> generics;
    logic_vector<4> input_vector{};
    array_bounds input_bounds = input_vector.bounds;

    CORVEL_SEQUENTIAL(look_up, drives(y), on(inputs[0], inputs[1], inputs[2], inputs[3])) {
        input_vector = concat(inputs[3], inputs[2], inputs[1], inputs[0]);
        self.assign(via<drive::element>(y), cx.constants<constants>().at(cx, input_vector));
    }
};

/// The two tables of an add/sub slice: whether the operands differ, and else what the carry becomes.
using differ_table = look_up_table<0x9696, 0x10E8FD>;
using generate_table = look_up_table<0xAAAA, 0x10E91D>;
static_assert(offsetof(differ_table, input_vector) == 0x150 && offsetof(differ_table, look_up) == 0x164);

} // namespace corvel
