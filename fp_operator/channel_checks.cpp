// The rules on an operator core's channels: operands A, B and C, the operation, and the result. Each has
// a data field, and may have a side-band field and a marker bit.
#include "fp_operator/checks.hpp"
#include "packages/building_blocks/utilities.hpp"

namespace corvel::fp {

using building_blocks::round_up_to_bytes;

// An operator without pipeline stages passes only with both options off; the latency is not looked
// at for an option that is 0.
void generic_checker::check_control_options() {
    const channel_messages& say = words.channels;
    require_binary(generics.control_option_1, say.option_1_not_binary);
    if (generics.control_option_1) require(generics.latency != 0, say.option_1_needs_latency);
    require_binary(generics.control_option_2, say.option_2_not_binary);
    if (generics.control_option_2) require(generics.latency != 0, say.option_2_needs_latency);
}

void generic_checker::check_status_flags() {
    const channel_messages& say = words.channels;
    require_binary(generics.status_flag_1, say.status_1_not_binary);
    require_binary(generics.status_flag_2, say.status_2_not_binary);
    require_binary(generics.status_flag_3, say.status_3_not_binary);
    require_binary(generics.status_flag_4, say.status_4_not_binary);
    require_binary(generics.status_flag_6, say.status_6_not_binary);
    require_binary(generics.status_flag_5, say.status_5_not_binary);

    // These operations can give an infinite result for a finite operand: a division by zero, the
    // reciprocal or reciprocal root of zero, and the logarithm of zero.
    const bool has_pole = op.divide || op.reciprocal || op.reciprocal_square_root || op.logarithm;
    if (generics.status_flag_4) require(has_pole, say.status_4_unavailable);
    if (generics.status_flag_5) require(asks_for_accumulator(op), say.status_5_unavailable);
    if (generics.status_flag_6) require(asks_for_accumulator(op), say.status_6_unavailable);
}

// The presence flag must match the need in both directions: a channel that is needed but left out
// is an error, and so is one that is present but not read. The caller supplies the two texts
// because the reasons differ from channel to channel.
void generic_checker::check_presence(string_ref name, flag present, bool needed, string_ref missing,
                                     string_ref unused) {
    // The pieces make up the name of the generic: "has_", then the channel, then the rule.
    require_binary(present, words.channels.has, name, words.channels.presence_not_binary);
    if (needed) require(present.value != 0, missing);
    else require(!present, unused);
}

// Here the channel's name comes first, because the generics are called after it, as in
// b_has_marker.
void generic_checker::check_extras(string_ref name, flag has_sideband, flag has_marker) {
    require_binary(has_sideband, name, words.channels.sideband_not_binary);
    require_binary(has_marker, name, words.channels.marker_not_binary);
}

// The width must equal the padded one, not merely be large enough. A format of 33 bits needs 40;
// both 33 and 48 are refused.
void generic_checker::check_data_width(string_ref name, format f, integer data_width) {
    const integer padded = round_up_to_bytes(f.width);
    require(data_width == padded, name, words.channels.data_holds, name, words.channels.width_in_bytes, padded);
}

void generic_checker::check_inputs() {
    const channel_messages& say = words.channels;
    // The product in a multiply-add takes A and B, so an operation that needs C needs B as well.
    const bool needs_c = op.multiply_add || op.multiply_subtract;
    const bool needs_b = needs_c || op.add || op.subtract || op.multiply || op.divide || op.compare;
    // The operation channel is needed just where something is left to choose at run time: which of
    // a pair to perform, or which comparison to make. An adder that cannot subtract has no such
    // choice.
    const bool needs_operation = (op.add && op.subtract) || (op.multiply_add && op.multiply_subtract) ||
                                 (op.accumulate && op.accumulate_negated) ||
                                 (op.compare && generics.compare_select == comparison::from_channel);

    // Channel A has no presence flag to check, since its format and width are checked whatever the
    // operation.
    check_extras(words.a, generics.a_has_sideband, generics.a_has_marker);
    check_data_width(words.a, generics.a, generics.a_data_width);

    check_presence(words.b, generics.has_b, needs_b, say.b_missing, say.b_unused);
    check_extras(words.b, generics.b_has_sideband, generics.b_has_marker);
    // The width of an absent channel has no meaning and is left unchecked; C and the operation are
    // treated alike.
    if (generics.has_b) check_data_width(words.b, generics.b, generics.b_data_width);

    check_presence(words.c, generics.has_c, needs_c, say.c_missing, say.c_unused);
    check_extras(words.c, generics.c_has_sideband, generics.c_has_marker);
    if (generics.has_c) check_data_width(words.c, generics.c, generics.c_data_width);

    check_presence(words.operation, generics.has_operation, needs_operation, say.operation_missing,
                   say.operation_unused);
    check_extras(words.operation, generics.operation_has_sideband, generics.operation_has_marker);
    constexpr integer code_width = 6;
    // The code of 6 bits is padded to 8, like the data of the other channels.
    const integer padded = round_up_to_bytes(code_width);
    if (generics.has_operation)
        require(generics.operation_data_width == padded, say.operation_code_has, code_width, say.bits_in_bytes,
                padded);
}

void generic_checker::check_result() {
    const channel_messages& say = words.channels;
    check_extras(words.result, generics.result_has_sideband, generics.result_has_marker);

    // The inputs' side-bands and the status flags have no way out but the result's side-band.
    if (generics.result_has_sideband.value == 0) {
        // Each flag is checked by itself, so a core with several side-bands to pass on gets a
        // message for each that would be lost.
        require(!generics.a_has_sideband, words.a, say.sideband_lost);
        require(!generics.b_has_sideband, words.b, say.sideband_lost);
        require(!generics.c_has_sideband, words.c, say.sideband_lost);
        require(!generics.operation_has_sideband, words.operation, say.sideband_lost);
        require(!generics.status_flag_1, say.status_1_lost);
        require(!generics.status_flag_2, say.status_2_lost);
        require(!generics.status_flag_3, say.status_3_lost);
        require(!generics.status_flag_4, say.status_4_lost);
        require(!generics.status_flag_5, say.status_5_lost);
        require(!generics.status_flag_6, say.status_6_lost);
    }
    check_data_width(words.result, generics.result, generics.result_data_width);

    // The result's side-band carries the inputs' side-bands and one bit for each status flag that
    // is on. Widths of 8 for A and 4 for B with two status flags add up to 14. The sum is compared
    // only if the result has a side-band.
    const integer sideband_sum = generics.a_sideband_width + generics.b_sideband_width + generics.c_sideband_width +
                                 generics.operation_sideband_width + generics.status_flag_1.value +
                                 generics.status_flag_2.value + generics.status_flag_3.value +
                                 generics.status_flag_4.value + generics.status_flag_5.value +
                                 generics.status_flag_6.value;
    if (generics.result_has_sideband)
        require(generics.result_sideband_width == sideband_sum, say.sideband_sum, sideband_sum);
}

void generic_checker::check_marker_source() {
    using enum marker_source;
    const channel_messages& say = words.channels;
    const marker_source source = generics.result_marker_source;
    // The two combinations are tested by themselves, apart from the range from none to operation.
    const bool combines = source == first_combination || source == second_combination;
    require(combines || within(source, none, operation), say.unknown_marker_source);
    // Without a marker on the result, its source has no effect, so any known value will do.
    if (!generics.result_has_marker) return;

    // Indexed by the source that stands for each channel.
    const fixed_array<flag, to(1, 4)> marker_vector{
        {generics.a_has_marker, generics.b_has_marker, generics.c_has_marker, generics.operation_has_marker}};
    // The count and the choice below rest on values of 0 and 1, so with any other value the check
    // stops at a note.
    if (!std::ranges::all_of(marker_vector, &flag::binary)) return report(severity::note, say.markers_not_binary);

    const integer marked = std::ranges::count(marker_vector, 1, &flag::value);
    // The range test must come first: marker_vector has places 1 to 4 only, and the other sources
    // would index outside it.
    const bool picks_a_marker = within(source, a, operation) && marker_vector[integer(source)];
    // With all four marked, whatever else is wrong has just been reported as unknown.
    if (marked == 0 || picks_a_marker || (marked > 1 && combines) || (marked == 4 && source != none)) return;

    // From here on the source is wrong, and the message lists the values that would be right. With
    // A and C marked, these are 1, 3 and the two combinations.
    string_ref choices{};
    const auto offer = [&](marker_source choice) {
        choices =
            choices.length() == 0 ? cx.join(integer(choice)) : cx.join(choices, words.or_else, integer(choice));
    };
    for (marker_source channel : {a, b, c, operation})
        if (marker_vector[integer(channel)]) offer(channel);
    // A combination needs at least two markers, so it is not offered for a single one.
    if (marked > 1) offer(first_combination), offer(second_combination);

    // Both arrays are indexed by marked - 1, and marked is at least 1 here. Three entries are
    // enough for this one, as it is used when the operation has no marker.
    const string_ref operands_only[] = {say.one_operand_marked, say.two_operands_marked, say.three_operands_marked};
    // The operation counts as one of the marked: with the operation and B, marked is 2 and the
    // second text is taken. The last text serves a source of none with all four marked.
    const string_ref with_operation[] = {say.operation_marked, say.operation_and_one_marked,
                                         say.operation_and_two_marked, say.all_marked};
    reject(cx.join(say.source_takes, choices,
                   (generics.operation_has_marker ? with_operation : operands_only)[marked - 1]));
}

} // namespace corvel::fp
