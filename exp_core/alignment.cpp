/*
 * Spreads the registers asked for over the four places of the rounding step, and ties the
 * processes of the result alignment to their numbers.
 */
#include "exp_core/alignment.hpp"

#include "corvel/subprogram.hpp"

namespace corvel {
namespace {

using fp::register_placement;

/// Where the rounding's registers go: all but the last of its four places may be left out.
register_placement place_rounding_registers(const register_placement& placed, bool spread, bool last_only,
                                            integer width) {
    register_placement result;
    // No branch below sets all four places, so the rest must already be false.
    result.view().fill(false);
    auto& place = result.elements;
    const auto& given = placed.elements;
    // The order of the tests matters: last_only wins over spread, and the width counts only when
    // both are false. At width 18 the first two given entries go to places 2 and 3; at 17 only the
    // first is used, in place 3.
    if (last_only) place[3] = given[0];
    else if (spread) place[1] = given[0], place[2] = given[1], place[3] = given[2];
    else if (width >= 18) place[2] = given[0], place[3] = given[1];
    else place[3] = given[0];
    return result;
}

} // namespace

CORVEL_SUBPROGRAM(fendral_v7_0_a_471082fd_5a6493e6_sub_720, place_rounding_registers)
CORVEL_PROCESS(4018, result_alignment, describe)
CORVEL_PROCESS(4054, result_alignment, pair_flags)
CORVEL_PROCESS(4062, result_alignment, copy_flag)
CORVEL_PROCESS(4201, result_alignment, align)
CORVEL_PROCESS(4351, result_alignment, take_high_exponent)
CORVEL_PROCESS(4352, result_alignment, take_low_exponent)
CORVEL_PROCESS(4353, result_alignment, select_exponent)
CORVEL_PROCESS(4355, result_alignment, make_constant)
CORVEL_PROCESS(4356, result_alignment, combine_exponent)
CORVEL_PROCESS(4502, result_alignment, split_leading_bit)
CORVEL_PROCESS(4503, result_alignment, split_mantissa)

} // namespace corvel
