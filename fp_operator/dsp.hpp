// What the operators build from DSP slices or, at lower usage levels, from logic: the rounding stage,
// adders and integer multipliers.
#pragma once

#include "fp_operator/common.hpp"
#include "packages/building_blocks/multiplier.hpp"

namespace corvel::fp {

using building_blocks::multiplier_goal, building_blocks::multiplier_kind, building_blocks::signedness;

/// How an operator's rounding stage is built.
struct dsp_config {
    boolean uses_dsp;
    unused<3> gap;
    integer rounding_stages;
    integer deferred_shift_bits; ///< what the stage takes over from the normalizing shifter
    integer exponent_delay;
    boolean single_stage;
    boolean inside_multiplier; ///< the multiplier's last slice does the rounding
    unused<2> second_gap;
    integer rounding_position; ///< in that slice
    boolean separate_adder;
    unused<7> spare;
};
static_assert(sizeof(dsp_config) == 32 && offsetof(dsp_config, single_stage) == 16 &&
              offsetof(dsp_config, rounding_position) == 20 && offsetof(dsp_config, separate_adder) == 24);

/// The operator that a rounding stage belongs to.
struct rounding_client {
    flag is_multiplier, is_standard_adder;
    architecture arch_choice;
};
inline constexpr rounding_client standard_adder{{0}, {1}, architecture::standard};

/// A signed multiplier, and the adder that takes its product.
struct multiply_add_widths {
    integer wider, narrower, sum;
};

struct dsp_constants {
    static constexpr image_offset offset = pool::operator_calculators + 1024;

    dsp_config initial_config{};

    text<63> operands_swapped{"The first operand of a multiplier must not be the narrower one."};
    text<53> no_split_sum{"The sum that follows a multiplier cannot be split up."};
};

/// The width from which a carry chain in logic is cut in two.
inline constexpr integer long_carry_chain = 18;

integer rounding_stages(const dsp_config&, integer fraction_width);

/// `carry_width` is the length of the rounding adder's carry chain.
dsp_config configure_rounding(context&, rounding_client, string_ref family, dsp_level, format, integer carry_width);
/// The same for a chain as long as the fraction.
dsp_config make_dsp_config(context&, rounding_client, string_ref family, dsp_level, format);

/// The stages of the adder that sums two aligned fractions.
integer fraction_adder_stages(dsp_level, integer fraction_width);

/// The lower two usage levels keep their slices for multiplying.
constexpr bool velk_log_is_addsub_fabric(dsp_level dsp_usage) {
    return dsp_usage == dsp_level::none || dsp_usage == dsp_level::low;
}

/// The width of one slice's adder.
inline constexpr integer dsp_adder_width = 48;

/// The stages of an integer adder or subtracter.
constexpr integer addsub_stages(dsp_level dsp_usage, integer width) {
    return velk_log_is_addsub_fabric(dsp_usage) ? 1 : width <= dsp_adder_width ? 2 : 3;
}

constexpr multiplier_kind multiplier_kind_for(dsp_level dsp_usage) {
    return dsp_usage == dsp_level::none ? multiplier_kind::fabric : multiplier_kind::dsp;
}

/// An integer multiplier whose operands are both signed or both unsigned.
integer product_latency(context&, string_ref family, dsp_level, signedness, integer a_width, integer b_width,
                        multiplier_goal = multiplier_goal::area);

inline integer unsigned_product_latency(context& cx, string_ref family, dsp_level dsp_usage, integer a_width,
                                        integer b_width) {
    return product_latency(cx, family, dsp_usage, signedness::is_unsigned, a_width, b_width);
}

/// A `split_sum` is an error, and changes nothing.
integer multiply_add_latency(context&, string_ref family, dsp_level, multiply_add_widths, bool split_sum = false);

} // namespace corvel::fp
