// The wording of the operator's checks. A text that ends in mid-sentence is followed by a name, a number
// or a line break; a blank line sets off the pieces of one message, or of one family of messages.
#pragma once

#include "corvel/context.hpp"

namespace corvel::fp {

// This is a lone carriage return, not a newline, so code that splits a message into lines must
// look for this character.
inline constexpr char line_break = '\r';

/// These name the kind of format, the field at fault, its length and the generics behind it, then the limit.
struct format_messages {
    // A message starts with the kind of format and goes on with one of the lengths, as in "This
    // floating-point format's exponent length of ".
    text<20> floating{"This floating-point "};
    text<22> fixed{"The given fixed-point "};
    // This is an opening of its own, which takes the place of both the kind of format and
    // exponent_length.
    text<78> converted_exponent{"In a conversion to or from fixed point, the floating-point exponent length of "};
    text<28> exponent_length{"format's exponent length of "};
    text<28> fraction_length{"format's fraction length of "};
    text<27> integer_length{"format's integer length of "};
    text<25> total_length{"format's total length of "};

    // It starts with a comma because it follows the number that ends the description of a length.
    text<16> determined_by{", determined by "};
    // The name of an operand or of the result goes before this, as in "a_width,". It is for a
    // length set by one generic; width_and followed by fraction_width is for one that depends on
    // two, as an exponent's does.
    text<7> width{"_width,"};
    text<11> width_and{"_width and "};
    text<16> fraction_width{"_fraction_width,"};

    // The number of the limit follows directly, which is why these four end in a space.
    text<54> under_floating_limit{"is under the limit for floating-point formats, namely "};
    text<54> above_floating_limit{"is above the limit for floating-point formats, namely "};
    text<32> under_fixed_limit{"is below the allowed minimum of "};
    text<32> above_fixed_limit{"is above the allowed maximum of "};

    // The pieces read on from one another: the name of the operand comes after this one, then
    // needs_to_reach, the least length, and to_count_shifts as the reason.
    text<53> cannot_normalise{"is too short to normalise the significand defined by "};
    text<48> needs_to_reach{"_fraction_width, and must be raised to at least "};
    text<85> to_count_shifts{
        "so that the exponent can count all the places by which the fraction might be shifted."};

    // The bracket opened here is closed by fraction_width_in_brackets, so the pieces between must
    // not be left out: "(given by a_width and by a_fraction_width),".
    text<65> cannot_span{"is too short to span the range of a fixed-point format (given by "};
    text<14> width_and_by{"_width and by "};
    text<17> fraction_width_in_brackets{"_fraction_width),"};
    text<32> must_reach{"and must be widened to at least "};
    // The leading one of a 32-bit word can be in any of 32 places, and the exponent must have a
    // value for each.
    text<132> to_place_leading_one{"so that the exponent is able to give the position of the leading one, wherever "
                                   "in the fixed-point word it lies, without overflowing."};
};

/// What each operation flag selects.
struct operation_names {
    // The names have no capital or full stop because they stand inside brackets in the middle of a
    // sentence.
    text<15> add{"adding B onto A"};
    text<20> subtract{"subtracting B from A"};
    text<20> multiply{"multiplying A with B"};
    text<18> divide{"division of A by B"};
    text<16> square_root{"square root of A"};
    text<19> compare{"a comparison with B"};
    text<22> fixed_to_float{"fixed-point A to float"};
    text<22> float_to_fixed{"float A to fixed point"};
    text<22> float_to_float{"float to another float"};
    text<16> reciprocal{"reciprocal 1 / A"};
    text<21> reciprocal_square_root{"reciprocal of sqrt(A)"};
    text<19> absolute{"absolute value of A"};
    text<20> logarithm{"the logarithm log(A)"};
    text<22> exponential{"the exponential exp(A)"};
    text<14> multiply_add{"product plus C"};
    text<14> multiply_subtract{"product less C"};
    text<24> accumulate{"accumulating by addition"};
    text<24> accumulate_negated{"accumulating a negated A"};

    // The order is that of the flags' numbers: the entry at index i belongs to op_flag_(i + 1), so
    // compare, at index 5, goes with op_flag_6 and accumulate, at 16, with op_flag_17. An
    // operation put in the middle would give the later flags the wrong names.
    std::array<string_ref, 18> all() const {
        // clang-format off
        return {add, subtract, multiply, divide, square_root, compare,
                fixed_to_float, float_to_fixed, float_to_float,
                reciprocal, reciprocal_square_root, absolute, logarithm, exponential,
                multiply_add, multiply_subtract, accumulate, accumulate_negated};
        // clang-format on
    }
};

/// Each of these follows `message_prefix`.
struct operation_messages {
    text<42> arch_choices{"arch_choice picks a design, and has to be "};

    // The flag's number follows, then its name in brackets, then flag_not_binary, which brings the
    // closing bracket: "op_flag_1 (adding B onto A) must be 0 or 1."
    text<8> op_flag{"op_flag_"};
    operation_names names;
    text<17> flag_not_binary{") must be 0 or 1."};
    text<64> too_many_operations{"only an add and the matching subtract may be selected as a pair."};
    text<39> no_operation{"no flag selects any operation to build."};

    // This text and the next two have no full stop, because use_arch_1 completes each of them with
    // its leading comma.
    text<100> arch_2_operations{
        "arch_choice 2 offers no operations other than addition, subtraction, multiplication and accumulation"};
    text<71> arch_2_adder_formats{"arch_choice 2 can add and subtract in single and double precision alone"};
    text<59> arch_2_multiplier_format{"arch_choice 2 is able to multiply in double precision alone"};
    text<66> use_arch_1{", so arch_choice must be set to 1 for this operator configuration."};

    // This and the next two texts make one message for an operation with a single operand; the
    // commas at the ends of the lines depend on that order.
    text<61> result_keeps_format{"this operation gives its result in the format of its operand,"};
    text<35> equal_widths{"so result_width must equal a_width,"};
    text<46> equal_fractions{"and the two fraction widths must be equal too."};

    // The same rule for operations with two operands, where b_width has to match as well as
    // result_width.
    text<74> one_format_for_all{"this operation takes its operands and gives its result in the same format,"};
    text<84> three_equal_widths{
        "so b_width and result_width both have to be set to just as many bits as a_width has,"};
    text<77> three_equal_fractions{"and both b_fraction_width and result_fraction_width to a_fraction_width bits."};

    // Comparison 7 alone gives four bits; the others give a single one, for which the next text is
    // meant.
    text<45> four_bit_comparison{"a compare_select of 7 needs result_width = 4."};
    text<45> one_bit_comparison{"result_width has to be 1 for this comparison."};
    // The value that was given follows at the end, as it does for dsp_usage.
    text<70> unknown_comparison{"compare_select must name one of the comparisons 0 to 8, whereas it is "};
    text<70> unknown_dsp_usage{"dsp_usage must give a level of DSP slice usage from 0 to 3, but it is "};

    text<35> unknown_interface{"interface_mode must be from 1 to 4."};
    // The least latency depends on interface_mode: 1 for mode 1, 3 for mode 2, 0 for mode 3 and 1
    // for mode 4. Each text ends just before the number of the mode.
    text<69> mode_1_latency{"latency must be 1 or more, for the handshake, when interface_mode is "};
    text<70> mode_2_latency{"latency must be at least 3, for the handshake, when interface_mode is "};
    text<77> mode_3_latency{"latency counts clock cycles and is never negative, even if interface_mode is "};
    text<70> mode_4_latency{"latency must be at least 1, for the handshake, when interface_mode is "};
    // Outside modes 1 to 4 there is no minimum to compare with, so this takes the place of the
    // four texts above.
    text<51> no_least_latency{"an unknown interface_mode gives no minimum latency."};

    // The full latency goes between this and masks_start_later. The generic has two readings, a
    // number of stages or, from 1000000000 on, a mask of registers, and what lies between is
    // neither.
    text<18> latency_reaches{"latency can reach "};
    text<63> masks_start_later{" (full latency), while register masks only begin at 1000000000."};

    text<86> rate_is_fixed{
        "rate_factor has to be 1, unless the selected operation is a division or a square root."};
    // The highest rate follows, then the ending for the operation, since a division and a square
    // root each have a limit of their own.
    text<29> rate_range{"rate_factor ranges from 1 to "};
    text<22> for_division{" when dividing A by B."};
    text<27> for_square_root{" when taking a square root."};
};

/// Each of these follows `message_prefix`. One that begins with '_' follows the name of a channel.
struct channel_messages {
    text<46> option_1_not_binary{"control_option_1 must be set to either 0 or 1."};
    text<41> option_1_needs_latency{"control_option_1 needs a nonzero latency."};
    text<47> option_2_not_binary{"control_option_2 can only be 0 (off) or 1 (on)."};
    text<42> option_2_needs_latency{"control_option_2 needs a positive latency."};

    text<49> status_1_not_binary{"status_flag_1 must be 0 (omitted) or 1 (present)."};
    text<48> status_2_not_binary{"status_flag_2 must be 0 (absent) or 1 (present)."};
    text<50> status_3_not_binary{"status_flag_3 has to be 0 (absent) or 1 (present)."};
    text<54> status_4_not_binary{"status_flag_4 can only be 0 (left out) or 1 (present)."};
    text<54> status_5_not_binary{"status_flag_5 can only be 0 (left out) or 1 (present)."};
    text<60> status_6_not_binary{"status_flag_6 can only be set to 0 (omitted) or 1 (present)."};
    // The operations listed must agree with has_pole in check_status_flags; one added there has to
    // be named here too.
    text<91> status_4_unavailable{
        "status_flag_4 is only raised by a division, a reciprocal, a reciprocal root or a logarithm."};
    text<75> status_5_unavailable{"status_flag_5 is only available if op_flag_17 or op_flag_18 is switched on."};
    text<81> status_6_unavailable{
        "status_flag_6 is only raised by an accumulator (select op_flag_17 or op_flag_18)."};

    // The presence generics have the channel's name at the end, so this piece goes before it,
    // whereas the texts that begin with an underscore go after it.
    text<4> has{"has_"};
    text<36> presence_not_binary{" must be 0 (omitted) or 1 (present)."};
    text<46> sideband_not_binary{"_has_sideband must be 0 (none) or 1 (present)."};
    text<46> marker_not_binary{"_has_marker must be 0 (absent) or 1 (present)."};

    // The channel is named twice: "b_data_width must cover the fewest bytes that hold b_width
    // bits, so its value needs to be 40" is the message for a width of 33.
    text<50> data_holds{"_data_width must cover the fewest bytes that hold "};
    text<38> width_in_bytes{"_width bits, so its value needs to be "};
    text<49> operation_code_has{"operation_data_width must hold a code that takes "};
    // The wording says one byte, which fits a code of up to 8 bits; a longer code would need
    // another text as well as another number.
    text<40> bits_in_bytes{" bits, padded to one byte, so has to be "};

    text<112> b_missing{"has_b has to be 1, because the selected operation takes a second operand, which can only "
                        "arrive along channel B."};
    // The list repeats needs_b from check_inputs in words, so the two have to change together.
    text<184> b_unused{
        "has_b must be 0, because the selected operation takes no second operand: only addition, subtraction, "
        "multiplication, division, comparison and the two multiply-add forms read channel B."};
    text<79> c_missing{"has_c must be 1, because a multiply-add takes its third operand from channel C."};
    text<189> c_unused{
        "has_c must be 0, because the selected operation takes no third operand: only the operations that add C to "
        "a product or subtract C from the product (op_flag_15 or op_flag_16) read channel C."};
    text<150> operation_missing{"has_operation must be 1, because the selected operations leave a choice to be "
                                "made at run time, and only the operation channel can convey that choice."};
    // These are the conditions of needs_operation, given by the numbers of the flags. A value of 8
    // for compare_select stands for a comparison chosen through the channel.
    text<359> operation_unused{
        "has_operation must be 0, because nothing is left to choose at run time: the operation channel is read "
        "only by an operator that both adds and subtracts (op_flag_1 with op_flag_2, op_flag_15 with op_flag_16, "
        "or op_flag_17 with op_flag_18) and by a comparison that is given its condition along with each pair of "
        "operands (op_flag_6 with compare_select set to 8)."};

    // One text serves the four input channels, because the name goes before it; the status flags
    // have no channel and so get full sentences.
    text<53> sideband_lost{"_has_sideband needs result_has_sideband to be 1, too."};
    text<56> status_1_lost{"status_flag_1 is lost unless result_has_sideband is set."};
    text<55> status_2_lost{"status_flag_2 needs result_has_sideband to be set to 1."};
    text<57> status_3_lost{"status_flag_3 is lost if result_has_sideband is set to 0."};
    text<61> status_4_lost{"status_flag_4 is lost unless result_has_sideband is set to 1."};
    text<61> status_5_lost{"status_flag_5 is lost unless result_has_sideband is set to 1."};
    text<67> status_6_lost{"status_flag_6 has no outlet unless result_has_sideband is set to 1."};
    // The expected sum follows, so that the user can copy it into the generic.
    text<100> sideband_sum{
        "result_sideband_width must be the sum of the inputs' side-band widths and the status flags, that is "};

    text<36> unknown_marker_source{"result_marker_source is unsupported."};
    // The list of allowed values follows, and then one of the seven endings below, which start
    // with a space because they come after a number.
    text<27> source_takes{"result_marker_source takes "};
    text<32> one_operand_marked{" if only that operand is marked."};
    text<40> two_operands_marked{" when two of the operands carry markers."};
    text<46> three_operands_marked{" when all three of the operands carry markers."};
    // From here on the operation is among the marked channels; the three endings above are for
    // operands alone.
    text<40> operation_marked{" if only the operation carries a marker."};
    text<48> operation_and_one_marked{" if one operand and the operation carry markers."};
    text<51> operation_and_two_marked{" when two operands and the operation carry markers."};
    text<53> all_marked{" if all the operands and the operation carry markers."};
    // This goes out as a note, and the check of the source ends there.
    text<111> markers_not_binary{"result_marker_source cannot be checked against the inputs when any of their "
                                 "marker generics is neither 0 nor 1."};
};

} // namespace corvel::fp
