// The floating-point operators' adapter around the DSP slice: it widens the datapath's operands to the
// slice's inputs, passes on only those register controls whose stages the pipeline has, and hands the low
// 43 bits of the slice's result back to the datapath. It talks to the slice through signals alone.
#pragma once

#include "corvel/native.hpp"
#include "corvel/process.hpp"

namespace corvel::fp {

/// `value` resized to `size` elements, `size - 1 downto 0`: with its sign repeated, or with new '0's.
vector_ref extend(context&, vector_ref value, bool is_signed, integer size);

/// An operand widened to a slice input by new '0's at the top.
template <int Width>
inline constexpr lifted zero_extended{[](context& cx, vector_ref operand) {
    logic_vector<Width> wide;
    wide.view().assign(extend(cx, operand, false, Width));
    return wide;
}};

/// How many of the slice's register stages the operator's pipeline uses. None, in this build.
inline constexpr integer slice_stages = 0;

/// A register control of the slice: passed on where the pipeline has that stage, and '0' elsewhere.
auto at_stage(integer stage, const auto& control) { return when(slice_stages >= stage, control, '0'); }

struct dsp_wrapper : instance_block {
    /// The texts of the configuration functions. Nothing calls those while simulating.
    struct constants {
        static constexpr image_offset offset = 0x10E5C2;

        text<7> cascade{"CHAINED"};
        text<6> no_cascade{"DIRECT"};
        text<6> pattern_detect{"DETECT"};
        text<9> no_pattern_detect{"NO_DETECT"};
        text<1> mask_from_addend{"C"};
        text<4> mask_from_generic{"MASK"};
        text<8> multiplier{"MULTIPLY"};
        text<4> no_multiplier{"NONE"};
    };

    unused<0x110> before_control;
    in<> control;
    unused<0xE0> before_enable;
    in<> enable, reset;
    unused<0x60> before_result;
    out<43> result;
    unused<0x80> before_operands;
    in<17> wide_operand, narrow_operand;
    in<43> addend;
    in<17> pre_add_operand;
    unused<0x40> before_signals;

    // What the slice's ports are connected to.
    wire<> gated_status, status;
    wire<30> extended_wide;
    wire<18> extended_narrow;
    wire<48> extended_addend;
    wire<25> extended_pre_add;
    wire<48> slice_result;
    wire<> slice_enables[13], slice_resets[10];
    unused<0x13C> before_processes;

    CORVEL_CONCURRENT(gate_status, gated_status <<= when(slice_stages < 1, status & ~control, status));

    CORVEL_CONCURRENT(extend_wide, extended_wide <<= zero_extended<30>(cx, wide_operand));
    CORVEL_CONCURRENT(extend_narrow, extended_narrow <<= zero_extended<18>(cx, narrow_operand));
    CORVEL_CONCURRENT(extend_addend, extended_addend <<= zero_extended<48>(cx, addend));
    CORVEL_CONCURRENT(extend_pre_add, extended_pre_add <<= zero_extended<25>(cx, pre_add_operand));

    // The clock enables in the order of their processes, which drive the fourth before the third.
    static constexpr int enable_order[] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    static constexpr integer enable_stage[] = {2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1};
    CORVEL_CONCURRENT_EACH(pass_enables, 12, slice_enables[enable_order[I]] <<= at_stage(enable_stage[I], enable));
    CORVEL_CONCURRENT(clear_last_enable, slice_enables[12] <<= '0');

    CORVEL_CONCURRENT(pass_first_reset, slice_resets[0] <<= at_stage(1, reset));
    CORVEL_CONCURRENT(pass_second_reset, slice_resets[1] <<= at_stage(1, reset | (control & slice_enables[9])));
    CORVEL_CONCURRENT_EACH(pass_resets, 7, slice_resets[2 + I] <<= at_stage(1, reset));
    CORVEL_CONCURRENT(clear_last_reset, slice_resets[9] <<= '0');

    CORVEL_CONCURRENT(return_result, result <<= slice<42, 0>(slice_result));
};

static_assert(offsetof(dsp_wrapper, control) == 0x130 && offsetof(dsp_wrapper, enable) == 0x240 &&
              offsetof(dsp_wrapper, reset) == 0x270 && offsetof(dsp_wrapper, result) == 0x300 &&
              offsetof(dsp_wrapper, wide_operand) == 0x3A0 && offsetof(dsp_wrapper, narrow_operand) == 0x3C0 &&
              offsetof(dsp_wrapper, addend) == 0x3E0 && offsetof(dsp_wrapper, pre_add_operand) == 0x400);
static_assert(offsetof(dsp_wrapper, gated_status) == 0x460 && offsetof(dsp_wrapper, status) == 0x490 &&
              offsetof(dsp_wrapper, extended_wide) == 0x4C0 && offsetof(dsp_wrapper, extended_narrow) == 0x4E0 &&
              offsetof(dsp_wrapper, extended_addend) == 0x500 && offsetof(dsp_wrapper, extended_pre_add) == 0x520 &&
              offsetof(dsp_wrapper, slice_result) == 0x540 && offsetof(dsp_wrapper, slice_enables) == 0x560 &&
              offsetof(dsp_wrapper, slice_enables[4]) == 0x620 && offsetof(dsp_wrapper, slice_resets) == 0x7D0);
// Each process record lies 80 bytes before its only buffer.
static_assert(offsetof(dsp_wrapper, gate_status) == 0xB3C - 80 &&
              offsetof(dsp_wrapper, extend_wide) == 0xBA0 - 80 &&
              offsetof(dsp_wrapper, extend_narrow) == 0xC20 - 80 &&
              offsetof(dsp_wrapper, extend_addend) == 0xC94 - 80 &&
              offsetof(dsp_wrapper, extend_pre_add) == 0xD24 - 80 &&
              offsetof(dsp_wrapper, pass_enables) == 0xDA0 - 80 &&
              offsetof(dsp_wrapper, pass_first_reset) == 0xDA0 + 0x64 * 13 - 80 &&
              offsetof(dsp_wrapper, clear_last_reset) == 0xDA0 + 0x64 * 22 - 80 &&
              offsetof(dsp_wrapper, return_result) == 0x169C - 80);

} // namespace corvel::fp
