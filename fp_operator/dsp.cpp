// The rounding stage's configuration, and the latencies of adders and integer multipliers.
#include "fp_operator/dsp.hpp"

#include "packages/building_blocks/families.hpp"

namespace corvel::fp {
namespace {

using building_blocks::dsp_class, building_blocks::has_dsp;

// In slices the depth is 3 at every width. In logic a chain of 17 bits takes one stage and one of
// 18 takes two.
integer carry_chain_stages(bool in_dsp, integer width) { return in_dsp ? 3 : width >= long_carry_chain ? 2 : 1; }

integer deferred_shift_bits(bool rounds_in_dsp) { return rounds_in_dsp ? 1 : 2; }

// This is an ordered comparison, so a value above the highest named level still counts as using
// slices, while a negative one does not.
bool adds_in_dsp(dsp_level dsp_usage) { return dsp_usage > dsp_level::none; }

/// A multiplier rounds in a slice only at the highest usage level. For two formats that can be a slice
/// that it has anyway.
void round_product(context& cx, dsp_config& config, architecture arch_choice, string_ref family,
                   dsp_level dsp_usage, format f) {
    // Setting `inside_multiplier` also makes `rounding_stages` return 1, whatever `single_stage`
    // says.
    const auto round_inside = [&](integer position, integer exponent_delay) {
        config.inside_multiplier = true;
        config.rounding_position = position;
        config.exponent_delay = exponent_delay;
    };
    // At the low level a double-precision product gets a single stage only if the family has no
    // DSP slices. With slices, its rounding depth follows from the carry chain instead.
    config.single_stage =
        dsp_usage == dsp_level::none ||
        (dsp_usage == dsp_level::low && (f == single_precision || (f == double_precision && !has_dsp(cx, family))));
    // This replaces the broader value that `configure_rounding` stored before the call. The
    // exponent delay was derived from that earlier value and stays: at the low level it remains 2
    // although `uses_dsp` is now false.
    config.uses_dsp = dsp_usage == dsp_level::highest;
    if (!config.uses_dsp || !has_dsp(cx, family)) return;

    config.separate_adder = false;
    // The two conditions exclude each other, so at most one rounding position is chosen. With any
    // other pairing of architecture and format, the rounding stays outside the multiplier and the
    // exponent delay remains 2.
    if (arch_choice == architecture::short_pipeline && f == double_precision) round_inside(38, 1);
    if (arch_choice == architecture::standard && f == single_precision) round_inside(31, -1);
}

/// Where the sum that follows a product is formed.
enum class sum_placement : byte { logic, last_slice, cascaded_slice, separate_slices };

sum_placement place_sum(context& cx, string_ref family, dsp_level dsp_usage, multiply_add_widths widths) {
    const dsp_class slices = building_blocks::capability_class(cx, family);
    // Both operands must fit for a cascade: 17 bits for the narrower, and 60 or 58 for the wider,
    // depending on the slice class.
    const bool cascades =
        slices != dsp_class::none && widths.wider <= (slices == dsp_class::wide ? 60 : 58) && widths.narrower <= 17;
    if (widths.wider < widths.narrower) cx.report(severity::error, cx.constants<dsp_constants>().operands_swapped);

    // The order of these tests matters. Without DSP usage the sum is in logic however narrow it
    // is, and a sum of up to 48 bits goes into the last slice even where a cascade is possible.
    // With operands of 30 and 17 bits, a 48-bit sum takes the last slice, and a 49-bit one a
    // cascaded slice if the family has slices.
    if (dsp_usage == dsp_level::none) return sum_placement::logic;
    if (widths.sum <= dsp_adder_width) return sum_placement::last_slice;
    return cascades ? sum_placement::cascaded_slice : sum_placement::separate_slices;
}

} // namespace

integer rounding_stages(const dsp_config& config, integer fraction_width) {
    return config.single_stage || config.inside_multiplier ? 1
                                                           : carry_chain_stages(config.uses_dsp, fraction_width);
}

dsp_config configure_rounding(context& cx, rounding_client client, string_ref family, dsp_level dsp_usage, format f,
                              integer carry_width) {
    // The steps below depend on their order: `round_product` may change `uses_dsp`, from which the
    // deferred shift and the stage count are then derived.
    dsp_config config = cx.constants<dsp_constants>().initial_config;
    config.uses_dsp = dsp_usage != dsp_level::none;
    config.exponent_delay = config.uses_dsp || carry_width >= long_carry_chain ? 2 : 1;
    // Only a standard adder in the standard architecture gets its rounding depth from the carry
    // chain; the other operators that are not multipliers round in one stage.
    if (client.is_multiplier) round_product(cx, config, client.arch_choice, family, dsp_usage, f);
    else config.single_stage = !(client.is_standard_adder && client.arch_choice == architecture::standard);
    config.deferred_shift_bits = deferred_shift_bits(config.uses_dsp);
    config.rounding_stages = rounding_stages(config, carry_width);
    return config;
}

dsp_config make_dsp_config(context& cx, rounding_client client, string_ref family, dsp_level dsp_usage, format f) {
    return configure_rounding(cx, client, family, dsp_usage, f, f.fraction_width);
}

integer fraction_adder_stages(dsp_level dsp_usage, integer fraction_width) {
    // The adder's chain is two bits longer than the fraction, so in logic a 15-bit fraction takes
    // one stage and a 16-bit one already takes two.
    return carry_chain_stages(adds_in_dsp(dsp_usage), fraction_width + 2);
}

integer product_latency(context& cx, string_ref family, dsp_level dsp_usage, signedness type, integer a_width,
                        integer b_width, multiplier_goal goal) {
    return building_blocks::multiplier_latency(cx, family, {a_width, type}, {b_width, type},
                                               multiplier_kind_for(dsp_usage), goal);
}

integer multiply_add_latency(context& cx, string_ref family, dsp_level dsp_usage, multiply_add_widths widths,
                             bool split_sum) {
    const integer product =
        product_latency(cx, family, dsp_usage, signedness::is_signed, widths.wider, widths.narrower);
    const sum_placement sum = place_sum(cx, family, dsp_usage, widths);
    if (split_sum) cx.report(severity::error, cx.constants<dsp_constants>().no_split_sum);
    // Only a sum in the multiplier's last slice is free. Each other placement, logic included,
    // costs one more stage.
    return sum == sum_placement::last_slice ? product : product + 1;
}

CORVEL_FP_SUBPROGRAM(132, rounding_stages)
CORVEL_FP_SUBPROGRAM(133, deferred_shift_bits)
CORVEL_FP_SUBPROGRAM(134, make_dsp_config)
CORVEL_FP_SUBPROGRAM(135, adds_in_dsp)
CORVEL_FP_SUBPROGRAM(136, fraction_adder_stages)
CORVEL_FP_SUBPROGRAM(149, place_sum)
CORVEL_FP_SUBPROGRAM(150, multiply_add_latency)
CORVEL_FP_SUBPROGRAM(203, velk_log_is_addsub_fabric)

} // namespace corvel::fp
