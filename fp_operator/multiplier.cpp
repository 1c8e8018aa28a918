// The floating-point multiplier's configuration and latency.
#include "fp_operator/multiplier.hpp"

#include "packages/building_blocks/families.hpp"

#include <span>

namespace corvel::fp {
namespace {

using building_blocks::dsp_class;

// Works out how a floating-point product is built and how many stages it takes. Control runs from
// multiply_latency through configure_multiplier to plan_fraction, which picks a structure and then
// a latency, from a width table or as a fixed number. classify_multiplier recognises the
// configurations that are laid out by hand, and the register placement asks it the same question.
// Errors go to the context and a number still comes back, so callers can't tell a failure from the
// returned latency.
bool uses_slices(dsp_level dsp_usage) { return dsp_usage != dsp_level::none; }

// Without DSP usage the answer is logic, whatever the family. The default case takes in
// `no_slices` as well as `general`, so a family without DSP slices still gets `slices` here, and
// cascade_latency then reports the error.
multiplier_type choose_type(context& cx, string_ref family, architecture arch_choice, dsp_level dsp_usage,
                            format f) {
    if (!uses_slices(dsp_usage)) return multiplier_type::logic;
    switch (classify_multiplier(cx, family, arch_choice, dsp_usage, f)) {
    case multiplier_placement::single_with_rounding: return multiplier_type::single_with_rounding;
    case multiplier_placement::double_narrow_slices: return multiplier_type::double_narrow_slices;
    case multiplier_placement::double_wide_slices: return multiplier_type::double_wide_slices;
    case multiplier_placement::double_short_pipeline: return multiplier_type::double_short_pipeline;
    default: return multiplier_type::slices;
    }
}

partial_products velk_get_xmult_type(context& cx, integer fraction_width, string_ref /*family*/,
                                     dsp_level dsp_usage) {
    switch (dsp_usage) {
    case dsp_level::none: return partial_products::logic;
    case dsp_level::low:
        // Only a double-precision fraction mixes slices with logic at this level. Other widths
        // fall through to the answer that the higher levels give.
        if (fraction_width == double_precision.fraction_width) return partial_products::slices_and_logic;
        [[fallthrough]];
    case dsp_level::high:
    case dsp_level::highest: return partial_products::slices;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    cx.report(severity::error, cx.constants<multiplier_constants>().unknown_usage);
    return partial_products::unknown;
}

struct latency_step {
    integer widest_fraction, latency;
};
// Both tables must stay in ascending order of width, because the first entry that is wide enough
// wins. A 24-bit fraction takes 6 stages in logic (24 is over 23 but within 47) and 5 in slices.
constexpr latency_step in_logic[] = {{5, 3}, {11, 4}, {23, 5}, {47, 6}, {95, 7}, {191, 8}};
constexpr latency_step in_slices[] = {{17, 4}, {24, 5}, {34, 7}, {41, 9}, {51, 12}, {58, 15}, {68, 19}};

// The last entry of `steps` is the widest fraction supported. The limits of 191 and 68 bits are
// also written out in the error texts, so a longer table needs a new text too. `too_wide` holds
// the pieces of that message.
integer latency_by_width(context& cx, std::span<const latency_step> steps, integer fraction_width,
                         const auto&... too_wide) {
    for (const latency_step& step : steps)
        if (fraction_width <= step.widest_fraction) return step.latency;
    cx.report(severity::error, too_wide...);
    return 0;
}

// Latency of the general slice multiplier. The family is checked first, so one without slices gets
// the error about the family rather than one about the width. The two upper usage levels share the
// width table, whereas the low level accepts only the fraction width of single precision.
integer cascade_latency(context& cx, string_ref family, dsp_level dsp_usage, integer fraction_width) {
    const auto& constants = cx.constants<multiplier_constants>();
    if (!building_blocks::has_dsp(cx, family)) {
        cx.report(severity::error, constants.no_slices);
        return constants.initial_fraction.latency;
    }
    if (dsp_usage == dsp_level::high || dsp_usage == dsp_level::highest)
        return latency_by_width(cx, in_slices, fraction_width, constants.too_wide_for_slices,
                                constants.slice_limit);
    if (fraction_width == single_precision.fraction_width) return 6;
    cx.report(severity::error, constants.low_usage_format);
    return 0;
}

fraction_multiplier plan_fraction(context& cx, string_ref family, architecture arch_choice, dsp_level dsp_usage,
                                  format f) {
    const auto& constants = cx.constants<multiplier_constants>();
    fraction_multiplier plan = constants.initial_fraction;
    plan.type = choose_type(cx, family, arch_choice, dsp_usage, f);
    // Has to follow the choice of type. The hand-made layouts use slices too but don't count as
    // cascaded.
    plan.cascaded = plan.type == multiplier_type::slices;
    plan.signed_operands = false;
    switch (plan.type) {
    case multiplier_type::slices:
        plan.uses_dsp = true;
        plan.latency = cascade_latency(cx, family, dsp_usage, f.fraction_width);
        break;
    case multiplier_type::logic:
        plan.products = partial_products::logic;
        plan.latency = latency_by_width(cx, in_logic, f.fraction_width, constants.too_wide_for_logic);
        break;
    // The hand-made layouts suit one format each, so their latency is fixed and no width is looked
    // up. `products` and `uses_dsp` keep their initial values.
    case multiplier_type::double_short_pipeline: plan.latency = 8; break;
    case multiplier_type::double_narrow_slices: plan.latency = 12; break;
    case multiplier_type::double_wide_slices: plan.latency = 9; break;
    case multiplier_type::single_with_rounding: plan.latency = 4; break;
    }
    return plan;
}

multiplier_config configure_multiplier(context& cx, string_ref family, architecture arch_choice,
                                       dsp_level dsp_usage, format f) {
    multiplier_config config = cx.constants<multiplier_constants>().initial_config;
    config.fraction = plan_fraction(cx, family, arch_choice, dsp_usage, f);
    config.rounding = make_dsp_config(
        cx, {.is_multiplier = {1}, .is_standard_adder = {0}, .arch_choice = arch_choice}, family, dsp_usage, f);
    config.exponent_stages = 2;
    // The exponent has to wait for the fraction product, and for longer if rounding happens inside
    // the multiplier. Both this sum and the total need the fraction plan and the rounding
    // configuration to be filled in first.
    config.exponent_ready_stage =
        config.fraction.latency + (config.rounding.inside_multiplier ? config.rounding.exponent_delay : 0);
    // With 6 stages for a 24-bit fraction in logic, for example, the total is 7 plus the rounding
    // stages.
    config.latency = config.fraction.latency + config.rounding.rounding_stages + 1;
    return config;
}

} // namespace

multiplier_placement classify_multiplier(context& cx, string_ref family, architecture arch_choice,
                                         dsp_level dsp_usage, format f) {
    using enum multiplier_placement;
    const dsp_class slices = building_blocks::capability_class(cx, family);
    // Comes before any look at the format, so for a family without slices the other arguments
    // don't matter.
    if (slices == dsp_class::none) return no_slices;

    const bool standard = arch_choice == architecture::standard;
    // Double precision that leaves this block, because it uses no slices or has another
    // architecture, ends as `general`: the test below asks for single precision.
    if (f == double_precision && uses_slices(dsp_usage)) {
        if (standard) return slices == dsp_class::wide ? double_wide_slices : double_narrow_slices;
        if (arch_choice == architecture::short_pipeline) return double_short_pipeline;
    }
    return f == single_precision && standard && dsp_usage == dsp_level::highest ? single_with_rounding : general;
}

integer multiply_latency(context& cx, format f, string_ref family, architecture arch_choice, dsp_level dsp_usage) {
    return configure_multiplier(cx, family, arch_choice, dsp_usage, f).latency;
}

CORVEL_FP_SUBPROGRAM(219, choose_type)
CORVEL_FP_SUBPROGRAM(220, velk_get_xmult_type)
CORVEL_FP_SUBPROGRAM(221, uses_slices)
CORVEL_FP_SUBPROGRAM(222, plan_fraction)
CORVEL_FP_SUBPROGRAM(223, classify_multiplier)
CORVEL_FP_SUBPROGRAM(224, multiply_latency)
CORVEL_FP_SUBPROGRAM(225, configure_multiplier)

} // namespace corvel::fp
