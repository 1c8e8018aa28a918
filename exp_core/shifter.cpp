#include "exp_core/shifter.hpp"

#include "corvel/subprogram.hpp"

namespace corvel {
namespace {

using fp::register_placement;

integer choose(integer when_selected, integer otherwise, bool select) { return select ? when_selected : otherwise; }

/// Moves the registers of the first positions to where `stages` stages of the shifter want them. In a
/// pattern, a digit names the position whose register goes there, and '.' leaves it out.
register_placement place_stage_registers(context& cx, const register_placement& placed, integer stages,
                                         integer last_stage_bits, bool spread) {
    if (!spread && last_stage_bits != 1) return placed;
    using patterns = std::array<const char*, 4>; // for one, two, three and more stages
    static constexpr patterns spread_single_bit{nullptr, "0...", "01..", "0.1."},
        single_bit{nullptr, "0...", "01..", "012."}, spread_wider{"0...", "01..", "0.1.", "0.12"};
    const patterns& chosen = last_stage_bits != 1 ? spread_wider : spread ? spread_single_bit : single_bit;
    const auto& constants = cx.constants<right_shifter::constants>();
    const auto& fixed = spread ? constants.single_stage_spread : constants.single_stage;

    register_placement result = placed;
    const char* pattern = chosen[stages >= 1 && stages <= 3 ? stages - 1 : 3];
    for (int n = 0; n < 4; ++n)
        result.elements[n] =
            pattern ? fp::boolean(pattern[n] != '.' && placed.elements[pattern[n] - '0']) : fixed[n];
    return result;
}

} // namespace

CORVEL_SUBPROGRAM(fendral_v7_0_a_8b3522df_5a6493e6_sub_352, choose)
CORVEL_SUBPROGRAM(fendral_v7_0_a_8b3522df_5a6493e6_sub_353, place_stage_registers)
CORVEL_PROCESS(1051, right_shifter, pad)
CORVEL_PROCESS(1052, right_shifter, enter)
CORVEL_PROCESS(1053, right_shifter, no_register)
CORVEL_PROCESS(1054, right_shifter, copy_amount)
CORVEL_PROCESSES(right_shifter, take_digit, 1056, 1075, 1094)
CORVEL_PROCESSES(right_shifter, shift, 1066, 1085, 1104)
CORVEL_PROCESS(1115, right_shifter, show)

} // namespace corvel
