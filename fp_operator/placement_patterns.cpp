// Finds the fixed register pattern, if there is one, for an operator and a register count.
#include "fp_operator/placement_patterns.hpp"

#include "packages/building_blocks/families.hpp"

namespace corvel::fp {
namespace {

using enum dsp_level;

// Looks up a hand-made register pattern for an operator. select_pattern branches on the operation,
// and the helpers pick a group by architecture, DSP usage and format, then index it with the
// register count. An empty reference means that there is no pattern; overlay turns it into an
// empty optional, and place_registers then falls back on an even spread. The divider and the plain
// square root need no group: they start from all ones and clear single positions.
constexpr vector_ref no_pattern{};

// Both candidates are looked up before the format is tested. That is harmless, as a group answers
// a count outside its range with an empty reference.
constexpr vector_ref by_precision(format f, vector_ref for_single, vector_ref for_double) {
    return f == single_precision ? for_single : f == double_precision ? for_double : no_pattern;
}

vector_ref adder_pattern(context& cx, const placement_constants& groups, const placement_request& request,
                         string_ref family) {
    const integer n = request.registers();
    const format f = request.operand;
    const bool uses_dsp = request.dsp_usage > none;

    // The short pipeline has patterns only without DSP slices; with them it fails the next test
    // and gets none.
    if (request.arch_choice == architecture::short_pipeline && !uses_dsp)
        return by_precision(f, groups.short_adder_single[n], groups.short_adder_double[n]);
    if (request.arch_choice != architecture::standard) return no_pattern;
    // Settled before the family is examined, since an adder in logic needs no slices. Both ends of
    // the range count, and a fitting width can still come back empty: the group covers 7 to 11
    // registers.
    if (!uses_dsp) return to(18, 61).contains(f.fraction_width) ? groups.logic_adder[n] : no_pattern;
    if (!building_blocks::has_dsp(cx, family)) return no_pattern;
    return by_precision(f, groups.dsp_adder_single[n], groups.dsp_adder_double[n]);
}

// `kind` was classified from the result format, whereas the tests here read the first operand's
// format.
vector_ref multiplier_pattern(const placement_constants& groups, const placement_request& request,
                              multiplier_placement kind) {
    const integer n = request.registers(), fraction = request.operand.fraction_width;
    const format f = request.operand;
    const dsp_level usage = request.dsp_usage;

    if (request.arch_choice == architecture::short_pipeline && kind == multiplier_placement::general) {
        if (usage == high && f == double_precision) return groups.short_multiplier_high_double[n];
    } else if (request.arch_choice == architecture::standard && kind == multiplier_placement::general) {
        if (usage == low && f == single_precision) return groups.multiplier_low_single[n];
        if (usage == high && to(18, 24).contains(fraction)) return groups.multiplier_high_24[n];
        // A 53-bit fraction arrives here only if the result format isn't exactly double precision,
        // because classify_multiplier gives that format a kind of its own.
        if (usage == high && to(52, 58).contains(fraction)) return groups.multiplier_high_58[n];
        if (usage == highest && f == single_precision) return groups.multiplier_highest_single[n];
        if (usage == highest && to(18, 24).contains(fraction)) return groups.multiplier_highest_24[n];
        if (usage == highest && to(42, 51).contains(fraction)) return groups.multiplier_highest_51[n];
    } else if (request.arch_choice == architecture::standard &&
               kind == multiplier_placement::double_narrow_slices) {
        if (usage == low) return groups.multiplier_low_double[n];
        if (usage == high) return groups.multiplier_high_double[n];
        if (usage == highest) return groups.multiplier_highest_double[n];
    }
    // Kinds without a branch, such as `double_wide_slices` and `no_slices`, end here too.
    return no_pattern;
}

vector_ref exponential_pattern(const placement_constants& groups, const placement_request& request) {
    const integer n = request.registers();
    switch (request.dsp_usage) {
    case none: return by_precision(request.operand, groups.exp_none_single[n], groups.exp_none_double[n]);
    case low: return by_precision(request.operand, groups.exp_low_single[n], groups.exp_low_double[n]);
    case high: return by_precision(request.operand, groups.exp_high_single[n], groups.exp_high_double[n]);
    // The highest usage level has no patterns for the exponential.
    default: return no_pattern;
    }
}

// `start` is a copy, so the shared constants stay as they are. The pattern replaces only the
// positions within its own bounds: one of 8 positions leaves the rest at the start value, '0' or
// '1' depending on the operation.
std::optional<placement_pattern> overlay(placement_pattern start, vector_ref pattern) {
    if (pattern.length() == 0) return {};
    start.view().slice(pattern.bounds).assign(pattern);
    return start;
}

} // namespace

std::optional<placement_pattern> select_pattern(context& cx, const placement_request& request,
                                                multiplier_placement multiplier, string_ref family) {
    const auto& groups = cx.constants<placement_constants>();
    const integer n = request.registers(), full = request.full_latency;
    // Takes the pattern by value as well, and clears the given positions in that copy.
    const auto without = [](placement_pattern pattern, auto... positions) {
        ((pattern[positions] = '0'), ...);
        return pattern;
    };

    switch (request.operation) {
    case operation_code::add:
    case operation_code::subtract:
        return overlay(groups.initial_pattern, adder_pattern(cx, groups, request, family));
    case operation_code::multiply:
        return overlay(groups.initial_pattern, multiplier_pattern(groups, request, multiplier));
    case operation_code::divide:
        // Leaves out one register: with a full latency of 28 and a request for 27, position 24 is
        // cleared. A request for 26 clears 26 and 24. Any other count is spread evenly.
        if (request.latency == full - 1) return without(groups.divider_start, full - 4);
        if (request.latency == full - 2) return without(groups.divider_start, full - 2, full - 4);
        break;
    case operation_code::float_to_fixed:
        // These patterns describe a pipeline of 6 positions, so no other depth may use them. A
        // count of 6 has no entry, and the even spread then fills all 6.
        if (full == 6) return overlay(groups.float_to_fixed_start, groups.float_to_fixed[n]);
        break;
    case operation_code::fixed_to_float:
        if (to(9, 32).contains(request.operand.width))
            return overlay(groups.fixed_to_float_start, groups.fixed_to_float[n]);
        break;
    case operation_code::square_root:
        // Operations that share this code are told apart by `is_extended`. Without that test, one
        // of them could take the square root's pattern.
        if (!request.is_extended && request.latency == full - 1) return without(groups.square_root_start, full - 2);
        if (request.is_extended && request.exponential != 0)
            return overlay(groups.initial_pattern, exponential_pattern(groups, request));
        break;
    default: break;
    }
    return {};
}

} // namespace corvel::fp
