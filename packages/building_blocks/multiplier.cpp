#include "packages/building_blocks/multiplier.hpp"

#include "corvel/subprogram.hpp"
#include "packages/building_blocks/coefficients.hpp"
#include "packages/building_blocks/dsp_tiling.hpp"
#include "packages/building_blocks/families.hpp"
#include "packages/building_blocks/utilities.hpp"

#include <bit>

namespace corvel::building_blocks {
namespace {

integer ceiling_log2(integer x) { return x > 1 ? integer(std::bit_width(unsigned(x - 1))) : 0; }

/// The partial products of two operands, whose sizes are given in 3-bit digits.
integer func_term_number(integer longer, integer shorter, integer sign_terms) {
    return sign_terms + 2 * shorter - (longer == shorter);
}

/// Levels of three-input adders. Terms that do not fill an adder wait for the next level.
integer adder_tree_depth(integer terms) {
    integer depth = 0;
    for (; terms > 1; ++depth) terms = terms == 2 ? 1 : terms / 3 + terms % 3;
    return depth;
}

/// Levels of two-input adders, for one partial product to each bit of the narrower operand.
integer fab_mult_full_pipe_lat(integer a_width, integer b_width) {
    const integer terms = std::min(a_width, b_width);
    return terms == 1 ? 1 : ceiling_log2(terms);
}

/// Rounds up to whole digits, after adding a guard bit if one is both needed and allowed.
integer calc_a_input_width(integer width, integer needs_guard, integer digit, integer allows_guard) {
    width += needs_guard && allows_guard;
    const integer excess = vakt_vhdl_mod(width, digit);
    return excess == 0 ? width : width + digit - excess;
}

constexpr auto calc_num_pps = ceiling_divide;
integer mordane_max_of(integer a, integer b) { return std::max(a, b); }
integer select_val(integer a, integer b, bool choose_b) { return choose_b ? b : a; }

integer fabric_latency(operand a, operand b, multiplier_goal goal) {
    if (goal == multiplier_goal::area) return fab_mult_full_pipe_lat(a.width, b.width);
    const auto [shorter, longer] = std::minmax(a.width, b.width);
    const bool has_sign = a.type != is_unsigned || b.type != is_unsigned;
    return adder_tree_depth(func_term_number((longer + 2) / 3, (shorter + 2) / 3, has_sign)) + 1;
}

/// Each digit of the operand looks up a multiple of the constant, and a tree adds those.
integer table_latency(integer width, integer digit, integer look_up_cycles) {
    return look_up_cycles + ceiling_log2(calc_num_pps(calc_a_input_width(width, 0, digit, 0), digit));
}

/// A slice's own input and product registers. Each slice of a chain then adds a cycle for its sum.
constexpr integer slice_registers = 2;

integer area_latency(context& cx, string_ref family, const operand_pair& operands) {
    const slice_tiling tiling = area_tiling(cx, family, operands);
    return slice_registers + tiling.along_first * tiling.along_second + tiling.saved;
}

/// The fabric works on what the slices leave over while these fill their own registers.
integer speed_latency(context& cx, string_ref family, operand a, operand b, const dsp_params& limits) {
    if (b.width >= a.width) std::swap(a, b);
    const operand_pair operands{a.width, b.width, a.type, b.type};
    const slice_grid grid{first_size_class(cx, family, operands), second_size_class(cx, family, operands)};
    const integer parts = uncovered_parts(cx, family, grid, operands, limits);
    const covered_widths covered = cover(cx, family, grid, operands, parts, limits);

    const auto depth = [](const fabric_product& part) {
        return fab_mult_full_pipe_lat(part.operands.first_width, part.operands.second_width);
    };
    const fabric_part_double both = two_fabric_parts(operands, covered, parts);
    const integer fabric = parts == 1 ? depth(one_fabric_part(operands, covered, parts, limits).product)
                                      : std::max(depth(both.second_excess), depth(both.first_excess));
    return std::max(slice_registers, fabric + parts) + grid.along_first * grid.along_second;
}

integer refuse(context& cx, string_ref reason, severity level = severity::failure) {
    cx.report(level, reason);
    return 0;
}

integer constant_latency(context& cx, string_ref family, operand a, signedness type, coefficient_style style,
                         string_ref coefficient, const dsp_params& limits) {
    const auto& texts = cx.constants<multiplier_constants>();
    switch (style) {
    case coefficient_style::luts: return table_latency(a.width, has_six_input_luts(cx, family) ? 6 : 4, 1);
    case coefficient_style::block_memory:
        return table_latency(a.width, 9, registered_memory_latency(cx, family) > 0 ? 3 : 2);
    case coefficient_style::dsp: {
        const integer width = bitstorep_string(cx, coefficient, type) -
                              output_shift(cx, coefficient, type, multiplier_kind::constant) -
                              redundant_leading_bits(cx, coefficient, type, multiplier_kind::constant);
        const auto oriented = orient(cx, family, {a.width, width, a.type, type}, limits).operands;
        return has_dsp(cx, family) ? area_latency(cx, family, oriented) : refuse(cx, texts.no_slices_for_constant);
    }
    case coefficient_style::shift_and_add: return refuse(cx, texts.unsupported_style, severity::warning);
    }
    return refuse(cx, texts.unknown_style);
}

} // namespace

integer multiplier_latency(context& cx, string_ref family, operand a, operand b, multiplier_kind kind,
                           multiplier_goal goal, coefficient_style style, string_ref coefficient) {
    const auto& texts = cx.constants<multiplier_constants>();
    const dsp_params limits = dsp_parameters(cx, family);
    // A zero is reported even where it also passes for a power of two.
    const bool only_wiring = kind == multiplier_kind::constant &&
                             (is_zero(cx, coefficient, b.width) || is_power_of_two(cx, coefficient, b.type, kind));
    const auto oriented = orient(cx, family, {a.width, b.width, a.type, b.type}, limits).operands;

    switch (kind) {
    case multiplier_kind::fabric: return fabric_latency(a, b, goal);
    case multiplier_kind::dsp:
        if (goal == multiplier_goal::speed)
            return has_dsp(cx, family) ? speed_latency(cx, family, a, b, limits)
                                       : refuse(cx, texts.no_slices_for_speed);
        if (goal == multiplier_goal::area)
            return has_dsp(cx, family) ? area_latency(cx, family, oriented) : refuse(cx, texts.no_slices_for_area);
        return 0;
    case multiplier_kind::constant:
        return only_wiring ? 0 : constant_latency(cx, family, a, b.type, style, coefficient, limits);
    }
    return refuse(cx, texts.unknown_kind);
}

CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_95, ceiling_log2)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_97, func_term_number)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_98, adder_tree_depth)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_99, multiplier_latency)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_109, fab_mult_full_pipe_lat)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_117, calc_a_input_width)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_118, calc_num_pps)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_119, mordane_max_of)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_120, select_val)

} // namespace corvel::building_blocks
