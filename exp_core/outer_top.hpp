// The root of Talvane: the channels, the reset and the enables around the datapath. The exponential has one
// operand and never holds a result back, so the other three input channels are always ready and never read.
#pragma once

#include "corvel/process.hpp"
#include "fp_operator/encoding.hpp"
#include "fp_operator/interface.hpp"

namespace corvel {

// Directions are as seen from this unit: it reads valid and the payload and drives ready.
template <int Width> struct input_channel {
    in<> valid;
    out<> ready;
    in<Width> data;
    in<1> sideband;
    in<> marker;
};

// The mirror image of input_channel: here the unit drives valid and the payload and reads ready.
struct output_channel {
    out<> valid;
    in<> ready;
    out<32> data;
    out<1> sideband;
    out<> marker;
};

// What a channel carries apart from its handshake, so that it can be copied inside the unit while
// valid and ready take their own paths.
template <int Width> struct payload {
    wire<Width> data;
    wire<1> sideband;
    wire<> marker;
};

/// What stands in for a channel that this operation does not use.
template <int Width> struct unused_channel {
    // Starts at '1' so that an unused channel does not hold back join_valids, which needs all the
    // valids at once.
    wire<> valid{'1'};
    payload<Width> idle, copy;
};

// An operand passes from a.data through a_copy to operand, and its valid through a_valid and
// all_valid to input_valid. On the way out, core_result and the flags are packed into result_bus,
// copied, split into result_copy and shown at the result port.
struct outer_top : instance_block {
    // The order and sizes of these members matter, as they must match the image: the two samples
    // take 3 bytes each, which puts the text at 1140137 + 6 = 1140143, and its 74 characters put
    // condition at 1140217.
    struct constants {
        static constexpr image_offset offset = 1140137;

        /// Reset samples of three edges, oldest first: a level that lasted a single cycle.
        logic_vector<3> short_release = "010", short_reset = "101";
        text<74> short_level{"reset_n kept a level for one clock cycle alone; each must last two cycles."};
        fp::operation_field condition = "000";
    };

    // Starts from cleared flags and sets a single one, so the encoder sees exactly one operation
    // selected.
    static fp::operation_field exponential(context& cx) {
        fp::operation_flags selected{};
        selected.exponential = fp::flag{1};
        return fp::encode_operation(cx, selected);
    }

    // The enable and the active-low reset default to '1', so a unit with both left open runs and
    // is not in reset.
    in<> clock, clock_enable{'1'}, reset_n{'1'};
    input_channel<32> a, b, c;
    input_channel<8> operation;
    output_channel result;

    wire<> enable_copy, a_valid;
    wire<32> a_data;
    payload<32> a_copy;
    unused_channel<32> unused_operands[2]; ///< b and c
    unused_channel<8> unused_operation;
    wire<> a_ready;
    /// Their routines alternate: source 1's is 61, flag 1's 62, source 2's 63, and so on.
    wire<> flag_sources[6], flags[6];
    wire<32> datapath_result, core_result;
    wire<6> operation_code;
    wire<> input_valid, clear;
    wire<32> operand, unused_operand_data[2];
    wire<6> operation_data;
    wire<> core_enable, channel_enable, unused_enable_input;
    // Has no bits, yet pack passes it on, since pack_result takes an upper field for any format.
    wire<0> upper_field;
    wire<32> result_bus, result_bus_copy;
    wire<> all_valid, output_valid, one, result_valid, result_valid_copy;
    payload<32> result_copy;
    // Starts as if reset had long been released. Starting from zeros, a '1' followed by a '0'
    // would give "010" and a false warning about a short release.
    wire<3> reset_history{"111"};

    CORVEL_CONCURRENT(copy_enable, enable_copy <<= clock_enable);
    // Turns the active-low reset_n into an active-high clear at the rising edge, so a pulse of
    // reset_n that falls between two edges has no effect.
    CORVEL_SEQUENTIAL(register_clear, drives(clear), on(clock)) {
        if (rising_edge(clock)) self.assign(clear, ~reset_n);
    }
    // Shifts reset_n in at the right, so the history reads oldest to newest from left to right.
    // Samples 1, 0, 1 make it "101" after the third edge, and the warning comes at the fourth. A
    // reset of two cycles passes through "110", "100" and "001", which match neither pattern. The
    // process reports and does not alter the reset.
    CORVEL_SEQUENTIAL(watch_reset, drives(reset_history), on(clock)) {
        if (!rising_edge(clock)) return;
        self.assign(reset_history, concat(slice<1, 0>(reset_history), reset_n));
        // The new sample shows only at the next edge.
        const auto& own = cx.constants<constants>();
        if (reset_history.value() == own.short_release || reset_history.value() == own.short_reset)
            cx.report(severity::warning, own.short_level.view());
    }
    CORVEL_CONCURRENT(copy_a_valid, a_valid <<= a.valid);
    CORVEL_CONCURRENT(keep_a_data, a_data <<= a.data);
    // The sensitivity list names the four signals that the call reads. The two enables are lent to
    // drive_enables, which assigns them on behalf of this process, so both must also stand in the
    // list of drives.
    CORVEL_SEQUENTIAL(enable, drives(core_enable, channel_enable),
                      on(enable_copy, unused_enable_input, result.ready, result_valid)) {
        self.resume();
        fp::drive_enables(cx, fp::handshake::free_running, 2, reading(enable_copy), reading(unused_enable_input),
                          reading(result.ready), reading(result_valid), self.lend<out_signal>(core_enable),
                          self.lend<out_signal>(channel_enable));
        self.wait_on_signals();
    }
    CORVEL_CONCURRENT(copy_a_data, a_copy.data <<= a.data);
    CORVEL_CONCURRENT(copy_a_sideband, a_copy.sideband <<= a.sideband);
    CORVEL_CONCURRENT(copy_a_marker, a_copy.marker <<= a.marker);
    CORVEL_CONCURRENT_EACH(copy_unused_data, 2, unused_operands[I].copy.data <<= unused_operands[I].idle.data);
    CORVEL_CONCURRENT_EACH(copy_unused_sideband, 2,
                           unused_operands[I].copy.sideband <<= unused_operands[I].idle.sideband);
    CORVEL_CONCURRENT_EACH(copy_unused_marker, 2,
                           unused_operands[I].copy.marker <<= unused_operands[I].idle.marker);
    CORVEL_CONCURRENT(copy_operation_data, unused_operation.copy.data <<= unused_operation.idle.data);
    CORVEL_CONCURRENT(copy_operation_sideband, unused_operation.copy.sideband <<= unused_operation.idle.sideband);
    CORVEL_CONCURRENT(copy_operation_marker, unused_operation.copy.marker <<= unused_operation.idle.marker);

    // The unused channels hold their valid at '1' and set_one drives one to '1', so the result
    // follows a_valid: an operand on a is accepted without waiting for b, c or operation.
    CORVEL_CONCURRENT(join_valids,
                      all_valid <<= (((one & a_valid) & unused_operands[0].valid) & unused_operands[1].valid) &
                                    unused_operation.valid);
    // Reaches the port in steps, from one to a_ready and then to a.ready in show_a_ready, whereas
    // the other three channels are set to '1' directly.
    CORVEL_CONCURRENT(accept_a, a_ready <<= one);
    CORVEL_CONCURRENT(accept_b, b.ready <<= '1');
    CORVEL_CONCURRENT(accept_c, c.ready <<= '1');
    CORVEL_CONCURRENT(accept_operation, operation.ready <<= '1');
    CORVEL_CONCURRENT(pass_valid, input_valid <<= all_valid);
    CORVEL_CONCURRENT(set_one, one <<= '1');
    CORVEL_CONCURRENT(pass_operand, operand <<= a_copy.data);
    CORVEL_CONCURRENT_EACH(pass_unused_operand, 2, unused_operand_data[I] <<= unused_operands[I].copy.data);
    // The operation channel is eight bits wide but the code has six, so the upper two bits are
    // dropped.
    CORVEL_CONCURRENT(pass_operation, operation_data <<= slice<5, 0>(unused_operation.copy.data));
    // The valid also feeds the enable process, so it is taken here once and copied again before it
    // reaches the port.
    CORVEL_CONCURRENT(take_valid, result_valid <<= output_valid);
    // Drives the lower three bits of the code, and encode_condition the upper three. The slices do
    // not overlap, so each bit has a single driver.
    CORVEL_CONCURRENT(encode_operation, slice<2, 0>(operation_code) <<= of(exponential, cx));
    CORVEL_CONCURRENT(encode_condition, slice<5, 3>(operation_code) <<= cx.constants<constants>().condition);

    CORVEL_CONCURRENT(clear_third_flag, flag_sources[2] <<= '0');
    // Each signal handed to pack_result as an input is in the sensitivity list; leaving one out
    // would keep result_bus stale after that signal changed.
    CORVEL_SEQUENTIAL(pack, drives(result_bus),
                      on(core_result, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], upper_field)) {
        self.resume();
        fp::pack_result(cx, {32, 0, 0, 32, {}}, reading(core_result),
                        {reading(flags[0]), reading(flags[1]), reading(flags[2]), reading(flags[3]),
                         reading(flags[4]), reading(flags[5])},
                        reading(upper_field), self.lend<out_signal>(result_bus));
        self.wait_on_signals();
    }
    CORVEL_CONCURRENT(copy_bus, result_bus_copy <<= result_bus);
    CORVEL_CONCURRENT(copy_valid, result_valid_copy <<= result_valid);
    // Undoes the packing: one change of the bus renews data, sideband and marker together, through
    // the three drivers lent to split_result.
    CORVEL_SEQUENTIAL(split, drives(result_copy.data, result_copy.sideband, result_copy.marker),
                      on(result_bus_copy)) {
        self.resume();
        fp::split_result(cx, {0, fp::comparison::from_channel, 32, {}, 0}, reading(result_bus_copy),
                         self.lend<out_signal>(result_copy.data), self.lend<out_signal>(result_copy.sideband),
                         self.lend<out_signal>(result_copy.marker));
        self.wait_on_signals();
    }
    CORVEL_CONCURRENT(show_valid, result.valid <<= result_valid_copy);
    CORVEL_CONCURRENT(show_data, result.data <<= result_copy.data);
    CORVEL_CONCURRENT(show_sideband, result.sideband <<= result_copy.sideband);
    CORVEL_CONCURRENT(show_marker, result.marker <<= result_copy.marker);
    CORVEL_CONCURRENT(show_a_ready, a.ready <<= a_ready);

private:
    // Wraps a port or wire in the parameter type that the fp procedures take for their inputs;
    // outputs go through self.lend instead.
    static in_signal reading(const auto& signal) { return as_parameter<in_signal>(signal); }
};
static_assert(outer_top::constants::offset + offsetof(outer_top::constants, short_level) == 1140143 &&
              outer_top::constants::offset + offsetof(outer_top::constants, condition) == 1140217);

/// The root instance comes first among the instances.
inline constexpr image_offset outer_top_block = 334080;
// Gives the place of a process in the image as the block's start plus the member's offset.
// Inserting, removing or resizing a member of outer_top therefore shifts the result for the
// members after it.
#define CORVEL_OUTER_TOP(process) (outer_top_block + offsetof(outer_top, process))

} // namespace corvel
