// The depth of the exponential's stages, and the registers of each.
#include "fp_operator/exponential.hpp"

#include "fp_operator/dsp.hpp"
#include "fp_operator/exponential_formats.hpp"
#include "fp_operator/placement.hpp"
#include "fp_operator/shifters.hpp"
#include "packages/building_blocks/families.hpp"

namespace corvel::fp {
namespace {

using namespace building_blocks;
using namespace exp_stage;

// A look-up stage takes its operand piece by piece through a set of tables, and adds up the words.

struct lookup_options {
    integer fraction_field_width;
    boolean in_block_memory, may_subtract;
};

integer lookup_adder_stages(context& cx, dsp_level dsp_usage, string_ref tables, lookup_options options) {
    // Each adder is given the same depth, that of the largest data width. Two adders of 40 bits in
    // slices, for example, take 2 * 2 = 4 stages.
    const integer adders = rom_tables::stage_count(cx, options.fraction_field_width, tables);
    return adders *
           addsub_stages(dsp_usage, rom_tables::largest_data_width(cx, options.fraction_field_width, tables, 0));
}

/// A small enough table shares the logic cells of its adder, which needs one or two of their inputs.
bool shares_adder_cells(context& cx, dsp_level dsp_usage, string_ref tables, lookup_options options,
                        integer cell_inputs) {
    // The adder takes one input of the cell, or two if it may also subtract. When `lookup_latency`
    // passes 0 for the cell's inputs, this becomes negative, and no table can share.
    const integer free_inputs = cell_inputs - (options.may_subtract ? 2 : 1);
    return rom_tables::address_width(cx, options.fraction_field_width, tables, 0) <= free_inputs &&
           velk_log_is_addsub_fabric(dsp_usage);
}

integer lookup_latency(context& cx, string_ref family, dsp_level dsp_usage, string_ref tables,
                       lookup_options options) {
    const integer adders = lookup_adder_stages(cx, dsp_usage, tables, options);
    const integer cell_inputs = has_deep_luts(cx, family) ? lut_inputs : 0;
    // Block memory is tested first, as such a table never shares the adder's cells. It adds two
    // stages to the adders', a table in logic adds one, and a shared one adds none.
    if (options.in_block_memory) return adders + 2;
    return shares_adder_cells(cx, dsp_usage, tables, options, cell_inputs) ? adders : adders + 1;
}

/// The adders' positions, which follow the tables', are filled first.
register_placement place_in_lookup(context& cx, string_ref family, dsp_level dsp_usage, string_ref tables,
                                   lookup_options options, integer registers) {
    const auto& constants = cx.constants<exp_pipeline_constants>();
    const integer positions = lookup_latency(cx, family, dsp_usage, tables,
                                             {options.fraction_field_width, options.in_block_memory, false});
    const integer adders = lookup_adder_stages(cx, dsp_usage, tables, options);
    if (registers > positions)
        cx.report(severity::warning, constants.too_many_registers, registers, constants.register_room, positions,
                  constants.surplus_registers);

    register_placement placement = constants.initial_lookup_placement;
    // The adders own the last positions of the stage. With 5 positions and 3 adder stages, the
    // registers are spread over positions 2 to 4, and the minimum keeps a larger count from
    // overrunning that slice.
    spread_registers(placement.view().slice(to(positions - adders, positions - 1)), std::min(registers, adders));
    // With fewer registers than adder stages, none is left for the table.
    if (registers < adders) return placement;

    fn_check_family(cx, family); // only for its note: the families that it knows all have the same cells
    if (!shares_adder_cells(cx, dsp_usage, tables, options, lut_inputs)) {
        if (registers == adders + 1) placement[0] = true;
        if (registers > adders + 1 && options.in_block_memory) placement[1] = true;
    }
    return placement;
}

/// The tables of the exponential's two look-up stages, and how they are used.
std::pair<string_ref, lookup_options> lookup_of(context& cx, integer stage, const exp_layout& layout) {
    const auto& constants = cx.constants<exp_pipeline_constants>();
    // Every stage other than the quotient's gets the second set of tables, so callers must ask for
    // these two look-up stages only. Neither set is put in block memory, whatever the core's
    // option says.
    if (stage == quotient_lookup) return {constants.quotient_tables, {layout.fraction_field_width, false, false}};
    return {constants.log_multiple_tables, {layout.fraction_field_width, false, true}};
}

integer flt_pt_exp_e2a_delay(bool in_block_memory, bool feeds_dsp) { return in_block_memory || feeds_dsp ? 2 : 1; }

integer flt_pt_exp_e2zmzm1_delay(context& cx, string_ref family, dsp_level dsp_usage, integer exponent_width,
                                 integer fraction_field_width, integer guard_bits, integer address_width,
                                 bool in_block_memory) {
    const integer table = in_block_memory ? 2 : 1;
    // In single precision the table alone gives the result. In double precision two multiply-adds
    // follow it, and any other fraction width yields 0.
    if (fraction_field_width == rom_tables::single_fraction) return table;
    if (fraction_field_width != rom_tables::double_fraction) return 0;

    const auto p = plan_residual_polynomial(cx, {exponent_width, fraction_field_width, address_width, guard_bits});
    const integer inner =
        multiply_add_latency(cx, family, dsp_usage, {p.short_offset_width, p.c2_width, p.inner_adder_width - 1});
    // The inner sum is the wider operand of this second multiply-add, so the two run one after the
    // other and their latencies add up.
    const integer outer = multiply_add_latency(cx, family, dsp_usage,
                                               {p.inner_sum_width, p.signed_offset_width, p.outer_adder_width - 1});
    return table + inner + outer;
}

dsp_config exp_rounding(context& cx, dsp_level dsp_usage) {
    dsp_config config = cx.constants<dsp_constants>().initial_config;
    // Rounding moves into slices only from the high level on; at the low level it stays in logic.
    // As `single_stage` is cleared, the depth is 3 in slices, and 1 or 2 in logic depending on the
    // width.
    config.uses_dsp = dsp_usage == dsp_level::high || dsp_usage == dsp_level::highest;
    config.single_stage = false;
    return config;
}

/// Cuts the operator's registers into one run for each stage.
exp_placement place_in_stages(context& cx, string_ref family, dsp_level dsp_usage, integer exp_option, format f,
                              const register_placement& registers) {
    const exp_layout layout = flt_pt_exp_consts(cx, f);
    exp_latencies lengths = exp_stage_latencies(cx, family, dsp_usage, exp_option, f);
    // The head and residual look-ups take the same run of registers, so both get the longer
    // length. With latencies of 2 and 1, each row receives 2 positions.
    lengths[head_lookup] = lengths[residual_lookup] = std::max(lengths[head_lookup], lengths[residual_lookup]);

    exp_placement rows = cx.constants<exp_pipeline_constants>().initial_placement;
    // Each row is filled from its own position 0, wherever the run starts in the operator. A stage
    // of length 0 asks for a range that ends just before it begins, and so copies nothing.
    const auto copy_run = [&](integer stage, integer start, integer length) {
        const auto run = registers.view().slice(to(start, start + length - 1));
        rows[stage].view().slice(to(0, length - 1)).assign(run);
    };
    for (integer stage = to_fixed_point, start = 0; stage <= output; ++stage) {
        // By now `start` is the sum of the lengths of all the stages before the output. The
        // classification runs alongside them, so its row takes every register up to that point.
        if (stage == output) copy_run(classification, 0, start);
        if (stage == quotient_lookup || stage == log_multiple_lookup) {
            const auto [tables, options] = lookup_of(cx, stage, layout);
            // Only the number of registers in the run is passed on. `place_in_lookup` decides
            // afresh where they sit, so a position chosen inside these two stages is not
            // preserved.
            rows[stage] = place_in_lookup(cx, family, dsp_usage, tables, options,
                                          count_registers(registers, start, lengths[stage]));
        } else {
            copy_run(stage, start, lengths[stage]);
        }
        // Not advancing after the head look-up lets the stage that follows it start at the same
        // register. Advancing here would count the shared run twice and shift every later stage.
        if (stage != head_lookup) start += lengths[stage];
    }
    return rows;
}

} // namespace

exp_latencies exp_stage_latencies(context& cx, string_ref family, dsp_level dsp_usage, integer exp_option,
                                  format f) {
    using enum exp_layout::value;
    const exp_layout layout = flt_pt_exp_consts(cx, f);
    const auto& v = layout.values;
    const integer fraction = layout.fraction_field_width;
    // Any value but 0 selects block memory, not only 1.
    const bool in_block_memory = exp_option != 0;
    // In single precision one slice does the addition before the multiplier, the product and the addition after it.
    const bool one_slice = fraction == rom_tables::single_fraction && dsp_usage != dsp_level::none;
    // The sum's width is one more than the number of bit positions from `low` to `high`. With a
    // high of 5 and a low of -20, that is 26 positions and a width of 27.
    const multiply_add_widths multiplier{v[growth].width + 1, v[coarse_exp_head].width + 1,
                                         v[exp_head].high - v[product].low + 2};

    exp_latencies stages;
    stages[classification] = 2;
    stages[to_fixed_point] = shifter_levels(cx, fraction + 1, v[operand].width) + 3;
    for (integer stage : {quotient_lookup, log_multiple_lookup}) {
        const auto [tables, options] = lookup_of(cx, stage, layout);
        stages[stage] = lookup_latency(cx, family, dsp_usage, tables, options);
    }
    stages[reduction] = addsub_stages(dsp_usage, v[difference].width);
    // A table in logic still takes two stages here when its result goes to slices, that is above
    // the low usage level.
    stages[head_lookup] = flt_pt_exp_e2a_delay(in_block_memory, !velk_log_is_addsub_fabric(dsp_usage));
    // The residual table uses block memory only in double precision. In single precision with the
    // option set, the head look-up therefore takes 2 stages and this one 1; `place_in_stages`
    // evens them out.
    stages[residual_lookup] =
        flt_pt_exp_e2zmzm1_delay(cx, family, dsp_usage, layout.exponent_width, fraction, layout.guard_bits,
                                 layout.address_width, in_block_memory && fraction == rom_tables::double_fraction);
    // When one slice does all three steps, its 4 stages are booked here and the multiplication
    // below gets 0, so that the slice is not counted twice. Otherwise the addition takes 1 to 3
    // stages, and the multiply-add has its own latency.
    stages[growth_addition] = one_slice ? 4 : addsub_stages(dsp_usage, v[growth].width);
    stages[multiplication] = one_slice ? 0 : multiply_add_latency(cx, family, dsp_usage, multiplier);
    stages[correction_addition] = 0;
    // The chain is one bit shorter than the unrounded value. In logic, an unrounded width of 18
    // thus gives 17 bits and one stage, and a width of 19 gives two.
    stages[rounding] = rounding_stages(exp_rounding(cx, dsp_usage), v[unrounded].width - 1);
    stages[exponent_adjustment] = stages[output] = 1;
    return stages;
}

CORVEL_FP_SUBPROGRAM(254, exp_stage_latencies)
CORVEL_FP_SUBPROGRAM(255, place_in_stages)
CORVEL_FP_SUBPROGRAM(256, lookup_latency)
CORVEL_FP_SUBPROGRAM(257, place_in_lookup)
CORVEL_FP_SUBPROGRAM(258, flt_pt_exp_e2a_delay)
CORVEL_FP_SUBPROGRAM(259, flt_pt_exp_e2zmzm1_delay)
CORVEL_FP_SUBPROGRAM(260, exp_rounding)

} // namespace corvel::fp
