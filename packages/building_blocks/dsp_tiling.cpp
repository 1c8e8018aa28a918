/*
 * Plans how a product of two operands is spread over DSP slices and what is left for fabric
 * multipliers. `orient` decides which operand goes on the wide input, and the two size classes
 * give 1 or 2 slices along each direction, the values that a valid grid may have. For such a grid
 * `uncovered_parts` counts the operands that do not fit, and `cover` tells how many bits of each
 * the slices take. That count selects between `one_fabric_part` and `two_fabric_parts`, each of
 * which returns an empty result for a count that is not its own. The steps share no state: results
 * travel as arguments, with the input widths in `dsp_params`.
 */
#include "packages/building_blocks/dsp_tiling.hpp"

#include "corvel/subprogram.hpp"
#include "packages/building_blocks/families.hpp"
#include "packages/building_blocks/utilities.hpp"

namespace corvel::building_blocks {
namespace {

// Both widths are the same for every family here, while the wide input's width is asked of
// `fn_krell_amult_width`.
constexpr integer narrow_input = 18, accumulator_width = 48;
/// Each further slice of a chain takes this many more bits: its narrow input, less the sign.
constexpr integer step = narrow_input - 1;

integer chain_length(integer width, integer input) {
    // Rounds up, so a partly used slice counts. With an input of 18, widths up to 18 take 1 slice,
    // 19 to 35 take 2, and 36 takes 3.
    return width <= input ? 1 : 1 + ceiling_divide(width - input, step);
}

// Takes the width as it stands. Unlike the cost in `orient`, it does not go through
// `signed_width`.
integer slices_along_first(context& cx, string_ref family, const operand_pair& operands) {
    return chain_length(operands.first_width, fn_krell_amult_width(cx, family));
}

integer slices_along_second(const operand_pair& operands) {
    return chain_length(operands.second_width, narrow_input);
}

bool is_valid(slice_grid grid) {
    return (grid.along_first == 1 || grid.along_first == 2) && (grid.along_second == 1 || grid.along_second == 2);
}

/// A grid of one by two is turned round: its two narrow inputs share the first operand.
bool is_turned(slice_grid grid) { return grid.along_first < grid.along_second; }

/// The signed widths that a valid grid can multiply.
std::pair<integer, integer> capacity(slice_grid grid, const dsp_params& limits) {
    // With limits of 25 and 18, a grid of two by one holds 42 by 18 and two by two holds 42 by 35.
    // One by two gives 25 and 35, returned as 35 by 25 because it is turned.
    const integer wide = limits.a_mult + step * (grid.along_first - 1);
    const integer narrow = limits.b_mult + step * (grid.along_second - 1);
    return is_turned(grid) ? std::pair{narrow, wide} : std::pair{wide, narrow};
}

// The sum of both widths is enough for any product of the two.
fabric_product product_of(operand a, operand b) { return {{a.width, b.width, a.type, b.type}, a.width + b.width}; }

} // namespace

dsp_params dsp_parameters(context& cx, string_ref family) {
    const integer wide_input = fn_krell_amult_width(cx, family);
    return {.a_mult = wide_input,
            .b_mult = narrow_input,
            .product = wide_input + narrow_input,
            .addend = accumulator_width,
            .accumulator = accumulator_width,
            .reserved = cx.constants<tiling_constants>().params.reserved};
}

operand_orientation orient(context& cx, string_ref family, operand_pair operands, const dsp_params& limits) {
    const auto& constants = cx.constants<tiling_constants>();
    // Starting from the constants gives every field a value, even where the code below sets none.
    // The bindings on the next line are references, so writing to them changes `result`.
    operand_orientation result = constants.orientation;
    auto& [first_width, second_width, first_type, second_type] = result.operands;

    if (has_dsp(cx, family)) {
        // Slices needed with `a` on the wide input and `b` on the narrow one: the two chain
        // lengths multiplied.
        const auto cost = [wide_input = fn_krell_amult_width(cx, family)](operand a, operand b) {
            return chain_length(a.signed_width(), wide_input) * chain_length(b.signed_width(), narrow_input);
        };
        const auto place = [](operand given, integer& width, signedness& type) {
            type = given.type;
            // A type that is neither signed nor unsigned leaves the width from the constants in
            // place.
            if (type == is_signed || type == is_unsigned) width = given.signed_width();
        };
        const operand a = operands.first(), b = operands.second();
        // Only a strictly cheaper order swaps, so a tie keeps the operands as given. With a wide
        // input of 25, signed widths of 18 and 25 cost 2 slices as given and 1 when swapped.
        result.swapped = cost(b, a) < cost(a, b);
        place(result.swapped ? b : a, first_width, first_type);
        place(result.swapped ? a : b, second_width, second_type);
    } else {
        // Execution goes on after the report, and the caller still gets widths of at least one
        // slice's inputs.
        cx.report(severity::error, constants.no_slices, family, constants.no_slices_effect);
    }
    // Narrow operands are raised to a full input: a width of 12 becomes 25 if `a_mult` is 25.
    first_width = std::max(first_width, limits.a_mult);
    second_width = std::max(second_width, limits.b_mult);
    return result;
}

slice_tiling area_tiling(context& cx, string_ref family, const operand_pair& operands) {
    const integer columns = slices_along_first(cx, family, operands), rows = slices_along_second(operands);
    // The last row holds only the few bits by which a wide input exceeds a narrow one.
    const bool fits_turned = chain_length(operands.second_width, fn_krell_amult_width(cx, family)) < rows;
    // With a wide input of 25, operands of 42 by 42 need 2 columns and 3 rows. Turned, the second
    // would need only 2, so one row is saved.
    const bool saved = has_dsp(cx, family) && fits_turned && 2 <= columns && columns < rows && rows <= 4;
    // `saved` counts as 1 in the subtraction, so the rows returned are already the reduced number.
    return {columns, rows - saved, saved, cx.constants<tiling_constants>().tiling.reserved};
}

integer first_size_class(context& cx, string_ref family, const operand_pair& operands) {
    // A second slice is taken only if the operand fills it, where `chain_length` would round up.
    // With a wide input of 25 the limit is 42, so a signed width of 41 stays at 1.
    return operands.first().signed_width() >= fn_krell_amult_width(cx, family) + step ? 2 : 1;
}

integer second_size_class(context& cx, string_ref family, const operand_pair& operands) {
    // If the first operand does not fill two wide inputs, it is the one tried on two narrow ones,
    // which leads to the turned grid of one by two. Otherwise the second operand decides between
    // two by one and two by two.
    const operand on_narrow = first_size_class(cx, family, operands) == 1 ? operands.first() : operands.second();
    return on_narrow.signed_width() >= narrow_input + step ? 2 : 1;
}

integer uncovered_parts(context& cx, string_ref, slice_grid grid, const operand_pair& operands,
                        const dsp_params& limits) {
    constexpr integer undefined = 99;
    if (!is_valid(grid)) {
        cx.report(severity::failure, cx.constants<tiling_constants>().bad_grid);
        // Lies outside the regular results of 0 to 2, so both fabric functions answer it with an
        // empty result.
        return undefined;
    }
    const auto [first, second] = capacity(grid, limits);
    // An exact fit is covered. Signed widths of 45 and 18 on a capacity of 42 by 18 give 1.
    return (operands.first().signed_width() > first) + (operands.second().signed_width() > second);
}

covered_widths cover(context& cx, string_ref, slice_grid grid, const operand_pair& operands, integer,
                     const dsp_params& limits) {
    // Falls back on the constants without a report, unlike `uncovered_parts`.
    if (!is_valid(grid)) return cx.constants<tiling_constants>().covered;
    const operand a = operands.first(), b = operands.second();
    auto [first, second] = capacity(grid, limits);
    // A single slice covers no more bits than the operand has: 10 bits on an input of 25 give 10.
    // In larger grids `first` stays at the full capacity.
    if (grid.along_first == 1 && grid.along_second == 1) first = std::min(first, a.width);
    if (grid.along_second == 1) second = std::min(second, b.width);
    if (is_turned(grid)) second = std::min(second, a.width);

    // An unsigned operand that fills an input gives up a bit for the sign.
    const auto less_sign = [&](integer width, operand whole, integer input) {
        // On a single slice with an input of 25, an unsigned operand of 30 bits is cut to 25 and
        // then to 24, while one of 10 bits keeps all 10.
        const bool fills = grid.along_second == 2 || whole.width >= input;
        return operand{width - (whole.type == is_unsigned && fills), whole.type};
    };
    return {less_sign(first, a, limits.a_mult), less_sign(second, b, limits.b_mult)};
}

fabric_part_single one_fabric_part(const operand_pair& operands, const covered_widths& covered, integer parts,
                                   const dsp_params& limits) {
    if (parts != 1) return {};
    const operand a = operands.first(), b = operands.second();
    const bool first_covered = covered.first.width >= a.width, second_covered = covered.second.width >= b.width;
    if (first_covered == second_covered && covered.second.width >= limits.b_mult) return {};

    if (first_covered) {
        // The bits split off are unsigned, because the operand's own type goes with the covered
        // part. With `a` at 20 bits, `b` at 22 and 18 of those covered, the excess is 4 and the
        // fabric product is 20 by 4, 24 bits wide.
        const integer excess = b.width - covered.second.width;
        return {product_of(a, {excess, is_unsigned}), excess, 0, excess};
    }
    // Mirrors the case above: the excess now comes from `a`, and the last two values change
    // places.
    const integer excess = a.width - covered.first.width;
    return {product_of({excess, is_unsigned}, b), excess, excess, 0};
}

fabric_part_double two_fabric_parts(const operand_pair& operands, const covered_widths& covered, integer parts) {
    const integer a = operands.first_width, b = operands.second_width;
    integer of_a = covered.first.width, of_b = covered.second.width;
    // Covered widths that exceed the operands are tried the other way round. For operands of 20
    // and 30, widths of 25 and 18 become 18 and 25. If that does not fit either, the result is
    // empty.
    if (of_a > a || of_b > b) std::swap(of_a, of_b);
    if (of_a > a || of_b > b || parts != 2) return {};

    const operand a_excess{a - of_a, is_unsigned}, b_excess{b - of_b, is_unsigned};
    // One product takes only the covered bits of `a`, the other the whole of `b`, so no pair of
    // bits is counted twice. For 30 by 22 with 25 by 18 covered, they are 25 by 4 and 5 by 22: 100
    // + 110 + 450 = 660 = 30 × 22.
    return {.second_excess = product_of({of_a, covered.first.type}, b_excess),
            .first_excess = product_of(a_excess, {b, covered.second.type}),
            .first_product_shift = a_excess.width,
            .second_product_shift = b_excess.width,
            .first_shift = a_excess.width,
            .second_shift = b_excess.width};
}

// The parameter types decide how the frame is read, so the unnamed family and integer parameters
// above must stay although no code uses them.
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_96, area_tiling)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_100, orient)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_101, slices_along_first)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_102, slices_along_second)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_103, first_size_class)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_104, second_size_class)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_105, uncovered_parts)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_106, cover)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_107, one_fabric_part)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_108, two_fabric_parts)
CORVEL_SUBPROGRAM(mordane_v12_0_p_7e864581_sub_122, dsp_parameters)

} // namespace corvel::building_blocks
