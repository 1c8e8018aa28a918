/*
 * Carries out the DSP slice's warnings, operand compression, pattern detection and output driving
 * as processes that read signals and drive others, so that work is ordered by signal changes and
 * not by direct calls. Three operands become a carry and a sum vector; the adder's output is
 * compared with a masked pattern; a clocked history keeps the last two outcomes. Results then pass
 * through a set of internal signals before they reach the ports with a delay. The tables further
 * down tie each process to its number, and the asserts pin the memory layout of the signals,
 * variables and process records.
 */
#include "dsp_slice/slice.hpp"

#include "corvel/routine.hpp"
#include "corvel/subprogram.hpp"

namespace corvel {

using namespace std_logic_arith;

// Gives up to three separate warnings about a carry taken from the cascade input. The first and
// the third are given once, each remembered by a signal of its own, while the second comes on each
// run in which its condition holds. An 'X' on the sign cascade silences all three.
void dsp_slice::warn_of_sign_carry_body(context& cx, activation<signal_list<1, 1>> self) {
    const auto& image_data = from_image(cx);
    if (!signed_equal(cx, carry_select.value(), image_data.sign_warning_select)) return;
    const logic sign = sign_cascade_copy, carry = carry_cascade_copy;
    // The negation lists the reasons to stay quiet: an unknown sign, a warning already given, the
    // one mode that uses the sign cascade, or both cascade inputs at '0'. With sign '0', carry '1'
    // and mode 0000101, none applies and the warning is given.
    if (!(sign == 'X' || sign_warning_given.value() == '1' ||
          signed_equal(cx, operation_mode.value(), image_data.sign_warning_mode) ||
          (sign == '0' && carry == '0'))) {
        cx.report(severity::warning, image_data.sign_cascade_warning.view());
        // The flag is a signal, so it takes its new value after this run and holds the warning
        // back from later ones.
        self.assign(sign_warning_given, '1');
    }
    // Looks at mode bits 3 to 0 only, so 0000101 and 0100101 both count as a multiply mode,
    // whatever O3 adds.
    if (sign != 'X' && signed_equal(cx, slice<3, 0>(operation_mode).value(), image_data.multiplication))
        cx.report(severity::warning, image_data.multiply_mode_warning.view());
    if (!(sign == 'X' || unregistered_warning_given.value() == '1')) {
        cx.report(severity::warning, image_data.unregistered_warning.view());
        self.assign(unregistered_warning_given, '1');
    }
}

/// Three operands become a carry and a sum vector, or in the logic modes a logic function of them.
void dsp_slice::compress_body(context& cx, activation<signal_list<48, 48>> self) {
    // Works on each of the 48 places alone, without passing carries along; that is left to the
    // adder. The two term vectors are variables, so the assignments at the end already see the
    // values computed in this run.
    const word &first = o1, &second = o2;
    // ALU mode bit 0 complements O3 before either term is formed, so both see the same third
    // operand.
    const word third = bit<0>(alu_mode).value() == '1' ? ~o3.value() : o3.value();
    // The majority of the three bits, which is the carry out of a place. With O2 all zeros it is
    // O1 and the third operand, with O2 all ones it is O1 or the third operand, which is how the
    // logic modes get their functions.
    logic_terms = ((first & second) | (third & second)) | (first & third);
    // The sum bit of each place. For bits 1, 1 and 0 the majority is 1 and this is 0: together 2 x
    // 1 + 0 = 2. With O2 all zeros it is a plain exclusive or, with O2 all ones its complement.
    xor_terms = (third ^ first) ^ second;
    // ALU mode bit 2 drops the carries for a vector of zeros, so that places no longer affect each
    // other.
    self.assign(carry_vector, bit<2>(alu_mode).value() == '1' ? from_image(cx).replacement_carries : logic_terms);
    // ALU mode bit 3 sends the majority out as the sum. With bits 3 and 2 both '1' and O2 all
    // zeros, the outcome is therefore O1 and the third operand.
    self.assign(sum_vector, bit<3>(alu_mode).value() == '1' ? logic_terms : xor_terms);
}

// The first kind of reset needs a match now, the second a match before and none now, so before '1'
// and now '0' triggers only the second. An 'X' equals neither '1' nor '0' and so triggers no reset
// where a definite value is asked for.
bool dsp_slice::resets_automatically(context& cx, logic detected, logic detected_before) {
    const auto& image_data = from_image(cx);
    return (image_data.auto_reset.view() == image_data.reset_on_match.view() && detected == '1') ||
           (image_data.auto_reset_again.view() == image_data.reset_on_lost_match.view() && detected_before == '1' &&
            detected == '0');
}

// One unclean element in either vector is enough, and it taints the answer for both. detect_body
// passes vectors in which the elements to be ignored were forced to '1' beforehand.
bool dsp_slice::has_metavalue_in(const word& first, const word& second) {
    bool found = false;
    for (const word* vector : {&first, &second})
        for (logic element : *vector) found |= !element.clean();
    return found;
}
CORVEL_SUBPROGRAM(welmar_a_e45c88e1_c0358b53_sub_709, dsp_slice::has_metavalue_in)

/// (not addend) shifted left by some places, as the mask of a rounding mode.
dsp::word dsp_slice::mask_shifted(context&, integer places) const {
    // The shift works on bits, so the nine-valued elements are reduced to one byte each first. An
    // addend ending in 00011, with zeros above, complements to ones ending in 11100, and a shift
    // by one place ends it in 11000: bits 2 to 0 are compared and the rest are masked.
    std::array<byte, 48> bits;
    // Whatever is neither '1' nor 'H' counts as 0, so an unknown addend bit leaves its place, once
    // shifted, unmasked.
    std::ranges::transform(~addend.value(), bits.begin(), [](logic x) { return byte(x == '1' || x == 'H'); });
    const auto* shifted =
        static_cast<const byte*>(vakt_vhdl_bit_vector_shift_op(shift_left_logical, bits.data(), places, 48));
    word result;
    // Turns the shifted bytes back into logic elements, in the same order from the left.
    std::transform(shifted, shifted + 48, result.begin(), [](byte b) { return logic::of_bit(b); });
    return result;
}

// The first matching pair wins. If none matches, no assignment is made and the mask keeps its
// value.
void dsp_slice::select_mask_body(context& cx, activation<signal_list<48>> self) {
    const auto& image_data = from_image(cx);
    if (image_data.mask_select.view() == image_data.mask_from_generic.view())
        self.assign(mask, from_bits(image_data.mask));
    else if (image_data.mask_select_again.view() == image_data.mask_from_addend.view()) self.assign(mask, addend);
    else if (image_data.mask_select_once_more.view() == image_data.mask_shifted_once.view())
        self.assign(mask, mask_shifted(cx, 1));
    else if (image_data.mask_select_at_last.view() == image_data.mask_shifted_twice.view())
        self.assign(mask, mask_shifted(cx, 2));
}

// Finds whether the adder's output matches the pattern, and whether it matches the pattern's
// complement. Both answers share the validity, reset and metavalue tests.
void dsp_slice::detect_body(context& cx, activation<signal_list<1, 1>> self) {
    // A '1' in the check mask turns any element into '1' through the or, so an 'X' in that place
    // is not counted as a metavalue.
    checked_output = adder_output.value() | x_check_mask.value();
    checked_vector = x_check_vector.value() | x_check_mask.value();
    // Must be known before the comparisons below, which read it.
    has_metavalue = has_metavalue_in(checked_output, checked_vector);
    const auto detected = [&](const word& expected) -> logic {
        // An invalid mode makes the answer unknown rather than false. This comes first, so it also
        // wins over the reset and the metavalue test below.
        if (!mode_valid.value() || !second_validity.value()) return 'X';
        // The mask turns its places into '1' on both sides, so they are equal whatever they held.
        // With all but bits 2 to 0 masked, an output ending in 11101 matches a pattern ending in
        // 00101.
        const bool equal = signed_equal(cx, adder_output.value() | mask.value(), expected | mask.value());
        // During set/reset, or with a metavalue in the checked vectors, the answer is '0' and not
        // 'X'.
        return logic::of_bit(equal && set_reset.value() == '0' && !has_metavalue);
    };
    self.assign(pattern_detect, detected(pattern));
    // The complement is taken of the pattern alone; the same mask then applies to it.
    self.assign(complement_detect, detected(~pattern.value()));
}

// Two shift registers of two places each: places 0 and 1 hold the complement's outcomes, 2 and 3
// the pattern's, with the newer one first. On hold, neither history nor signals change.
void dsp_slice::detect_history_body(context&, activation<signal_list<1, 1, 1, 1>> self) {
    const clocking how = result_clocking();
    if (how == clocking::hold) return;
    if (how == clocking::load) {
        // The older place must be filled before the newer one is overwritten, or both would hold
        // the new outcome.
        history[1] = history[0], history[0] = complement_detect;
        history[3] = history[2], history[2] = pattern_detect;
    }
    // A load shows the new outcome as the stage and the previous one as the past. After outcomes
    // '1' and then '0', the stage is '0' and the past '1'. Otherwise all four signals go to '0'.
    self.assign(complement_detect_stage, how == clocking::load ? history[0] : '0');
    self.assign(complement_detect_past, how == clocking::load ? history[1] : '0');
    self.assign(pattern_detect_stage, how == clocking::load ? history[2] : '0');
    self.assign(pattern_detect_past, how == clocking::load ? history[3] : '0');
    // Clears the variables as well, so that the first load afterwards shows '0' as the past and
    // not an outcome from before the clear.
    if (how != clocking::load) std::ranges::fill(history, logic('0'));
}

void dsp_slice::prepare_outputs_body(context& cx,
                                     activation<signal_list<30, 18, 1, 1, 48, 48, 1, 1, 4, 1, 1>> self) {
    self.assign(wide_cascade_shown, wide_cascade_source);
    self.assign(narrow_cascade_shown, narrow_cascade_source);
    self.assign(first_status_shown, first_status);
    self.assign(second_status_shown, second_status);
    self.assign(result_shown, result);
    // The same result goes to two signals, as the result port and the cascade port are driven
    // separately.
    self.assign(result_cascade_shown, result);
    self.assign(sign_cascade_shown, sign_cascade_source);
    // With an automatic reset the carries are blanked but the result is still shown as it is.
    const bool resets = auto_reset.value();
    self.assign(carry_cascade_shown, resets ? logic('0') : carry_cascade_source.value());
    self.assign(carry_out_shown, resets ? from_image(cx).auto_reset_carries : carry_out_source.value());
    self.assign(complement_detect_shown, complement_detect);
    self.assign(pattern_detect_shown, pattern_detect);
}

// The sizes in the signal list follow the order of the calls below, 30 for the wide cascade, 18
// for the narrow one and so on, so the two should be kept in step.
void dsp_slice::drive_outputs_body(context&, activation<signal_list<30, 18, 1, 4, 1, 48, 1, 1, 48, 1, 1>> self) {
    const auto show = [&](const auto& port, const auto& shown) {
        // By the rule of inertial delay, a change that is undone sooner than the output delay
        // never reaches the port.
        self.assign(via<drive::inertial, output_delay>(port), shown);
    };
    show(wide_cascade_out, wide_cascade_shown);
    show(narrow_cascade_out, narrow_cascade_shown);
    show(carry_cascade_out, carry_cascade_shown);
    show(carry_out, carry_out_shown);
    show(first_status_out, first_status_shown);
    show(result_out, result_shown);
    show(complement_detect_out, complement_detect_shown);
    show(pattern_detect_out, pattern_detect_shown);
    show(result_cascade_out, result_cascade_shown);
    show(second_status_out, second_status_shown);
    show(sign_cascade_out, sign_cascade_shown);
}

// clang-format off
CORVEL_PROCESS(3809, dsp_slice, buffer_wide)
CORVEL_PROCESS(3810, dsp_slice, buffer_wide_cascade)
CORVEL_PROCESS(3811, dsp_slice, buffer_alu_mode)
CORVEL_PROCESS(3812, dsp_slice, buffer_narrow)
CORVEL_PROCESS(3813, dsp_slice, buffer_narrow_cascade)
CORVEL_PROCESS(3814, dsp_slice, buffer_addend)
CORVEL_PROCESS(3815, dsp_slice, buffer_carry_cascade)
CORVEL_PROCESS(3816, dsp_slice, buffer_carry)
CORVEL_PROCESS(3817, dsp_slice, buffer_carry_select)
CORVEL_PROCESSES(dsp_slice, buffer_enables, 3818, 3819, 3820, 3821, 3822, 3823, 3824, 3825, 3826, 3827, 3828, 3829, 3830)
CORVEL_PROCESS(3831, dsp_slice, buffer_clock)
CORVEL_PROCESS(3832, dsp_slice, buffer_pre_add)
CORVEL_PROCESS(3833, dsp_slice, buffer_input_mode)
CORVEL_PROCESS(3834, dsp_slice, buffer_sign_cascade)
CORVEL_PROCESS(3835, dsp_slice, buffer_operation_mode)
CORVEL_PROCESS(3836, dsp_slice, buffer_result_cascade)
CORVEL_PROCESSES(dsp_slice, buffer_resets, 3837, 3838, 3839, 3840, 3841, 3842, 3843, 3844, 3845, 3846)
CORVEL_PROCESS(3847, dsp_slice, buffer_set_reset)
CORVEL_PROCESS(3848, dsp_slice, enable_mode_check)
CORVEL_PROCESS(3849, dsp_slice, select_wide)
CORVEL_PROCESS(3850, dsp_slice, wide_stages)
CORVEL_PROCESS(3851, dsp_slice, pass_wide_stage)
CORVEL_PROCESS(3852, dsp_slice, pass_wide_cascade)
CORVEL_PROCESS(3853, dsp_slice, select_wide_term)
CORVEL_PROCESS(3854, dsp_slice, select_narrow)
CORVEL_PROCESS(3855, dsp_slice, narrow_stages)
CORVEL_PROCESS(3856, dsp_slice, pass_narrow_stage)
CORVEL_PROCESS(3857, dsp_slice, pass_narrow_cascade)
CORVEL_PROCESS(3858, dsp_slice, select_second_factor)
CORVEL_PROCESS(3859, dsp_slice, addend_register)
CORVEL_PROCESS(3860, dsp_slice, pass_addend)
CORVEL_PROCESS(3861, dsp_slice, pre_add_input_register)
CORVEL_PROCESS(3862, dsp_slice, pass_pre_add)
CORVEL_PROCESS(3863, dsp_slice, select_pre_add_term)
CORVEL_PROCESS(3864, dsp_slice, pre_add)
CORVEL_PROCESS(3865, dsp_slice, pre_adder_register)
CORVEL_PROCESS(3866, dsp_slice, pass_pre_adder)
CORVEL_PROCESS(3867, dsp_slice, pass_first_factor)
CORVEL_PROCESS(3868, dsp_slice, input_mode_register)
CORVEL_PROCESS(3869, dsp_slice, pass_input_mode)
CORVEL_PROCESS(3870, dsp_slice, multiply)
CORVEL_PROCESS(3871, dsp_slice, product_register)
CORVEL_PROCESS(3872, dsp_slice, clear_product)
CORVEL_PROCESS(3873, dsp_slice, operation_mode_register)
CORVEL_PROCESS(3874, dsp_slice, pass_operation_mode)
CORVEL_PROCESS(3875, dsp_slice, select_o1)
CORVEL_PROCESS(3876, dsp_slice, fill_o2)
CORVEL_PROCESS(3877, dsp_slice, select_o2)
CORVEL_PROCESS(3878, dsp_slice, select_o3)
CORVEL_PROCESS(3879, dsp_slice, alu_mode_register)
CORVEL_PROCESS(3880, dsp_slice, pass_alu_mode)
CORVEL_PROCESS(3881, dsp_slice, carry_select_register)
CORVEL_PROCESS(3882, dsp_slice, pass_carry_select)
CORVEL_PROCESS(3883, dsp_slice, warn_of_sign_carry)
CORVEL_PROCESS(3884, dsp_slice, carry_input_register)
CORVEL_PROCESS(3885, dsp_slice, pass_carry_input)
CORVEL_PROCESS(3886, dsp_slice, sign_carry_register)
CORVEL_PROCESS(3887, dsp_slice, find_sign_carry)
CORVEL_PROCESS(3888, dsp_slice, select_carry)
CORVEL_PROCESS(3889, dsp_slice, gate_carry)
CORVEL_PROCESS(3890, dsp_slice, compress)
CORVEL_PROCESS(3891, dsp_slice, add_segment_0)
CORVEL_PROCESS(3892, dsp_slice, take_vector_bit_0)
CORVEL_PROCESS(3893, dsp_slice, take_segment_carry_0)
CORVEL_PROCESS(3894, dsp_slice, add_carries_0)
CORVEL_PROCESS(3895, dsp_slice, show_carry_0)
CORVEL_PROCESS(3896, dsp_slice, gate_segment_carry_0)
CORVEL_PROCESS(3897, dsp_slice, gate_vector_bit_0)
CORVEL_PROCESS(3898, dsp_slice, add_segment_1)
CORVEL_PROCESS(3899, dsp_slice, take_vector_bit_1)
CORVEL_PROCESS(3900, dsp_slice, take_segment_carry_1)
CORVEL_PROCESS(3901, dsp_slice, add_carries_1)
CORVEL_PROCESS(3902, dsp_slice, show_carry_1)
CORVEL_PROCESS(3903, dsp_slice, gate_segment_carry_1)
CORVEL_PROCESS(3904, dsp_slice, gate_vector_bit_1)
CORVEL_PROCESS(3905, dsp_slice, add_segment_2)
CORVEL_PROCESS(3906, dsp_slice, take_vector_bit_2)
CORVEL_PROCESS(3907, dsp_slice, take_segment_carry_2)
CORVEL_PROCESS(3908, dsp_slice, add_carries_2)
CORVEL_PROCESS(3909, dsp_slice, show_carry_2)
CORVEL_PROCESS(3910, dsp_slice, gate_segment_carry_2)
CORVEL_PROCESS(3911, dsp_slice, gate_vector_bit_2)
CORVEL_PROCESS(3912, dsp_slice, add_segment_3)
CORVEL_PROCESS(3913, dsp_slice, take_segment_3_carry)
CORVEL_PROCESS(3914, dsp_slice, show_carry_3)
CORVEL_PROCESS(3915, dsp_slice, take_top_carry)
CORVEL_PROCESS(3916, dsp_slice, take_segment_3_overflow)
CORVEL_PROCESS(3917, dsp_slice, join_segments)
CORVEL_PROCESSES(dsp_slice, mask_carries, 3918, 3919, 3920, 3921)
CORVEL_PROCESS(3922, dsp_slice, find_auto_reset)
CORVEL_PROCESS(3923, dsp_slice, carry_out_register)
CORVEL_PROCESS(3924, dsp_slice, pass_carry_out)
CORVEL_PROCESS(3925, dsp_slice, keep_top_carry)
CORVEL_PROCESS(3926, dsp_slice, pass_carry_cascade)
CORVEL_PROCESS(3927, dsp_slice, select_sign)
CORVEL_PROCESS(3928, dsp_slice, pass_sign_cascade)
CORVEL_PROCESS(3929, dsp_slice, result_register)
CORVEL_PROCESS(3930, dsp_slice, pass_result)
CORVEL_PROCESS(3931, dsp_slice, select_pattern)
CORVEL_PROCESS(3932, dsp_slice, select_mask)
CORVEL_PROCESS(3933, dsp_slice, detect)
CORVEL_PROCESS(3934, dsp_slice, detect_history)
CORVEL_PROCESS(3935, dsp_slice, show_status)
CORVEL_PROCESS(3936, dsp_slice, check_mode)
CORVEL_PROCESS(3937, dsp_slice, prepare_outputs)
CORVEL_PROCESS(3938, dsp_slice, drive_outputs)
// clang-format on

/// The internal clock wakes the registers in the order of their numbers.
#define REGISTER(name) dsp_slice::offset + offsetof(dsp_slice, name)
CORVEL_ROUTINE(1394, signal_at<0x3B330>,
               wake<REGISTER(wide_stages), REGISTER(narrow_stages), REGISTER(addend_register),
                    REGISTER(pre_add_input_register), REGISTER(pre_adder_register), REGISTER(input_mode_register),
                    REGISTER(product_register), REGISTER(operation_mode_register), REGISTER(alu_mode_register),
                    REGISTER(carry_select_register), REGISTER(carry_input_register), REGISTER(sign_carry_register),
                    REGISTER(carry_out_register), REGISTER(result_register), REGISTER(detect_history)>,
               event<>)
#undef REGISTER

#define AT(member, at) offsetof(dsp_slice, member) == (at)
static_assert(AT(wide_in, 0x1E0) && AT(clock_in, 0x590) && AT(reset_in, 0x670) && AT(alu_mode_inversion, 0x850) &&
              AT(wide_copy, 0xF80) && AT(clock, 0x1330) && AT(set_reset, 0x13A0) && AT(reset_copy, 0x1440) &&
              AT(wide_cascade_shown, 0x1620) && AT(sign_cascade_shown, 0x17B0) && AT(addend, 0x1940) &&
              AT(pre_add_path, 0x1980) && AT(multiplier_output, 0x1B20) && AT(result, 0x1D30) &&
              AT(unlisted_flag, 0x1D90) && AT(mode_valid, 0x1E20) && AT(alu_mode_stage, 0x1EB0) &&
              AT(first_status, 0x2020) && AT(adder_output, 0x2200) && AT(mode_code, 0x22F0) &&
              AT(mode_check_enable, 0x2320) && AT(pattern, 0x23D0) && AT(segment_3, 0x24B0) &&
              AT(boundaries, 0x24D0) && AT(segment_3_carry, 0x25F0) && AT(segment_3_overflow, 0x2650) &&
              AT(gated_vector_bit, 0x26B0) && AT(gated_segment_carry, 0x2740) && AT(first_line, 0x2A64));
// The variables lie packed, without alignment: configuration_error is one byte at 0x2A90 and
// logic_terms starts at the odd 0x2A91. The four places of `history` fill 0x2B98 to 0x2B9B, right
// before mode_line.
static_assert(AT(configuration_error, 0x2A90) && AT(logic_terms, 0x2A91) && AT(xor_terms, 0x2AD4) &&
              AT(has_metavalue, 0x2B14) && AT(checked_output, 0x2B15) && AT(checked_vector, 0x2B58) &&
              AT(history, 0x2B98) && AT(mode_line, 0x2B9C) && AT(warn_armed, 0x2BC8) && AT(mode_key, 0x2BCA));
// Each record lies 80 bytes before its first buffer.
static_assert(AT(buffer_wide, 0x2BE4) && AT(buffer_enables, 0x303C - 80) && AT(buffer_set_reset, 0x3BDC - 80) &&
              AT(enable_mode_check, 0x3C40 - 80) && AT(wide_stages, 0x3D24 - 80) && AT(compress, 0x5020 - 80) &&
              AT(add_segment_3, 0x5948 - 80) && AT(mask_carries, 0x5BD8 - 80) && AT(result_register, 0x6038 - 80) &&
              AT(check_mode, 0x641C - 80) && AT(prepare_outputs, 0x64A8 - 80) && AT(drive_outputs, 0x6658 - 80) &&
              sizeof(dsp_slice) == 0x67B8);
// Checks the first and the last register of the clock's wake list as absolute positions. As
// wide_stages lies at 0x3D24 - 80 = 0x3CD4 within the slice, 0x5FAB4 fixes the slice's own offset
// at 0x5BDE0.
static_assert(dsp_slice::offset + offsetof(dsp_slice, wide_stages) == 0x5FAB4 &&
              dsp_slice::offset + offsetof(dsp_slice, detect_history) == 0x62094);
#undef AT

} // namespace corvel
