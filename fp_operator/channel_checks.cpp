// The rules on an operator core's channels: operands A, B and C, the operation, and the result. Each has
// a data field, and may have a side-band field and a marker bit.
#include "fp_operator/checks.hpp"
#include "packages/building_blocks/utilities.hpp"

namespace corvel::fp {

using building_blocks::round_up_to_bytes;

void generic_checker::check_control_options() {
    const channel_messages& say = words.channels;
    require_binary(g.control_option_1, say.option_1_not_binary);
    if (g.control_option_1) require(g.latency != 0, say.option_1_needs_latency);
    require_binary(g.control_option_2, say.option_2_not_binary);
    if (g.control_option_2) require(g.latency != 0, say.option_2_needs_latency);
}

void generic_checker::check_status_flags() {
    const channel_messages& say = words.channels;
    require_binary(g.status_flag_1, say.status_1_not_binary);
    require_binary(g.status_flag_2, say.status_2_not_binary);
    require_binary(g.status_flag_3, say.status_3_not_binary);
    require_binary(g.status_flag_4, say.status_4_not_binary);
    require_binary(g.status_flag_6, say.status_6_not_binary);
    require_binary(g.status_flag_5, say.status_5_not_binary);

    const bool has_pole = op.divide || op.reciprocal || op.reciprocal_square_root || op.logarithm;
    if (g.status_flag_4) require(has_pole, say.status_4_unavailable);
    if (g.status_flag_5) require(asks_for_accumulator(op), say.status_5_unavailable);
    if (g.status_flag_6) require(asks_for_accumulator(op), say.status_6_unavailable);
}

void generic_checker::check_presence(string_ref name, flag present, bool needed, string_ref missing,
                                     string_ref unused) {
    require_binary(present, words.channels.has, name, words.channels.presence_not_binary);
    if (needed) require(present.value != 0, missing);
    else require(!present, unused);
}

void generic_checker::check_extras(string_ref name, flag has_sideband, flag has_marker) {
    require_binary(has_sideband, name, words.channels.sideband_not_binary);
    require_binary(has_marker, name, words.channels.marker_not_binary);
}

void generic_checker::check_data_width(string_ref name, format f, integer data_width) {
    const integer padded = round_up_to_bytes(f.width);
    require(data_width == padded, name, words.channels.data_holds, name, words.channels.width_in_bytes, padded);
}

void generic_checker::check_inputs() {
    const channel_messages& say = words.channels;
    const bool needs_c = op.multiply_add || op.multiply_subtract;
    const bool needs_b = needs_c || op.add || op.subtract || op.multiply || op.divide || op.compare;
    const bool needs_operation = (op.add && op.subtract) || (op.multiply_add && op.multiply_subtract) ||
                                 (op.accumulate && op.accumulate_negated) ||
                                 (op.compare && g.compare_select == comparison::from_channel);

    check_extras(words.a, g.a_has_sideband, g.a_has_marker);
    check_data_width(words.a, g.a, g.a_data_width);

    check_presence(words.b, g.has_b, needs_b, say.b_missing, say.b_unused);
    check_extras(words.b, g.b_has_sideband, g.b_has_marker);
    if (g.has_b) check_data_width(words.b, g.b, g.b_data_width);

    check_presence(words.c, g.has_c, needs_c, say.c_missing, say.c_unused);
    check_extras(words.c, g.c_has_sideband, g.c_has_marker);
    if (g.has_c) check_data_width(words.c, g.c, g.c_data_width);

    check_presence(words.operation, g.has_operation, needs_operation, say.operation_missing, say.operation_unused);
    check_extras(words.operation, g.operation_has_sideband, g.operation_has_marker);
    constexpr integer code_width = 6;
    const integer padded = round_up_to_bytes(code_width);
    if (g.has_operation)
        require(g.operation_data_width == padded, say.operation_code_has, code_width, say.bits_in_bytes, padded);
}

void generic_checker::check_result() {
    const channel_messages& say = words.channels;
    check_extras(words.result, g.result_has_sideband, g.result_has_marker);

    // The inputs' side-bands and the status flags have no way out but the result's side-band.
    if (g.result_has_sideband.value == 0) {
        require(!g.a_has_sideband, words.a, say.sideband_lost);
        require(!g.b_has_sideband, words.b, say.sideband_lost);
        require(!g.c_has_sideband, words.c, say.sideband_lost);
        require(!g.operation_has_sideband, words.operation, say.sideband_lost);
        require(!g.status_flag_1, say.status_1_lost);
        require(!g.status_flag_2, say.status_2_lost);
        require(!g.status_flag_3, say.status_3_lost);
        require(!g.status_flag_4, say.status_4_lost);
        require(!g.status_flag_5, say.status_5_lost);
        require(!g.status_flag_6, say.status_6_lost);
    }
    check_data_width(words.result, g.result, g.result_data_width);

    const integer sideband_sum = g.a_sideband_width + g.b_sideband_width + g.c_sideband_width +
                                 g.operation_sideband_width + g.status_flag_1.value + g.status_flag_2.value +
                                 g.status_flag_3.value + g.status_flag_4.value + g.status_flag_5.value +
                                 g.status_flag_6.value;
    if (g.result_has_sideband) require(g.result_sideband_width == sideband_sum, say.sideband_sum, sideband_sum);
}

void generic_checker::check_marker_source() {
    using enum marker_source;
    const channel_messages& say = words.channels;
    const marker_source source = g.result_marker_source;
    const bool combines = source == first_combination || source == second_combination;
    require(combines || within(source, none, operation), say.unknown_marker_source);
    if (!g.result_has_marker) return;

    // Indexed by the source that stands for each channel.
    const fixed_array<flag, to(1, 4)> marker_vector{
        {g.a_has_marker, g.b_has_marker, g.c_has_marker, g.operation_has_marker}};
    if (!std::ranges::all_of(marker_vector, &flag::binary)) return report(severity::note, say.markers_not_binary);

    const integer marked = std::ranges::count(marker_vector, 1, &flag::value);
    const bool picks_a_marker = within(source, a, operation) && marker_vector[integer(source)];
    // With all four marked, whatever else is wrong has just been reported as unknown.
    if (marked == 0 || picks_a_marker || (marked > 1 && combines) || (marked == 4 && source != none)) return;

    string_ref choices{};
    const auto offer = [&](marker_source choice) {
        choices =
            choices.length() == 0 ? cx.join(integer(choice)) : cx.join(choices, words.or_else, integer(choice));
    };
    for (marker_source channel : {a, b, c, operation})
        if (marker_vector[integer(channel)]) offer(channel);
    if (marked > 1) offer(first_combination), offer(second_combination);

    const string_ref operands_only[] = {say.one_operand_marked, say.two_operands_marked, say.three_operands_marked};
    const string_ref with_operation[] = {say.operation_marked, say.operation_and_one_marked,
                                         say.operation_and_two_marked, say.all_marked};
    reject(
        cx.join(say.source_takes, choices, (g.operation_has_marker ? with_operation : operands_only)[marked - 1]));
}

} // namespace corvel::fp
