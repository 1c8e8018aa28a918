/*
 * Ties the processes of five add/sub units to their numbers, and gives each unit a
 * register-splitting subprogram under a name of its own. All five subprograms share one body,
 * split_stages, so a change to it reaches every unit. The adding itself is done by slices outside
 * these processes.
 */
#include "exp_core/add_sub.hpp"

#include "corvel/subprogram.hpp"
#include "fp_operator/placement.hpp"

namespace corvel {
namespace {

/// How many registers each of an adder's four places holds.
struct adder_stages {
    // split_stages fills these by position, so their order must match its braces.
    integer in_logic, before_slices, between_slices, after_slices;
};

/// An adder in logic has one place for a register; one on DSP slices two, and three where it is wider than
/// one slice.
adder_stages split_stages(string_ref, const fp::register_placement& placed, integer dsp_usage, integer width) {
    // The cast turns a negative usage into a large number, so only 0 and 1 count as logic.
    const auto at = [&](integer position) { return fp::count_registers(placed, position, 1); };
    if (std::uint32_t(dsp_usage) < 2) return {at(0), 0, 0, 0};
    // Position 1 changes its meaning with the width: at 48 bits it counts registers after the
    // slices, at 49 those between them, and position 2 then counts the ones after.
    if (width <= 48) return {0, at(0), 0, at(1)};
    return {0, at(0), at(1), at(2)};
}

} // namespace

// The output's number comes before the trailing list, though it is higher than all of that list's
// numbers. The list needs width - 1 entries, one for each carry copy.
#define ADD_SUB(Unit, hash, split, waiting, first_resize, second_resize, select, control, output, ...) \
    CORVEL_SUBPROGRAM(fendral_v7_0_a_##hash##_2ad649cb_sub_##split, split_stages)                      \
    CORVEL_PROCESS(waiting, Unit, idle)                                                                \
    CORVEL_PROCESS(first_resize, Unit, resize_a)                                                       \
    CORVEL_PROCESS(second_resize, Unit, resize_b)                                                      \
    CORVEL_PROCESS(select, Unit, choose_a)                                                             \
    CORVEL_PROCESS(control, Unit, make_control)                                                        \
    CORVEL_PROCESS(output, Unit, show)                                                                 \
    CORVEL_PROCESSES(Unit, copy_carry, __VA_ARGS__)

// A 9-bit unit has eight copies, hence the eight numbers from 4537 to 4635; its top slice reads
// its carry directly.
ADD_SUB(add_sub_9, ddf1cf7c, 767, 4511, 4513, 4514, 4515, 4522, 4655, 4537, 4551, 4565, 4579, 4593, 4607, 4621,
        4635)
ADD_SUB(add_sub_11, 6dcf791c, 387, 1624, 1626, 1627, 1628, 1635, 1796, 1650, 1664, 1678, 1692, 1706, 1720, 1734,
        1748, 1762, 1776)
ADD_SUB(add_sub_34, d022e523, 614, 3185, 3187, 3188, 3189, 3196, 3679, 3211, 3225, 3239, 3253, 3267, 3281, 3295,
        3309, 3323, 3337, 3351, 3365, 3379, 3393, 3407, 3421, 3435, 3449, 3463, 3477, 3491, 3505, 3519, 3533, 3547,
        3561, 3575, 3589, 3603, 3617, 3631, 3645, 3659)
ADD_SUB(add_sub_36, 53e838d6, 450, 2044, 2046, 2047, 2048, 2055, 2566, 2070, 2084, 2098, 2112, 2126, 2140, 2154,
        2168, 2182, 2196, 2210, 2224, 2238, 2252, 2266, 2280, 2294, 2308, 2322, 2336, 2350, 2364, 2378, 2392, 2406,
        2420, 2434, 2448, 2462, 2476, 2490, 2504, 2518, 2532, 2546)
ADD_SUB(registered_add_sub_36, 6bb29626, 529, 2596, 2598, 2599, 2600, 2607, 3133, 2622, 2636, 2650, 2664, 2678,
        2692, 2706, 2720, 2734, 2748, 2762, 2776, 2790, 2804, 2818, 2832, 2846, 2860, 2874, 2888, 2902, 2916, 2930,
        2944, 2958, 2972, 2986, 3000, 3014, 3028, 3042, 3056, 3070, 3084, 3098)

} // namespace corvel
