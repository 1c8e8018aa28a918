// The floating-point multiplier: how its fraction multiplier is built, and how deep that makes it.
#pragma once

#include "fp_operator/dsp.hpp"

namespace corvel::fp {

/// The fraction multiplier. Beside the two general forms there are four that are laid out by hand.
enum class multiplier_type : byte {
    slices,
    logic,
    double_short_pipeline,
    double_narrow_slices,
    double_wide_slices,
    single_with_rounding,
};

/// What forms the partial products.
enum class partial_products : integer { unknown = 0, logic = 1, slices = 6, slices_and_logic = 7 };

struct fraction_multiplier {
    multiplier_type type;
    unused<3> gap;
    partial_products products; ///< for `multiplier_type::logic` only
    boolean uses_dsp;          ///< for `multiplier_type::slices` only
    unused<3> second_gap;
    integer latency;
    boolean cascaded, signed_operands;
    unused<6> spare;
};

struct multiplier_config {
    integer latency;
    unused<4> spare;
    fraction_multiplier fraction;
    integer exponent_ready_stage, exponent_stages;
    dsp_config rounding;
};

static_assert(sizeof(fraction_multiplier) == 24 && offsetof(fraction_multiplier, latency) == 12);
static_assert(sizeof(multiplier_config) == 72 && offsetof(multiplier_config, rounding) == 40);

/// Which family of register patterns suits a multiplier.
enum class multiplier_placement : byte {
    no_slices,
    general,
    single_with_rounding,
    double_narrow_slices,
    double_wide_slices,
    double_short_pipeline = 6,
};

struct multiplier_constants {
    static constexpr image_offset offset = pool::operator_calculators + 1280;

    fraction_multiplier initial_fraction{};
    multiplier_config initial_config{};

    text<62> unknown_usage{"The multiplier knows only the DSP usage levels 0, 1, 2, and 3."};
    text<74> no_slices{"The multiplier is to be built from DSP slices, but this family lacks them."};
    text<81> too_wide_for_slices{
        "The fraction is too wide for a multiplier that is built from cascaded DSP slices;"};
    text<22> slice_limit{" the limit is 68 bits."};
    text<86> low_usage_format{
        "At this DSP usage level, the general multiplier only supports a fraction with 24 bits."};
    text<64> too_wide_for_logic{"A multiplier built from logic takes fractions of up to 191 bits."};
};

multiplier_placement classify_multiplier(context&, string_ref family, architecture, dsp_level, format);
integer multiply_latency(context&, format, string_ref family, architecture, dsp_level);

} // namespace corvel::fp
