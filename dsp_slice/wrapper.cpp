/*
 * Turns yes-or-no choices into the texts of the slice's generics, read from the constants held
 * through the context, and ties dsp_wrapper's processes, declared in the header, to their numbers.
 * extend stands outside the unnamed namespace because the header's zero_extended calls it, so the
 * four processes that widen operands run through it while simulating.
 */
#include "dsp_slice/wrapper.hpp"

#include "corvel/subprogram.hpp"

namespace corvel::fp {

vector_ref extend(context& cx, vector_ref value, bool is_signed, integer size) {
    return numeric_std::resize(cx, value, is_signed, size);
}

namespace {

/// `a`, unless it is negative.
integer natural_or(integer a, integer b) { return a >= 0 ? a : b; }

// The values of the slice's string generics that a configuration asks for.
const dsp_wrapper::constants& texts(context& cx) { return cx.constants<dsp_wrapper::constants>(); }
// The chosen text keeps its own length and is not padded: a cascade gives 7 characters, its
// absence 6.
string_ref either(bool choice, string_ref if_true, string_ref if_false) { return choice ? if_true : if_false; }

string_ref get_cascade(context& cx, bool cascade) {
    return either(cascade, texts(cx).cascade, texts(cx).no_cascade);
}
string_ref get_use_pattern_detect(context& cx, bool detect) {
    return either(detect, texts(cx).pattern_detect, texts(cx).no_pattern_detect);
}
string_ref get_sel_mask(context& cx, bool from_addend) {
    return either(from_addend, texts(cx).mask_from_addend, texts(cx).mask_from_generic);
}
string_ref get_use_mult(context& cx, bool multiply) {
    return either(multiply, texts(cx).multiplier, texts(cx).no_multiplier);
}

} // namespace

// The number is pasted as written, so 689 gives a name ending in _sub_689; a macro passed in its
// place would not be expanded first.
#define WRAPPER_SUBPROGRAM(number, ...) CORVEL_SUBPROGRAM(fendral_v7_0_a_8b3c6b5_5a6493e6_sub_##number, __VA_ARGS__)

WRAPPER_SUBPROGRAM(689, natural_or)
WRAPPER_SUBPROGRAM(690, get_cascade)
WRAPPER_SUBPROGRAM(691, get_use_pattern_detect)
WRAPPER_SUBPROGRAM(692, get_sel_mask)
WRAPPER_SUBPROGRAM(693, get_use_mult)
WRAPPER_SUBPROGRAM(694, extend)

} // namespace corvel::fp

namespace corvel {

using fp::dsp_wrapper;

// A list here must hold as many numbers as the header counts processes, 12 enables and 7 resets,
// in index order: 3784, the third, drives slice_enables[3].
CORVEL_PROCESS(3749, dsp_wrapper, gate_status)
CORVEL_PROCESS(3778, dsp_wrapper, extend_wide)
CORVEL_PROCESS(3779, dsp_wrapper, extend_narrow)
CORVEL_PROCESS(3780, dsp_wrapper, extend_addend)
CORVEL_PROCESS(3781, dsp_wrapper, extend_pre_add)
CORVEL_PROCESSES(dsp_wrapper, pass_enables, 3782, 3783, 3784, 3785, 3786, 3787, 3788, 3789, 3790, 3791, 3792, 3793)
CORVEL_PROCESS(3794, dsp_wrapper, clear_last_enable)
CORVEL_PROCESS(3795, dsp_wrapper, pass_first_reset)
CORVEL_PROCESS(3796, dsp_wrapper, pass_second_reset)
CORVEL_PROCESSES(dsp_wrapper, pass_resets, 3797, 3798, 3799, 3800, 3801, 3802, 3803)
CORVEL_PROCESS(3804, dsp_wrapper, clear_last_reset)
CORVEL_PROCESS(3939, dsp_wrapper, return_result)

} // namespace corvel
