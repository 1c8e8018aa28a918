// The exponential's pipeline: how deep each stage is, and which of the operator's registers fall to it.
#pragma once

#include "fp_operator/common.hpp"
#include "fp_tables/rom_tables.hpp"

namespace corvel::fp {

namespace exp_stage {
/// `classification` runs beside the others, and `residual_lookup` beside `head_lookup`.
enum : integer {
    classification,
    to_fixed_point,
    quotient_lookup,
    log_multiple_lookup,
    reduction,
    head_lookup,
    residual_lookup,
    growth_addition,
    multiplication,
    correction_addition,
    rounding,
    exponent_adjustment,
    output,
};
} // namespace exp_stage

using exp_latencies = fixed_array<integer, to(0, exp_stage::output)>;
/// One row for each stage, counted from the stage's own first position.
using exp_placement = fixed_array<register_placement, exp_latencies::bounds>;

struct exp_pipeline_constants {
    static constexpr image_offset offset = pool::operator_placement + 1280;

    text<13> quotient_tables = rom_tables::narrow_set;
    text<7> log_multiple_tables = rom_tables::wide_set;

    exp_placement initial_placement{};
    register_placement initial_lookup_placement{};

    text<54> too_many_registers{"A look-up stage of the exponential is asked to accept "};
    text<30> register_room{" registers, but only provides "};
    text<34> surplus_registers{" positions; the rest are left out."};
};

/// With an `exp_option` other than 0 the large tables are block memories.
exp_latencies exp_stage_latencies(context&, string_ref family, dsp_level, integer exp_option, format);

} // namespace corvel::fp
