/*
 * Binds every process of core_top to a number, so that the bodies declared in core_top.hpp can be
 * referred to by number, and adds a subprogram that returns a constant. No behaviour of the
 * datapath is decided here: what a process reads and drives stands with its declaration in the
 * struct. The entries run in ascending order of number, which differs from the order of
 * declaration, so round_ties_to_even comes before place_quotient here but near the end of the
 * struct.
 */
#include "exp_core/core_top.hpp"

#include "corvel/subprogram.hpp"

namespace corvel {
namespace {

// Takes neither a context nor arguments, so its result cannot depend on the instance or on
// simulation time.
integer one() { return 1; }

} // namespace

// The function has internal linkage, so this entry is what ties it to its outside name.
CORVEL_SUBPROGRAM(fendral_v7_0_a_d4d55360_2ad649cb_sub_284, one)

CORVEL_PROCESS(436, core_top, take_mantissa)
CORVEL_PROCESS(437, core_top, take_exponent)
CORVEL_PROCESS(680, core_top, clear_sign)
CORVEL_PROCESS(681, core_top, keep_exponent)
CORVEL_PROCESS(682, core_top, keep_mantissa)
CORVEL_PROCESS(1579, core_top, drop_sign)
CORVEL_PROCESS(1587, core_top, cut_index)
CORVEL_PROCESS(3180, core_top, no_register)
CORVEL_PROCESS(3181, core_top, place_multiple)
CORVEL_PROCESS(3182, core_top, place_magnitude)
CORVEL_PROCESS(3680, core_top, cut_reduced)
CORVEL_PROCESS(3681, core_top, cut_coarse)
CORVEL_PROCESS(3682, core_top, cut_fine)
CORVEL_PROCESS(3695, core_top, cut_factor)
CORVEL_PROCESS(3696, core_top, cut_fine_leading_bits)
CORVEL_PROCESS(3717, core_top, place_residual)
CORVEL_PROCESS(3718, core_top, place_fine)
CORVEL_PROCESS(3719, core_top, place_addend)
CORVEL_PROCESS(3940, core_top, residual_to_dsp)
CORVEL_PROCESS(3941, core_top, fine_to_dsp)
CORVEL_PROCESS(3942, core_top, factor_to_dsp)
CORVEL_PROCESS(3944, core_top, take_product)
CORVEL_PROCESS(3945, core_top, clock_zero)
CORVEL_PROCESS(3946, core_top, check_generics)
CORVEL_PROCESS(3977, core_top, test_below_one)
CORVEL_PROCESS(3986, core_top, round_ties_to_even)
CORVEL_PROCESS(4507, core_top, place_quotient)
CORVEL_PROCESS(4508, core_top, choose_bias)
CORVEL_PROCESS(4656, core_top, join_overflows)
CORVEL_PROCESS(4700, core_top, test_overflow)
CORVEL_PROCESS(4744, core_top, test_late_overflow)
CORVEL_PROCESS(4752, core_top, choose_limit)
CORVEL_PROCESS(4834, core_top, test_underflow)
CORVEL_PROCESS(4900, core_top, from_conversion)
CORVEL_PROCESS(4901, core_top, to_quotient_unit)
CORVEL_PROCESS(4902, core_top, to_register)
CORVEL_PROCESS(4903, core_top, from_register)
CORVEL_PROCESS(4904, core_top, to_exp_table)
CORVEL_PROCESS(4905, core_top, from_exp_table)
CORVEL_PROCESS(4906, core_top, to_residual_table)
CORVEL_PROCESS(4907, core_top, from_residual_table)
CORVEL_PROCESS(4908, core_top, to_line)
CORVEL_PROCESS(4909, core_top, from_line)
CORVEL_PROCESS(4910, core_top, watch_product)
CORVEL_PROCESS(4911, core_top, to_rounding)

} // namespace corvel
