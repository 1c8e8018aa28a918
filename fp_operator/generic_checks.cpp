// The checker of an operator core's generics, and its rules on operations, formats and timing.
#include "fp_operator/checks.hpp"
#include "fp_operator/latency.hpp"

namespace corvel::fp {

void generic_checker::check_operations() {
    const operation_messages& say = words.operations;
    // Used twice: an unknown design draws its own note, and it also loses the right to combine
    // addition with subtraction.
    const bool known_design =
        generics.arch_choice == architecture::standard || generics.arch_choice == architecture::short_pipeline;
    require(known_design, say.arch_choices, 1, words.or_else, 2, '.');

    // Flags and names are matched by index, so both lists need the same order. The message counts
    // from 1.
    const auto flags = op.all();
    const auto names = say.names.all();
    for (integer n = 0; n < std::ssize(flags); ++n)
        require_binary(flags[n], say.op_flag, n + 1, ' ', '(', names[n], say.flag_not_binary);

    const integer selected_count = count_selected(op);
    // Two operations may share a core only as one of these pairs. As a pair already uses up the
    // limit of 2, a third operation beside it is rejected.
    const bool pair = (op.add && op.subtract && known_design) || (op.multiply_add && op.multiply_subtract) ||
                      (op.accumulate && op.accumulate_negated);
    require(selected_count <= (pair ? 2 : 1), say.too_many_operations);
    require(selected_count >= 1, say.no_operation);
}

void generic_checker::check_short_pipeline() {
    const operation_messages& say = words.operations;
    const format precision{generics.result.width, generics.a.fraction_width};
    const bool adds = op.add || op.subtract;
    // The short pipeline has its own short list of operations, and the rules below narrow the
    // formats for adding and multiplying. An accumulator gets no format rule here.
    require(adds || op.multiply || op.accumulate || op.accumulate_negated, say.arch_2_operations, say.use_arch_1);
    if (adds)
        require(precision == single_precision || precision == double_precision, say.arch_2_adder_formats,
                say.use_arch_1);
    if (op.multiply) require(precision == double_precision, say.arch_2_multiplier_format, say.use_arch_1);
}

void generic_checker::check_formats() {
    const operation_messages& say = words.operations;
    // The one operation whose operand is fixed-point, so it leaves before the floating-point check
    // of a. Using &= instead of && makes every check run and send its notes even after one has
    // failed.
    if (op.fixed_to_float) {
        valid &= check_fixed_format(cx, generics.a, words.a);
        valid &= check_exponent_range(cx, generics.result, generics.a, words.result, words.a);
        valid &= check_floating_format(cx, generics.result, words.result);
        return;
    }

    valid &= check_floating_format(cx, generics.a, words.a);
    if (op.float_to_fixed) {
        valid &= check_fixed_format(cx, generics.result, words.result);
        // Here the operand is the floating-point side, so the two formats change places compared
        // with the conversion above.
        valid &= check_exponent_range(cx, generics.a, generics.result, words.a, words.result);
    } else if (op.square_root || op.reciprocal || op.reciprocal_square_root || op.absolute || op.logarithm ||
               op.exponential || op.accumulate || op.accumulate_negated) {
        // Only equality is tested, because a has passed its limits check above or has already been
        // reported.
        require(generics.a == generics.result, say.result_keeps_format, line_break, say.equal_widths, line_break,
                say.equal_fractions);
    } else if (op.float_to_float) {
        valid &= check_floating_format(cx, generics.result, words.result);
    } else if (op.compare) {
        if (generics.compare_select == comparison::four_bit_code)
            require(generics.result.width == 4, say.four_bit_comparison);
        else require(generics.result.width == 1, say.one_bit_comparison);
    } else {
        // Whatever matched no earlier branch ends up here, including a call with no operation
        // selected.
        require(generics.a == generics.result && generics.a == generics.b, say.one_format_for_all, line_break,
                say.three_equal_widths, line_break, say.three_equal_fractions);
    }
}

void generic_checker::check_selectors() {
    const operation_messages& say = words.operations;
    // The comparison code matters to no other operation, so an odd value is accepted when nothing
    // is compared. The cast lets the message show the number.
    if (op.compare)
        require(within(generics.compare_select, comparison{}, comparison::from_channel), say.unknown_comparison,
                integer(generics.compare_select));
    require(within(generics.dsp_usage, dsp_level::none, dsp_level::highest), say.unknown_dsp_usage,
            integer(generics.dsp_usage));
    require(within(generics.interface_mode, handshake::stalling, handshake::registered), say.unknown_interface);
}

void generic_checker::check_latency() {
    const operation_messages& say = words.operations;
    // The latency includes the interface's own registers, which an absolute value goes without.
    const handshake mode = generics.interface_mode;
    // Each mode brings its own wording while the rule stays the same: the latency must be no
    // smaller than the mode's register count.
    const auto covers_interface = [&](string_ref problem) {
        require(op.absolute || generics.latency >= interface_registers(mode), problem, integer(mode), '.');
    };
    switch (mode) {
    case handshake::stalling: covers_interface(say.mode_1_latency); break;
    case handshake::buffered: covers_interface(say.mode_2_latency); break;
    case handshake::free_running: covers_interface(say.mode_3_latency); break;
    case handshake::registered: covers_interface(say.mode_4_latency); break;
    // A mode outside the four has no register count to compare with, so it is reported as a
    // failure at once and not as a note.
    default: report(severity::failure, say.no_least_latency);
    }
    // Small numbers are plain latencies and numbers from position_mask_base up are masks of
    // positions. What lies between the two ranges has no meaning and is rejected.
    require(generics.latency <= maximum_latency || generics.latency >= position_mask_base, say.latency_reaches,
            maximum_latency, say.masks_start_later);
}

void generic_checker::check_rate() {
    const operation_messages& say = words.operations;
    if (generics.rate_factor == 1) return;
    // A result fraction of 24 bits allows factors up to 28. Only division and square root get this
    // range; for other operations each factor but 1 is rejected, 0 included.
    const integer factor_limit = generics.result.fraction_width + 4;
    const bool in_range = within(generics.rate_factor, 1, factor_limit);
    if (op.divide) require(in_range, say.rate_range, factor_limit, say.for_division);
    else if (op.square_root) require(in_range, say.rate_range, factor_limit, say.for_square_root);
    else reject(say.rate_is_fixed);
}

namespace {

/// An accumulator has one operand, and always hands that operand's marker on to the result.
void force_accumulator_settings(operator_settings& generics) {
    // Overrides what the caller asked for without a note, so later checks see these values and not
    // the original ones.
    generics.a_has_marker = generics.result_has_marker = {1};
    generics.result_marker_source = marker_source::a;
    generics.status_flag_4 = generics.has_b = generics.has_c = {0};
}

// Sets each field to its type's zero value when the flag is off, and leaves it alone otherwise.
void clear_unless(flag present, auto&... fields) {
    if (!present) ((fields = {}), ...);
}

// The order matters, because the first three calls clear flags that the later ones test. With
// has_b off, b_has_sideband on and a sideband width of 8, the flag goes first and the width then
// follows it to 0.
void clear_absent_fields(operator_settings& generics) {
    clear_unless(generics.has_b, generics.b_has_sideband, generics.b_has_marker, generics.b_data_width);
    clear_unless(generics.has_c, generics.c_has_sideband, generics.c_has_marker, generics.c_data_width);
    clear_unless(generics.has_operation, generics.operation_has_sideband, generics.operation_has_marker,
                 generics.operation_data_width);
    clear_unless(generics.a_has_sideband, generics.a_sideband_width);
    clear_unless(generics.b_has_sideband, generics.b_sideband_width);
    clear_unless(generics.c_has_sideband, generics.c_sideband_width);
    clear_unless(generics.operation_has_sideband, generics.operation_sideband_width);
    clear_unless(generics.result_has_sideband, generics.result_sideband_width);
}

/// Sends a note for each problem and then one failure, and returns the record in any case.
operator_config check_generics(context& cx, string_ref /*family*/, operation_flags op, operator_settings generics) {
    // Has to precede the clearing, since it switches off has_b and has_c and the fields of those
    // two operands must go with them. Both come before the checker, so leftovers of absent
    // channels cannot cause notes.
    if (asks_for_accumulator(op)) force_accumulator_settings(generics);
    clear_absent_fields(generics);

    generic_checker checker{cx, op, generics};
    checker.check_operations();
    // A design is checked by its own rules alone. One that is neither of the two skips both calls
    // and draws its note from check_operations.
    if (generics.arch_choice == architecture::short_pipeline) checker.check_short_pipeline();
    if (generics.arch_choice == architecture::standard) checker.check_formats();
    checker.check_selectors();
    checker.check_latency();
    checker.check_rate();
    checker.check_control_options();
    checker.check_status_flags();
    checker.check_inputs();
    checker.check_result();
    checker.check_marker_source();
    // Held back until all rules have run, so that the notes explaining it have been sent before
    // the failure.
    if (!checker.valid) cx.report(severity::failure, checker.words.unusable);

    // Only now, because even a source that goes unused must be a known one.
    clear_unless(generics.result_has_marker, generics.result_marker_source);

    // Starts from the stored record, so whatever is not set below keeps its initial value.
    operator_config config = checker.words.initial_config;
    const auto flags = op.all();
    // The first nine flags and the last seven go to separate fields. Flags 10 and 11 fall between
    // the two copies, so the list has to keep its order and length.
    std::copy_n(flags.begin(), 9, config.op_flags_1_to_9.begin());
    std::copy_n(flags.end() - 7, 7, config.op_flags_12_to_18.begin());
    // Copied last, with the forced and cleared values in it, so the record can differ from the
    // generics that were passed in.
    config.settings = generics;
    return config;
}

} // namespace

CORVEL_FP_SUBPROGRAM(237, check_generics)

} // namespace corvel::fp
