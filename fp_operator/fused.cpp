// The latency of the two halves of the fused multiply-add.
#include "fp_operator/fused.hpp"

#include "fp_operator/dsp.hpp"
#include "fp_operator/shifters.hpp"
#include "packages/building_blocks/families.hpp"

namespace corvel::fp {
namespace {

/// A product is so wide that its rounding adder always counts as a long one.
integer fused_rounding_stages(const dsp_config& config) { return rounding_stages(config, long_carry_chain); }

// Passes the long carry chain whatever the format, in agreement with fused_rounding_stages.
dsp_config fused_rounding(context& cx, rounding_client client, string_ref family, dsp_level dsp_usage, format f) {
    return configure_rounding(cx, client, family, dsp_usage, f, long_carry_chain);
}

bool allows_dsp_adder(dsp_level dsp_usage) { return dsp_usage >= dsp_level::high; }

// The family is looked up only when the level permits such an adder at all.
bool has_dsp_adder(context& cx, string_ref family, dsp_level dsp_usage) {
    return allows_dsp_adder(dsp_usage) && building_blocks::has_dsp(cx, family);
}

integer product_adder_stages(dsp_level dsp_usage, integer fraction_width) {
    // Only the level is tested here, so a caller has to lower it to none first if the family has
    // no DSP blocks. A fraction of 72 bits takes 3 stages and one of 73 takes 4.
    if (allows_dsp_adder(dsp_usage)) return fraction_width > 72 ? 4 : 3;
    return fraction_adder_stages(dsp_level::none, fraction_width);
}

integer product_exponent_width(format operand) { return operand.exponent_width() + 1; }
// Two fractions of 24 bits multiply to 48 bits, of which the field counts 47.
integer product_fraction_field_width(format operand) { return 2 * operand.fraction_width - 1; }

// These two leave their result in the frame as well.
integer multiplier_delay(context& cx, string_ref family, dsp_level dsp_usage, format operand,
                         frame_variable<integer> delay) {
    return delay.keep(fused_multiplier_latency(cx, family, dsp_usage, operand));
}
integer adder_delay(context& cx, string_ref family, dsp_level dsp_usage, format product, format /*result*/,
                    frame_variable<integer> delay) {
    return delay.keep(fused_adder_latency(cx, family, dsp_usage, product));
}

} // namespace

// Counts the integer product of the two fractions alone; rounding belongs to the adder's share.
integer fused_multiplier_latency(context& cx, string_ref family, dsp_level dsp_usage, format operand) {
    return unsigned_product_latency(cx, family, dsp_usage, operand.fraction_width, operand.fraction_width);
}

integer fused_adder_latency(context& cx, string_ref family, dsp_level dsp_usage, format product) {
    // The lowered level goes to the rounding as well as to the adder, so both are planned for the
    // same hardware.
    const dsp_level adder_usage = has_dsp_adder(cx, family, dsp_usage) ? dsp_usage : dsp_level::none;
    const integer width = product.fraction_width;
    // Has to come before the normalizing shifter, which is planned around the shift bits that the
    // rounding defers to itself.
    const dsp_config rounding = fused_rounding(cx, standard_adder, family, adder_usage, product);
    const integer normalizing = plan_normalizing_shifter(cx, width + 3, rounding.deferred_shift_bits).stages;
    const integer aligning = plan_aligning_shifter(cx, width, width + 2, width + 2, 2).stages + 2;
    // The stages run one after another, so they add up. With a DSP adder and a 48-bit product the
    // fixed share is 2 + 3 + 1 = 6, and the two shifters and the rounding add theirs.
    return aligning + product_adder_stages(adder_usage, width) + normalizing + rounding.rounding_stages + 1;
}

CORVEL_FP_SUBPROGRAM(262, fused_rounding_stages)
CORVEL_FP_SUBPROGRAM(263, fused_rounding)
CORVEL_FP_SUBPROGRAM(264, allows_dsp_adder)
CORVEL_FP_SUBPROGRAM(265, has_dsp_adder)
CORVEL_FP_SUBPROGRAM(266, product_adder_stages)
CORVEL_FP_SUBPROGRAM(267, fused_adder_latency)
CORVEL_FP_SUBPROGRAM(268, product_exponent_width)
CORVEL_FP_SUBPROGRAM(269, product_fraction_field_width)
CORVEL_FP_SUBPROGRAM(270, multiplier_delay)
CORVEL_FP_SUBPROGRAM(271, adder_delay)

} // namespace corvel::fp
