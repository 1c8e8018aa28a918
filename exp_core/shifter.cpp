/*
 * Works out where registers go in a right shifter and in the test of its dropped bits, and ties
 * both units' processes to their numbers. Each placement function picks a table of patterns from
 * its flags, and `rearranged` applies the pattern for the stage count to the first four entries.
 * The placement passed in is left unchanged, and no state is kept between calls.
 */
#include "exp_core/shifter.hpp"

#include "corvel/subprogram.hpp"
#include "fp_operator/vector_helpers.hpp"

namespace corvel {
namespace {

using fp::register_placement;

/// The first four entries of a placement for one, two, three and more stages. In a pattern a digit names
/// the entry whose register goes there and '.' leaves the place empty; where there is no pattern, the
/// entries are the image's constant `fixed`.
using stage_patterns = std::array<const char*, 4>;

register_placement rearranged(const register_placement& placed, const stage_patterns& patterns, integer stages,
                              const right_shifter::leading_registers& fixed) {
    // Entries past the fourth keep their values through this copy. Reading `placed` while writing
    // `result` lets an entry move before its old place is refilled.
    register_placement result = placed;
    // A count outside 1 to 3, 0 included, takes the last pattern.
    const char* pattern = patterns[stages >= 1 && stages <= 3 ? stages - 1 : 3];
    // With "0.1.", entry 0 stays, entry 2 takes the old entry 1, and entries 1 and 3 become false.
    // The test for '.' must come first, since '.' minus '0' is a negative index.
    for (int n = 0; n < 4; ++n)
        result.elements[n] =
            pattern ? fp::boolean(pattern[n] != '.' && placed.elements[pattern[n] - '0']) : fixed[n];
    return result;
}

register_placement place_shifter_registers(context& cx, const register_placement& placed, integer stages,
                                           integer last_stage_bits, bool spread) {
    if (!spread && last_stage_bits != 1) return placed;
    static constexpr stage_patterns spread_single_bit{nullptr, "0...", "01..", "0.1."},
        single_bit{nullptr, "0...", "01..", "012."}, spread_wider{"0...", "01..", "0.1.", "0.12"};
    const auto& constants = cx.constants<right_shifter::constants>();
    // Only a spread placement gets here, and its table has no null pattern, so the empty `fixed`
    // is not read.
    if (last_stage_bits != 1) return rearranged(placed, spread_wider, stages, {});
    return spread ? rearranged(placed, spread_single_bit, stages, constants.single_stage_spread)
                  : rearranged(placed, single_bit, stages, constants.single_stage);
}

register_placement place_sticky_registers(context& cx, const register_placement& placed, integer stages,
                                          bool short_last_stage, bool spread) {
    static constexpr stage_patterns patterns[] = {{nullptr, ".0..", "0.1.", "0.1."},
                                                  {nullptr, "01..", "0.1.", "0.12"},
                                                  {nullptr, "0...", "0.1.", "01.2"},
                                                  {"0...", "01..", "012.", "0123"}};
    // Spreading gives rows 0 and 1, otherwise 2 and 3, with the short last stage first in each
    // pair: no spreading and a short last stage give 2 + 0 = 2.
    const int row = 2 * !spread + !short_last_stage;
    const auto& fixed = cx.constants<sticky_unit::constants>().single_stage;
    // Row 3 has a pattern for every count and ignores `fixed`; `fixed[0]` only keeps the index
    // within the three constants.
    return rearranged(placed, patterns[row], stages, row < 3 ? fixed[row] : fixed[0]);
}

/// With `given`, that; else enough stages of `per_stage` bits for `bits`.
integer stage_count(integer given, integer bits, integer per_stage, bool use_given) {
    // Rounds up: 7 bits at 2 per stage give (7 + 1) / 2 = 4 stages.
    return use_given ? given : divide(bits + per_stage - 1, per_stage);
}

} // namespace

CORVEL_SUBPROGRAM(fendral_v7_0_a_8b3522df_5a6493e6_sub_352, fp::integer_sel)
CORVEL_SUBPROGRAM(fendral_v7_0_a_8b3522df_5a6493e6_sub_353, place_shifter_registers)
CORVEL_PROCESS(1051, right_shifter, pad)
CORVEL_PROCESS(1052, right_shifter, enter)
CORVEL_PROCESS(1053, right_shifter, no_register)
CORVEL_PROCESS(1054, right_shifter, copy_amount)
CORVEL_PROCESSES(right_shifter, take_digit, 1056, 1075, 1094)
CORVEL_PROCESSES(right_shifter, shift, 1066, 1085, 1104)
CORVEL_PROCESS(1115, right_shifter, show)

CORVEL_SUBPROGRAM(fendral_v7_0_a_325dca05_5a6493e6_sub_335, stage_count)
CORVEL_SUBPROGRAM(fendral_v7_0_a_325dca05_5a6493e6_sub_336, place_sticky_registers)
CORVEL_PROCESS(857, sticky_unit, extend_mantissa)
CORVEL_PROCESS(858, sticky_unit, extend_amount)
CORVEL_PROCESS(860, sticky_unit, fill_groups_zero)
CORVEL_PROCESS(861, sticky_unit, seed_groups_zero)
CORVEL_PROCESS(960, sticky_unit, fill_first_word)
CORVEL_PROCESSES(sticky_unit, test_group, 963, 965, 967, 969, 971, 973)
CORVEL_PROCESS(984, sticky_unit, copy_first_word)
CORVEL_PROCESS(996, sticky_unit, fill_second_word)
CORVEL_PROCESS(1000, sticky_unit, test_below_sixteen)
CORVEL_PROCESS(1002, sticky_unit, test_from_sixteen)
CORVEL_PROCESS(1012, sticky_unit, copy_second_word)
CORVEL_PROCESS(1024, sticky_unit, fill_third_word)
CORVEL_PROCESS(1045, sticky_unit, copy_third_word)
CORVEL_PROCESS(1047, sticky_unit, show)

} // namespace corvel
