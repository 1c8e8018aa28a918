// The DSP slice primitive: a 25 x 18 signed multiplier behind an optional pre-adder, three operand
// multiplexers and a 48-bit adder/logic unit that can also be two or four narrower adders, a pattern
// detector, a check of its modes, and pipeline registers that the wrapper of this design never loads.
// Every input passes a buffer first, and every output leaves 100 time units after the value settles.
#pragma once

#include "corvel/native.hpp"
#include "corvel/process.hpp"
#include "dsp_slice/constants.hpp"
#include "runtime/global_signals.hpp"

namespace corvel {

/// An input buffer, whose inertial assignment absorbs a glitch that ends in the same time step.
template <class Copy, class Port> auto buffered(const Copy& copy, const Port& port) {
    return via<drive::inertial>(copy) <<= port;
}

/// A segment of the adder: '0', its bits of the carry vector from `CarryHigh` down to `Low` and the carry
/// into the segment, plus '0' and its twelve bits of the sum vector. The operands are built in place and the
/// sum lands in `sum`, since a vector of this width that is handed back through several calls costs far
/// more than the addition itself.
template <int CarryHigh, int Low, int Width>
void add_segment(context& cx, logic_vector<Width>& sum, const dsp::word& carries, const dsp::word& sums,
                 logic carry_in) {
    // The width is the copied carry bits plus a '0' in front and the carry in at the end: bits 10
    // to 0 give 11 + 2 = 13, and the top segment's bits 47 to 36 give 12 + 2 = 14.
    static_assert(Width == CarryHigh - Low + 3);
    logic_vector<Width> carry_part;
    logic_vector<13> sum_part;
    // The leading '0' keeps both operands non-negative under signed addition. The largest case of
    // a 13-bit segment is 4095 + 4095 = 8190, and a later carry of 1 makes 8191, which still fits
    // in 13 bits.
    carry_part.elements[0] = sum_part.elements[0] = '0';
    // Elements are stored highest index first, so the copy starts at the high bit and runs
    // downwards. The carry in fills the last place, which moves the carry bits up by one: bit 0 of
    // the carry vector lands at position 1 of the segment and bit 10 at position 11.
    std::copy_n(&carries[CarryHigh], CarryHigh - Low + 1, &carry_part.elements[1]);
    carry_part.elements[Width - 1] = carry_in;
    std::copy_n(&sums[Low + 11], 12, &sum_part.elements[1]);
    vector_native(sum.view(), vakt_std_logic_arith_signed_signed_plus, cx, std_logic_arith::signed_block,
                  carry_part.view(), sum_part.view());
}

/// A segment above the lowest, whose carry in is the carry-vector bit from below, and which adds the carry
/// out of the segment below last.
template <int CarryHigh, int Low, int Width>
void add_upper_segment(context& cx, logic_vector<Width>& sum, const dsp::word& carries, const dsp::word& sums,
                       logic vector_bit, logic segment_carry) {
    logic_vector<Width> partial;
    // The carry-vector bit from below takes the free lowest place of the carry operand. The second
    // carry has the same weight but no place left in either operand, so it needs the separate
    // addition that follows.
    add_segment<CarryHigh, Low>(cx, partial, carries, sums, vector_bit);
    vector_native(sum.view(), vakt_std_logic_arith_signed_ulogic_plus, cx, std_logic_arith::signed_block,
                  partial.view(), segment_carry);
}

// Each value runs from a port to its `_copy`, through the multiplier side and the operand choices
// into the two adder vectors, then over the four segments to `adder_output`, `result`, a `_shown`
// signal and the output port. The `_stage` registers mostly sit beside this path: the `pass_`
// processes take the unregistered value, so a changed input can reach the outputs without a clock
// edge.
struct dsp_slice : instance_block {
    static constexpr image_offset offset = 0x5BDE0;
    // The mode check's enable rises 100010 ps after the start, which is 100 ns and 10 ps, so it
    // comes long after the first outputs have appeared.
    static constexpr picoseconds output_delay = 100, mode_check_delay = 100010;
    using constants = dsp::slice_constants;
    using word = dsp::word;

    /// The slice's generics, register values, case choices and texts.
    static const constants& from_image(const context& cx) { return cx.constants<constants>(); }

    out<30> wide_cascade_out;
    out<18> narrow_cascade_out;
    out<> carry_cascade_out;
    out<4> carry_out;
    out<> sign_cascade_out, first_status_out;
    out<48> result_out;
    out<> complement_detect_out, pattern_detect_out;
    out<48> result_cascade_out;
    out<> second_status_out;

    in<30> wide_in, wide_cascade_in;
    in<4> alu_mode_in;
    in<18> narrow_in, narrow_cascade_in;
    in<48> addend_in;
    in<> carry_cascade_in, carry_in;
    in<3> carry_select_in;
    in<> clock_enable_in[13];
    in<> clock_in;
    in<25> pre_add_in;
    in<5> input_mode_in;
    in<> sign_cascade_in;
    in<7> operation_mode_in;
    in<48> result_cascade_in;
    in<> reset_in[10];

    // A '1' in an inversion generic inverts that bit of its input.
    wire<4> alu_mode_inversion;
    wire<> carry_inversion, clock_inversion;
    wire<5> input_mode_inversion;
    wire<7> operation_mode_inversion;
    unused<0x670> other_generics;

    // The inputs as their buffers pass them on.
    wire<30> wide_copy, wide_cascade_copy;
    wire<4> alu_mode_copy;
    wire<18> narrow_copy, narrow_cascade_copy;
    wire<48> addend_copy;
    wire<> carry_cascade_copy, carry_copy;
    wire<3> carry_select_copy;
    // The index ties an enable to its registers: 2 pre-adder, 3 ALU mode, 6 addend, 7 carry input,
    // 8 operation mode and carry select, 9 pre-add input, 10 input mode, 11 product and sign
    // carry, 12 result and carry out. The numbering differs from that of the resets.
    wire<> enable_copy[13];
    wire<> clock; ///< the internal clock, which has an update routine of its own
    wire<25> pre_add_copy;
    wire<5> input_mode_copy;
    wire<> set_reset, sign_cascade_copy;
    wire<7> operation_mode_copy;
    wire<48> result_cascade_copy;
    // The index ties a reset to its registers: 0 wide operand, 1 carry input and sign carry, 2 ALU
    // mode, 3 narrow operand, 4 addend, 5 operation mode and carry select, 6 pre-add input and
    // pre-adder, 7 input mode, 8 product, 9 result and carry out.
    wire<> reset_copy[10];

    // The values on their way to the ports.
    wire<30> wide_cascade_shown;
    wire<18> narrow_cascade_shown;
    wire<> carry_cascade_shown;
    wire<4> carry_out_shown;
    wire<> first_status_shown;
    wire<48> result_shown;
    wire<> complement_detect_shown, pattern_detect_shown;
    wire<48> result_cascade_shown;
    wire<> second_status_shown, sign_cascade_shown;

    // The multiplier side.
    wire<30> wide_path, wide_stage_1, wide_stage_2, wide_stage_out, wide_cascade_source;
    wire<18> narrow_path, narrow_stage_1, narrow_stage_2, narrow_stage_out, narrow_cascade_source;
    wire<48> addend_stage, addend;
    unused<32> after_addend;
    wire<25> pre_add_path, pre_add_stage;
    wire<5> input_mode, input_mode_stage;
    wire<25> pre_add_term, wide_term, pre_adder_out, first_factor, pre_adder_stage, pre_adder_path;
    wire<18> second_factor;
    // A product of 25 and 18 bits needs 43. The extreme case, -2^24 times -2^17, is 2^41 and fits,
    // so bit 42 is a true sign bit, and both the first operand and the sign cascade rely on that.
    wire<43> product, product_stage, multiplier_output;

    // The adder's operands and carry-in.
    wire<7> operation_mode_stage, operation_mode;
    wire<48> o1, o2, o3;
    wire<3> carry_select_stage, carry_select;
    wire<> carry_input_stage, carry_input, sign_carry_stage, sign_carry, carry_into_adder;
    wire<48> result_stage, result;
    unused<64> after_result;
    wire<> unlisted_flag;
    unused<96> before_validity;
    // `check_mode` drives the first of these, and the detector wakes on both. They start as true,
    // so both count as valid until a check has run.
    wire_of<bool> mode_valid{true}, second_validity{true};
    unused<48> before_alu_mode;
    wire<4> alu_mode_stage, alu_mode;
    wire<> top_carry, carry_cascade_stage, carry_cascade_source;
    // These are successive forms of the segment carries, with the carry of segment n in bit n:
    // first as added, then with 'X' where the mode makes them meaningless, then registered or
    // passed on, and last with only bit 3 kept for the port.
    wire<4> raw_carries, masked_carries, carry_out_stage, carry_out_path, carry_out_source;
    wire<> first_status, complement_detect, complement_detect_stage, complement_detect_past;
    wire<> pattern_detect, pattern_detect_stage, pattern_detect_past, second_status;
    wire<> sign_warning_given, unregistered_warning_given;
    wire<48> adder_output;
    /// Driven by no process. The check for unknown elements looks at the adder's output and at this
    /// vector, except where the mask is '1'.
    wire<48> x_check_vector, x_check_mask;
    wire<> sign_out_stage, sign_cascade_source, sign_selection;
    wire_of<integer> mode_code;
    wire<> mode_check_enable;
    wire<48> o2_fill;
    wire<> carry_choice;
    wire_of<bool> auto_reset;
    wire<48> pattern, mask;

    // The adder: a carry and a sum vector, four segments, and the carries between them.
    wire<48> carry_vector, sum_vector;
    // The low twelve bits of a segment are its part of the word and bit 12 is its carry out. The
    // top segment has one bit more because it also adds bit 47 of the carry vector.
    wire<13> segment_0, segment_1, segment_2;
    wire<14> segment_3;
    struct boundary {
        wire<2> sum, vector_bit, segment_carry; ///< the two carries into the next segment, each after a '0'
    } boundaries[3];
    // Segment 3 needs no boundary record, since the carry-vector bit that would leave it is
    // already part of its own sum. Of this signal and of the overflow below, only bit 0 is driven.
    wire<2> segment_3_carry;
    unused<64> after_segment_3_carry;
    wire<2> segment_3_overflow;
    unused<64> after_segment_3_overflow;
    // These are the carries that the next segment really adds. They are '0' where the word is cut,
    // while the boundary records keep the uncut values for the carry outputs.
    wire<> gated_vector_bit[3], gated_segment_carry[3];
    unused<0x294> before_variables;

    access_variable first_line; ///< bound to the kernel like the mode check's line, and written by nobody here
    // It is read once, in the single run of `enable_mode_check`, so a value set after that run
    // reports nothing.
    bool configuration_error = false;
    word logic_terms;
    unused<19> between_terms;
    word xor_terms;
    unused<16> before_check;
    bool has_metavalue;
    word checked_output;
    unused<19> between_checked;
    word checked_vector;
    unused<16> before_history;
    logic history[4] = {'0', '0', '0', '0'}; ///< complement detect, its past, pattern detect, its past
    access_variable mode_line;
    bool warn_armed = true, mode_ok = true;
    logic_vector<10> mode_key = dsp::zeros<10>;
    unused<16> before_processes;

    // `clocked` picks one of these at each wake-up of a register process and `latch` carries it
    // out. With `hold` nothing is assigned, so the register keeps its value.
    enum class clocking { hold, initialise, clear, load };

    /// Global set/reset first, then a rising edge of the internal clock, the reset, the clock enable.
    clocking clocked(logic reset, logic enable, bool cleared_on_match = false) const {
        const logic global = set_reset;
        // No clock edge is needed here, because the register processes also wake on `set_reset`.
        if (global == '1') return clocking::initialise;
        // An unknown global signal blocks the register entirely, so an edge that arrives while it
        // is 'X' neither loads nor clears.
        if (global != '0' || !rising_edge(clock)) return clocking::hold;
        // The reset comes before the enable, so it clears a register whose enable is '0'. The
        // match is heeded only when the caller asks for it, which `result_clocking` does.
        if (reset == '1' || (cleared_on_match && auto_reset.value())) return clocking::clear;
        // Both controls must be definite: with 'X' on the reset or on the enable the old value
        // stays, and no 'X' enters the register.
        return reset == '0' && enable == '1' ? clocking::load : clocking::hold;
    }
    /// One output of a register.
    static void latch(auto self, clocking how, const auto& output, const auto& initial, const auto& cleared,
                      const auto& loaded) {
        // The value for the global set/reset and the value for the clocked reset are separate
        // arguments, since the image holds one of each for most registers.
        if (how == clocking::initialise) self.assign(output, initial);
        else if (how == clocking::clear) self.assign(output, cleared);
        else if (how == clocking::load) self.assign(output, loaded);
    }
    // The result register and the carry-out register share this decision, so a result and its
    // carries are loaded, held or cleared at the same edge. An automatic reset therefore clears
    // them together too.
    clocking result_clocking() const { return clocked(reset_copy[9], enable_copy[12], true); }

    /// The position of the first choice equal to `value`, or -1: a case whose choices lie in the image.
    template <int Width, std::size_t Count>
    static int case_of(const logic_vector<Width>& value, const std::array<logic_vector<Width>, Count>& choices) {
        // The number returned is the position in the image's table, so the arms of each switch
        // must follow the order of that table. If two choices were equal, the first would win.
        for (std::size_t n = 0; n < Count; ++n)
            if (value == choices[n]) return int(n);
        // The switches have no default arm, so -1 makes no assignment and the target signal keeps
        // its last value.
        return -1;
    }
    // The order of the bits is kept, so the first bit becomes the leftmost element. The source may
    // hold no more than the 48 elements of a word, because the transform does not check the length
    // of its target.
    static word from_bits(const dsp::bit_vector& bits) {
        word result;
        std::ranges::transform(bits, result.begin(), &logic::of_bit);
        return result;
    }
    static logic carry_output(logic alu_bit_0, logic alu_bit_1, logic carry) {
        // The carry is inverted only when both mode bits are '1'. If one of them is 'X' the
        // conjunction is 'X' or '0', and the carry passes unchanged.
        return (alu_bit_0 & alu_bit_1) == '1' ? ~carry : carry;
    }
    static word inverted_if(logic alu_bit_1, const word& value) { return alu_bit_1 == '1' ? ~value : value; }
    /// A carry output is 'X' in a multiplication, in a logic mode, and where its segment does not end.
    template <int Element>
    static logic masked_carry(context& cx, const logic_vector<4>& mode, const logic_vector<2>& alu_pair,
                              logic raw) {
        using namespace std_logic_arith;
        const auto& image_data = from_image(cx);
        // Elements count from the left, so element 0 is carry 3 and element 3 is carry 0. This
        // order must match the `3 - I` in `mask_carries`.
        const dsp::carry_validity* validity[] = {&image_data.carry_3_validity, &image_data.carry_2_validity,
                                                 &image_data.carry_1_validity, &image_data.carry_0_validity};
        // Carry 3 leaves the top of the word and is there however the word is divided. The other
        // three depend on the segment setting: element 1 asks for carry 2, element 2 for carry 1
        // and element 3 for carry 0.
        const auto segments_allow = [&] {
            if constexpr (Element == 0) return true;
            else if constexpr (Element == 2) return image_data.carry_1_segments.holds();
            else return (Element == 1 ? image_data.carry_2_segments : image_data.carry_0_segments).holds();
        };
        // One failed condition is enough to hide the carry: the mode selects the multiplication,
        // the two high ALU mode bits are not those of arithmetic, or the word has no end at this
        // segment.
        if (signed_equal(cx, mode, validity[Element]->multiplication) ||
            signed_not_equal(cx, alu_pair, validity[Element]->arithmetic) || !segments_allow())
            return 'X';
        return raw;
    }
    // While this returns true, the next rising edge clears the result and carry registers, even if
    // their own reset and enable are both '0'.
    static bool resets_automatically(context& cx, logic detected, logic detected_before);
    /// Has either vector an element that is neither '0' nor '1'?
    static bool has_metavalue_in(const word& first, const word& second);
    word mask_shifted(context& cx, integer places) const;
    enum class listing { accepted, warned, unlisted };
    listing combined_listing(context& cx, activation<signal_list<1, 4, 1>> self);
    listing mode_only_listing(context& cx) const;

    // The input stage
    CORVEL_CONCURRENT(buffer_wide, buffered(wide_copy, wide_in));
    CORVEL_CONCURRENT(buffer_wide_cascade, buffered(wide_cascade_copy, wide_cascade_in));
    // The inversion comes before the buffer, so every later process sees the final polarity. For
    // example, an input of 0011 with an inversion of 0001 arrives as 0010.
    CORVEL_CONCURRENT(buffer_alu_mode, buffered(alu_mode_copy, alu_mode_in ^ alu_mode_inversion));
    CORVEL_CONCURRENT(buffer_narrow, buffered(narrow_copy, narrow_in));
    CORVEL_CONCURRENT(buffer_narrow_cascade, buffered(narrow_cascade_copy, narrow_cascade_in));
    CORVEL_CONCURRENT(buffer_addend, buffered(addend_copy, addend_in));
    CORVEL_CONCURRENT(buffer_carry_cascade, buffered(carry_cascade_copy, carry_cascade_in));
    CORVEL_CONCURRENT(buffer_carry, buffered(carry_copy, carry_in ^ carry_inversion));
    CORVEL_CONCURRENT(buffer_carry_select, buffered(carry_select_copy, carry_select_in));
    CORVEL_CONCURRENT_EACH(buffer_enables, 13, buffered(enable_copy[I], clock_enable_in[I]));
    // With the inversion at '1', a falling edge at the port becomes a rising edge of `clock`, so
    // all registers of the slice then work on the port's falling edge.
    CORVEL_CONCURRENT(buffer_clock, buffered(clock, clock_in ^ clock_inversion));
    CORVEL_CONCURRENT(buffer_pre_add, buffered(pre_add_copy, pre_add_in));
    CORVEL_CONCURRENT(buffer_input_mode, buffered(input_mode_copy, input_mode_in ^ input_mode_inversion));
    CORVEL_CONCURRENT(buffer_sign_cascade, buffered(sign_cascade_copy, sign_cascade_in));
    CORVEL_CONCURRENT(buffer_operation_mode,
                      buffered(operation_mode_copy, operation_mode_in ^ operation_mode_inversion));
    CORVEL_CONCURRENT(buffer_result_cascade, buffered(result_cascade_copy, result_cascade_in));
    CORVEL_CONCURRENT_EACH(buffer_resets, 10, buffered(reset_copy[I], reset_in[I]));
    // The reduction turns a weak 'H' or 'L' into '1' or '0' and other values into 'X', so
    // `clocked` has only three cases to tell apart.
    CORVEL_CONCURRENT(buffer_set_reset, buffered(set_reset, to_x01(global_set_reset(cx))));
    CORVEL_SEQUENTIAL(enable_mode_check, drives(mode_check_enable), on()) {
        // The rise wakes `check_mode`, which has this signal in its list, so a mode that has been
        // steady since the start still gets its check.
        self.assign(via<drive::inertial, mode_check_delay>(mode_check_enable), '1');
        // The report is made at once and does not wait for the delayed enable above.
        if (configuration_error) cx.report(severity::error, from_image(cx).configuration_error.view());
        // The process has no sensitivity list, so without this wait it would start again and
        // again.
        self.wait_forever();
    }

    // The multiplier side
    CORVEL_CONCURRENT(select_wide, wide_path <<=
                                   when(from_image(cx).wide_input.view() == from_image(cx).direct_wide_input.view(),
                                        wide_copy, unaffected));
    // The operand stages are never enabled, so they keep what they were last set or reset to.
    CORVEL_SEQUENTIAL(wide_stages, drives(wide_stage_1, wide_stage_2), on(clock, set_reset)) {
        // An enable of '0' rules out `load`, so the last argument of the two calls below is never
        // assigned. Each stage simply names itself there.
        const clocking how = clocked(reset_copy[0], '0');
        latch(self, how, wide_stage_1, from_image(cx).wide_stage_initial[0], from_image(cx).wide_stage_cleared[0],
              wide_stage_1);
        latch(self, how, wide_stage_2, from_image(cx).wide_stage_initial[1], from_image(cx).wide_stage_cleared[1],
              wide_stage_2);
    }
    CORVEL_CONCURRENT(pass_wide_stage, wide_stage_out <<= wide_path);
    CORVEL_CONCURRENT(pass_wide_cascade, wide_cascade_source <<= wide_stage_out);
    // Bit 1 is tested first and wins over bit 0, so 00011 gives the gated term and not the stage.
    // Only the low 25 of the 30 bits go on to the pre-adder. If bit 1 is not '1' and bit 0 is
    // unknown, the old term stays.
    CORVEL_CONCURRENT(select_wide_term,
                      wide_term <<= when(bit<1>(input_mode) == '1', from_image(cx).gated_wide_term,
                                         bit<0>(input_mode) == '1', slice<24, 0>(wide_stage_1),
                                         bit<0>(input_mode) == '0', slice<24, 0>(wide_stage_out), unaffected));
    CORVEL_CONCURRENT(select_narrow, narrow_path <<= when(from_image(cx).narrow_input.view() ==
                                                              from_image(cx).direct_narrow_input.view(),
                                                          narrow_copy, unaffected));
    CORVEL_SEQUENTIAL(narrow_stages, drives(narrow_stage_1, narrow_stage_2), on(clock, set_reset)) {
        const clocking how = clocked(reset_copy[3], '0');
        latch(self, how, narrow_stage_1, from_image(cx).narrow_stage_initial[0],
              from_image(cx).narrow_stage_cleared[0], narrow_stage_1);
        latch(self, how, narrow_stage_2, from_image(cx).narrow_stage_initial[1],
              from_image(cx).narrow_stage_cleared[1], narrow_stage_2);
    }
    CORVEL_CONCURRENT(pass_narrow_stage, narrow_stage_out <<= narrow_path);
    CORVEL_CONCURRENT(pass_narrow_cascade, narrow_cascade_source <<= narrow_stage_out);
    // There is no `unaffected` branch here, so an unknown bit 4 selects the direct operand.
    CORVEL_CONCURRENT(select_second_factor,
                      second_factor <<= when(bit<4>(input_mode) == '1', narrow_stage_1, narrow_stage_out));
    CORVEL_SEQUENTIAL(addend_register, drives(addend_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[4], enable_copy[6]), addend_stage, from_image(cx).addend_initial,
              from_image(cx).addend_cleared, addend_copy);
    }
    // The addend goes round its register, so the adder and the pattern choice follow the port
    // without waiting for an edge.
    CORVEL_CONCURRENT(pass_addend, addend <<= addend_copy);
    CORVEL_SEQUENTIAL(pre_add_input_register, drives(pre_add_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[6], enable_copy[9]), pre_add_stage, from_image(cx).pre_add_input_initial,
              from_image(cx).pre_add_input_cleared, pre_add_copy);
    }
    CORVEL_CONCURRENT(pass_pre_add, pre_add_path <<= pre_add_copy);
    CORVEL_CONCURRENT(select_pre_add_term,
                      pre_add_term <<= when(bit<2>(input_mode) == '0', from_image(cx).gated_pre_add_term,
                                            bit<2>(input_mode) == '1', pre_add_path, unaffected));
    CORVEL_SEQUENTIAL(pre_add, drives(pre_adder_out), on(input_mode, wide_term, pre_add_term)) {
        using std_logic_arith::signed_minus, std_logic_arith::signed_plus;
        // The two cases take their operands in opposite order: with a wide term of 3 and a pre-add
        // term of 10, '0' gives 3 + 10 = 13 and '1' gives 10 - 3 = 7. The sum has 25 bits and
        // wraps, so 16777215 + 1 becomes -16777216. An unknown bit leaves the old sum.
        const logic subtracts = bit<3>(input_mode);
        if (subtracts == '0') self.assign(pre_adder_out, signed_plus(cx, wide_term.value(), pre_add_term.value()));
        else if (subtracts == '1')
            self.assign(pre_adder_out, signed_minus(cx, pre_add_term.value(), wide_term.value()));
    }
    CORVEL_SEQUENTIAL(pre_adder_register, drives(pre_adder_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[6], enable_copy[2]), pre_adder_stage, from_image(cx).pre_adder_initial,
              from_image(cx).pre_adder_cleared, pre_adder_out);
    }
    CORVEL_CONCURRENT(pass_pre_adder, pre_adder_path <<= pre_adder_out);
    CORVEL_CONCURRENT(pass_first_factor, first_factor <<= pre_adder_path);
    CORVEL_SEQUENTIAL(input_mode_register, drives(input_mode_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[7], enable_copy[10]), input_mode_stage, from_image(cx).input_mode_initial,
              from_image(cx).input_mode_cleared, input_mode_copy);
    }
    CORVEL_CONCURRENT(pass_input_mode, input_mode <<= input_mode_copy);
    CORVEL_SEQUENTIAL(multiply, drives(product), on(first_factor, second_factor)) {
        // The setting is the same for the whole run, so a slice that clears its product never
        // multiplies at all.
        if (from_image(cx).clears_product()) self.assign(product, from_image(cx).cleared_product);
        else self.assign(product, std_logic_arith::signed_times(cx, first_factor.value(), second_factor.value()));
    }
    CORVEL_SEQUENTIAL(product_register, drives(product_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[8], enable_copy[11]), product_stage, from_image(cx).product_initial,
              from_image(cx).product_cleared, product);
    }
    CORVEL_SEQUENTIAL(clear_product, drives(multiplier_output), on(carry_select, product)) {
        const vector_ref clearing{from_image(cx).clearing_carry_select.begin(), to(0, 2)};
        // Only the value on its way to the adder is cleared. `product` keeps the real product, and
        // its register still sees it.
        if (std_logic_arith::signed_equal(cx, carry_select.value(), clearing))
            self.assign(multiplier_output, from_image(cx).cleared_multiplier_output);
        else self.assign(multiplier_output, product);
    }

    // The operands of the adder
    CORVEL_SEQUENTIAL(operation_mode_register, drives(operation_mode_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[5], enable_copy[8]), operation_mode_stage,
              from_image(cx).operation_mode_initial, from_image(cx).operation_mode_cleared, operation_mode_copy);
    }
    CORVEL_CONCURRENT(pass_operation_mode, operation_mode <<= operation_mode_copy);
    CORVEL_SEQUENTIAL(select_o1, drives(o1), on(operation_mode, multiplier_output, result)) {
        const auto& image_data = from_image(cx);
        // The two lowest mode bits choose the operand. An unmatched pair, such as one with an
        // unknown bit, leaves `o1` as it was.
        switch (case_of(slice<1, 0>(operation_mode).value(), image_data.o1_choices)) {
        case 0: self.assign(via<drive::transport>(o1), image_data.o1_zero); break;
        case 1:
            // The product fills the low 43 bits and its sign is repeated in the five above them.
            // Without that, -2 would reach the 48-bit adder as the large positive number 2^43 - 2.
            self.assign(via<drive::transport>(slice<42, 0>(o1)), multiplier_output);
            self.assign(via<drive::transport>(slice<47, 43>(o1)), logic_vector<5>::all(bit<42>(multiplier_output)));
            break;
        case 2: self.assign(via<drive::transport>(o1), result); break;
        case 3:
            // The fourth choice acts only when the usage text says that the multiplier is in use;
            // otherwise `o1` keeps its value and no warning is given. When it does act, the
            // warning comes at every activation, including those caused by a new product.
            if (image_data.o1_multiplier_usage.view() != image_data.multiplier_in_use.view()) break;
            self.assign(via<drive::transport>(o1), image_data.o1_fourth);
            cx.report(severity::warning, image_data.fourth_o1_warning.view());
        }
    }
    // The test reads the three bits that also choose `o3`, so the third operand's choice decides
    // what the second one is filled with. In the matching mode all 48 bits become the sign from
    // the cascade.
    CORVEL_CONCURRENT(fill_o2, via<drive::range>(o2_fill) <<=
                               when(slice<6, 4>(operation_mode) == from_image(cx).fill_from_sign_cascade,
                                    others<48>(sign_cascade_copy), from_image(cx).o2_fill));
    CORVEL_SEQUENTIAL(select_o2, drives(o2), on(operation_mode, o2_fill, addend)) {
        switch (case_of(slice<3, 2>(operation_mode).value(), from_image(cx).o2_choices)) {
        // Two choices give zero. The whole product enters through `o1` alone, so there is no
        // second part of it for `o2` to bring in.
        case 0:
        case 1: self.assign(o2, from_image(cx).o2_zero); break;
        case 2: self.assign(o2, o2_fill); break;
        case 3: self.assign(o2, addend);
        }
    }
    CORVEL_SEQUENTIAL(select_o3, drives(o3), on(operation_mode, result_cascade_copy, result, addend)) {
        const auto shifted_right_17 = [&](const wire<48>& source) {
            // The order matters. All 48 bits are first set to the sign, then the low 31 are
            // replaced by bits 47 to 17 of the source, so 17 copies of the sign remain on top. A
            // source of 131072 gives 1, and -131072 gives -1.
            self.assign(via<drive::transport>(o3), word::all(bit<47>(source)));
            self.assign(via<drive::transport>(slice<30, 0>(o3)), slice<47, 17>(source));
        };
        switch (case_of(slice<6, 4>(operation_mode).value(), from_image(cx).o3_choices)) {
        case 0: self.assign(via<drive::transport>(o3), from_image(cx).o3_zero); break;
        case 1: self.assign(via<drive::transport>(o3), result_cascade_copy); break;
        // Choices 2 and 4 both take the result unshifted, just as 6 and 7 both take it shifted.
        case 2:
        case 4: self.assign(via<drive::transport>(o3), result); break;
        case 3: self.assign(via<drive::transport>(o3), addend); break;
        case 5: shifted_right_17(result_cascade_copy); break;
        case 6:
        case 7: shifted_right_17(result);
        }
    }
    CORVEL_SEQUENTIAL(alu_mode_register, drives(alu_mode_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[2], enable_copy[3]), alu_mode_stage, from_image(cx).alu_mode_initial,
              from_image(cx).alu_mode_cleared, alu_mode_copy);
    }
    CORVEL_CONCURRENT(pass_alu_mode, alu_mode <<= alu_mode_copy);
    CORVEL_SEQUENTIAL(carry_select_register, drives(carry_select_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[5], enable_copy[8]), carry_select_stage, from_image(cx).carry_select_initial,
              from_image(cx).carry_select_cleared, carry_select_copy);
    }
    CORVEL_CONCURRENT(pass_carry_select, carry_select <<= carry_select_copy);
    // Its own flags do not wake it, or it would repeat the warning that it gives at every activation.
    CORVEL_SEQUENTIAL(warn_of_sign_carry, drives(sign_warning_given, unregistered_warning_given),
                      on(carry_select, sign_cascade_copy, carry_cascade_copy, operation_mode));
    CORVEL_SEQUENTIAL(carry_input_register, drives(carry_input_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[1], enable_copy[7]), carry_input_stage, '0', '0', carry_copy);
    }
    CORVEL_CONCURRENT(pass_carry_input, carry_input <<= carry_copy);
    CORVEL_SEQUENTIAL(sign_carry_register, drives(sign_carry_stage), on(clock, set_reset)) {
        latch(self, clocked(reset_copy[1], enable_copy[11]), sign_carry_stage, '0', '0',
              ~(bit<24>(first_factor) ^ bit<17>(narrow_stage_out)));
    }
    // It is '1' when the two signs agree, so that the product is not negative, and '0' for factors
    // such as 3 and -2. It is found from the factors and does not wait for the multiplication.
    CORVEL_CONCURRENT(find_sign_carry, sign_carry <<= ~(bit<24>(first_factor) ^ bit<17>(narrow_stage_out)));
    CORVEL_SEQUENTIAL(select_carry, drives(carry_choice),
                      on(carry_select, carry_input, result_cascade_copy, carry_cascade_copy, carry_cascade_source,
                         result, sign_carry)) {
        // Cases 1 and 3 use the sign of the cascaded result, inverted and plain, and cases 5 and 7
        // do the same with the slice's own result. Case 4 feeds back the top carry without a
        // register. A selection that matches nothing keeps the last carry.
        switch (case_of(carry_select.value(), from_image(cx).carry_choices)) {
        case 0: self.assign(carry_choice, carry_input); break;
        case 1: self.assign(carry_choice, ~bit<47>(result_cascade_copy)); break;
        case 2: self.assign(carry_choice, carry_cascade_copy); break;
        case 3: self.assign(carry_choice, bit<47>(result_cascade_copy)); break;
        case 4: self.assign(carry_choice, carry_cascade_source); break;
        case 5: self.assign(carry_choice, ~bit<47>(result)); break;
        case 6: self.assign(carry_choice, sign_carry); break;
        case 7: self.assign(carry_choice, bit<47>(result));
        }
    }
    // The logic modes take no carry.
    CORVEL_CONCURRENT(gate_carry, carry_into_adder <<=
                                  when(bit<3>(alu_mode) == '1', '0', bit<2>(alu_mode) == '1', '0', carry_choice));

    // The adder/logic unit
    CORVEL_SEQUENTIAL(compress, drives(carry_vector, sum_vector), on(o1, o2, o3, alu_mode));
    // Bit 11 of the carry vector is left out, as it weighs 2^12 and belongs to segment 1. Changes
    // in higher bits do not wake this process. With no carry bits, a sum part of FFF and a carry
    // in of '1', the segment becomes 1000: twelve zeros and a carry out.
    CORVEL_SEQUENTIAL(add_segment_0, drives(segment_0),
                      on(slice<10, 0>(carry_vector), carry_into_adder, slice<11, 0>(sum_vector))) {
        self.assign_in_place(
            segment_0, [&](auto& sum) { add_segment<10, 0>(cx, sum, carry_vector, sum_vector, carry_into_adder); });
    }
    CORVEL_CONCURRENT(take_vector_bit_0, boundaries[0].vector_bit <<= concat('0', bit<11>(carry_vector)));
    CORVEL_CONCURRENT(take_segment_carry_0, boundaries[0].segment_carry <<= concat('0', bit<12>(segment_0)));
    // The two carries can both be '1', which gives 01 + 01 = 10. The carry output takes only bit 0
    // of that, here '0'. The inputs are the ungated carries, so a cut between segments does not
    // hide the carry from the output.
    CORVEL_CONCURRENT(add_carries_0,
                      boundaries[0].sum <<=
                      std_logic_arith::signed_plus(cx, boundaries[0].vector_bit, boundaries[0].segment_carry));
    CORVEL_CONCURRENT(show_carry_0, bit<0>(raw_carries) <<= of(carry_output, bit<0>(alu_mode), bit<1>(alu_mode),
                                                               bit<0>(boundaries[0].sum)));
    // A cut has to stop both this carry and the carry-vector bit below. If either still passed,
    // the lower number could change the upper one.
    CORVEL_CONCURRENT(gate_segment_carry_0,
                      gated_segment_carry[0] <<=
                      when(from_image(cx).cut_segment_0_carry.holds(), '0', bit<12>(segment_0)));
    CORVEL_CONCURRENT(gate_vector_bit_0, gated_vector_bit[0] <<= when(from_image(cx).cut_segment_0_vector.holds(),
                                                                      '0', bit<11>(carry_vector)));
    // The list names the gated carries, so a change of a carry that has been cut off does not run
    // this addition again.
    CORVEL_SEQUENTIAL(add_segment_1, drives(segment_1),
                      on(slice<22, 12>(carry_vector), gated_vector_bit[0], slice<23, 12>(sum_vector),
                         gated_segment_carry[0])) {
        self.assign_in_place(segment_1, [&](auto& sum) {
            add_upper_segment<22, 12>(cx, sum, carry_vector, sum_vector, gated_vector_bit[0],
                                      gated_segment_carry[0]);
        });
    }
    CORVEL_CONCURRENT(take_vector_bit_1, boundaries[1].vector_bit <<= concat('0', bit<23>(carry_vector)));
    CORVEL_CONCURRENT(take_segment_carry_1, boundaries[1].segment_carry <<= concat('0', bit<12>(segment_1)));
    CORVEL_CONCURRENT(add_carries_1,
                      boundaries[1].sum <<=
                      std_logic_arith::signed_plus(cx, boundaries[1].vector_bit, boundaries[1].segment_carry));
    CORVEL_CONCURRENT(show_carry_1, bit<1>(raw_carries) <<= of(carry_output, bit<0>(alu_mode), bit<1>(alu_mode),
                                                               bit<0>(boundaries[1].sum)));
    // A cut at this boundary alone leaves two adders of 24 bits. Cuts at all three boundaries
    // leave four of 12 bits.
    CORVEL_CONCURRENT(gate_segment_carry_1,
                      gated_segment_carry[1] <<=
                      when(from_image(cx).cut_segment_1_carry.holds(), '0', bit<12>(segment_1)));
    CORVEL_CONCURRENT(gate_vector_bit_1, gated_vector_bit[1] <<= when(from_image(cx).cut_segment_1_vector.holds(),
                                                                      '0', bit<23>(carry_vector)));
    CORVEL_SEQUENTIAL(add_segment_2, drives(segment_2),
                      on(slice<34, 24>(carry_vector), gated_vector_bit[1], slice<35, 24>(sum_vector),
                         gated_segment_carry[1])) {
        self.assign_in_place(segment_2, [&](auto& sum) {
            add_upper_segment<34, 24>(cx, sum, carry_vector, sum_vector, gated_vector_bit[1],
                                      gated_segment_carry[1]);
        });
    }
    CORVEL_CONCURRENT(take_vector_bit_2, boundaries[2].vector_bit <<= concat('0', bit<35>(carry_vector)));
    CORVEL_CONCURRENT(take_segment_carry_2, boundaries[2].segment_carry <<= concat('0', bit<12>(segment_2)));
    CORVEL_CONCURRENT(add_carries_2,
                      boundaries[2].sum <<=
                      std_logic_arith::signed_plus(cx, boundaries[2].vector_bit, boundaries[2].segment_carry));
    CORVEL_CONCURRENT(show_carry_2, bit<2>(raw_carries) <<= of(carry_output, bit<0>(alu_mode), bit<1>(alu_mode),
                                                               bit<0>(boundaries[2].sum)));
    CORVEL_CONCURRENT(gate_segment_carry_2,
                      gated_segment_carry[2] <<=
                      when(from_image(cx).cut_segment_2_carry.holds(), '0', bit<12>(segment_2)));
    CORVEL_CONCURRENT(gate_vector_bit_2, gated_vector_bit[2] <<= when(from_image(cx).cut_segment_2_vector.holds(),
                                                                      '0', bit<35>(carry_vector)));
    // The top segment takes twelve carry bits instead of eleven, as there is no segment above to
    // hand bit 47 to. Its largest sum is 8191 + 4095 + 1 = 12287, which needs 14 bits.
    CORVEL_SEQUENTIAL(add_segment_3, drives(segment_3),
                      on(slice<47, 36>(carry_vector), gated_vector_bit[2], slice<47, 36>(sum_vector),
                         gated_segment_carry[2])) {
        self.assign_in_place(segment_3, [&](auto& sum) {
            add_upper_segment<47, 36>(cx, sum, carry_vector, sum_vector, gated_vector_bit[2],
                                      gated_segment_carry[2]);
        });
    }
    CORVEL_CONCURRENT(take_segment_3_carry, bit<0>(segment_3_carry) <<= bit<12>(segment_3));
    CORVEL_CONCURRENT(show_carry_3, bit<3>(raw_carries) <<=
                                    of(carry_output, bit<0>(alu_mode), bit<1>(alu_mode), bit<0>(segment_3_carry)));
    // The cascade gets the carry just as the adder made it. The port's carry may be inverted by
    // the ALU mode and masked, so the two can differ.
    CORVEL_CONCURRENT(take_top_carry, top_carry <<= bit<12>(segment_3));
    // Bit 13 is '1' from a sum of 8192 upwards. The largest sum, 12287, is 2FFF in hexadecimal and
    // has bit 13 set but bit 12 clear, so bit 12 alone does not tell the whole carry.
    CORVEL_CONCURRENT(take_segment_3_overflow, bit<0>(segment_3_overflow) <<= bit<13>(segment_3));
    // The carry bits above the low twelve are dropped here, having already gone to the next
    // segment where no cut stops them. The inversion covers the joined word and comes after all
    // carries, so it does not alter them.
    CORVEL_CONCURRENT(join_segments, adder_output <<= of(inverted_if, bit<1>(alu_mode),
                                                         concat(slice<11, 0>(segment_3), slice<11, 0>(segment_2),
                                                                slice<11, 0>(segment_1), slice<11, 0>(segment_0))));
    CORVEL_CONCURRENT_EACH(mask_carries, 4,
                           bit<3 - I>(masked_carries) <<= of(masked_carry<I>, cx, slice<3, 0>(operation_mode),
                                                             slice<3, 2>(alu_mode), bit<3 - I>(raw_carries)));
    // It reads registered values, so a match stored at one rising edge can clear the result at the
    // next edge at the earliest.
    CORVEL_CONCURRENT(find_auto_reset,
                      auto_reset <<= of(resets_automatically, cx, pattern_detect_stage, pattern_detect_past));
    CORVEL_SEQUENTIAL(carry_out_register, drives(carry_out_stage, carry_cascade_stage), on(clock, set_reset)) {
        // One decision serves both outputs, so the masked carries and the cascade carry stay in
        // step with each other.
        const clocking how = result_clocking();
        latch(self, how, carry_out_stage, from_image(cx).carry_out_initial, from_image(cx).carry_out_cleared,
              masked_carries);
        latch(self, how, carry_cascade_stage, '0', '0', top_carry);
    }
    CORVEL_CONCURRENT(pass_carry_out, carry_out_path <<= masked_carries);
    // Only the carry of the whole word, or of the top segment, reaches the port.
    CORVEL_SEQUENTIAL(keep_top_carry, drives(carry_out_source), on(carry_out_path)) {
        self.assign(via<drive::transport>(bit<3>(carry_out_source)), bit<3>(carry_out_path));
        self.assign(via<drive::transport>(bit<2>(carry_out_source)), 'X');
        self.assign(via<drive::transport>(bit<1>(carry_out_source)), 'X');
        self.assign(via<drive::transport>(bit<0>(carry_out_source)), 'X');
    }
    CORVEL_CONCURRENT(pass_carry_cascade, carry_cascade_source <<= top_carry);
    CORVEL_SEQUENTIAL(select_sign, drives(sign_selection),
                      on(operation_mode, sign_cascade_copy, multiplier_output)) {
        const vector_ref mode_high{slice<6, 4>(operation_mode).value().begin(), downto(6, 4)};
        const vector_ref from_cascade{from_image(cx).sign_from_cascade.begin(), to(0, 2)};
        // The two vectors have different index ranges, 6 down to 4 and 0 to 2, and are compared as
        // numbers. On a match the slice passes on the sign it received; otherwise it sends the
        // sign of its own product.
        if (std_logic_arith::signed_equal(cx, mode_high, from_cascade))
            self.assign(sign_selection, sign_cascade_copy);
        else self.assign(sign_selection, bit<42>(multiplier_output));
    }
    CORVEL_CONCURRENT(pass_sign_cascade, sign_cascade_source <<= sign_selection);
    CORVEL_SEQUENTIAL(result_register, drives(result_stage, sign_out_stage), on(clock, set_reset)) {
        const clocking how = result_clocking();
        latch(self, how, result_stage, from_image(cx).result_initial, from_image(cx).result_cleared, adder_output);
        // `product_stage` is read as it was before this edge, so the stored sign follows the
        // registered product one edge later.
        latch(self, how, sign_out_stage, '0', '0', bit<42>(product_stage));
    }
    CORVEL_CONCURRENT(pass_result, result <<= adder_output);

    // The pattern detector and the outputs
    CORVEL_CONCURRENT(select_pattern, pattern <<= when(from_image(cx).pattern_select.view() ==
                                                           from_image(cx).pattern_from_generic.view(),
                                                       from_bits(from_image(cx).pattern), addend));
    CORVEL_SEQUENTIAL(select_mask, drives(mask), on(addend));
    // The detector wakes on the adder output and not on the clock, and `prepare_outputs` wakes on
    // its two results directly, so a match reaches the ports without an edge.
    CORVEL_SEQUENTIAL(detect, drives(pattern_detect, complement_detect),
                      on(adder_output, x_check_vector, x_check_mask, mode_valid, second_validity, mask, pattern,
                         set_reset));
    // These registered values close a loop: the stored pattern detect and its past decide
    // `auto_reset`, which in turn can clear the result at a later edge.
    CORVEL_SEQUENTIAL(detect_history,
                      drives(complement_detect_stage, complement_detect_past, pattern_detect_stage,
                             pattern_detect_past),
                      on(clock, set_reset));
    CORVEL_SEQUENTIAL(show_status, drives(first_status, second_status), on(set_reset)) {
        // The two status outputs carry no computed value: they are '0' during the global set/reset
        // and 'X' at all other times.
        const logic status = set_reset.value() == '1' ? '0' : 'X';
        self.assign(first_status, status);
        self.assign(second_status, status);
    }
    // Only the two high bits of the ALU mode are in the list, so a change of the low two, which
    // leaves the kind of operation alone, does not start a new check.
    CORVEL_SEQUENTIAL(check_mode, drives(unlisted_flag, mode_code, mode_valid),
                      on(operation_mode, carry_select, slice<3, 2>(alu_mode), mode_check_enable));
    CORVEL_SEQUENTIAL(prepare_outputs,
                      drives(wide_cascade_shown, narrow_cascade_shown, first_status_shown, second_status_shown,
                             result_shown, result_cascade_shown, sign_cascade_shown, carry_cascade_shown,
                             carry_out_shown, complement_detect_shown, pattern_detect_shown),
                      on(wide_cascade_source, narrow_cascade_source, first_status, second_status, result,
                         sign_cascade_source, auto_reset, carry_cascade_source, carry_out_source, complement_detect,
                         pattern_detect));
    // The outputs wake on the `_shown` signals alone, so a new value must pass `prepare_outputs`
    // before its delay to the port begins.
    CORVEL_SEQUENTIAL(drive_outputs,
                      drives(wide_cascade_out, narrow_cascade_out, carry_cascade_out, carry_out, first_status_out,
                             result_out, complement_detect_out, pattern_detect_out, result_cascade_out,
                             second_status_out, sign_cascade_out),
                      on(wide_cascade_shown, narrow_cascade_shown, carry_cascade_shown, carry_out_shown,
                         first_status_shown, result_shown, complement_detect_shown, pattern_detect_shown,
                         result_cascade_shown, second_status_shown, sign_cascade_shown));
};

} // namespace corvel
