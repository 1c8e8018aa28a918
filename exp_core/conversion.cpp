/*
 * Lists the conversion's processes by number. A class code travels beside the mantissa: `classify`
 * sets it, `check_range` replaces it for a finite number with a negative shift or for a shift of
 * 34 or more, and `decode` turns its delayed copy into the choices that `saturate` applies to the
 * rounded sum.
 */
#include "exp_core/conversion.hpp"

namespace corvel {

using conversion = fixed_point_conversion;

// For 1.0 the exponent field is 127, so the shift is 133 - 127 = 6. For -128.0 it is 134 and the
// shift -1, which still fits because the mantissa is zero.
CORVEL_PROCESS(684, conversion, take_mantissa)
CORVEL_PROCESS(685, conversion, take_narrow_exponent)
CORVEL_PROCESS(686, conversion, take_wide_exponent)
CORVEL_PROCESS(687, conversion, take_sign)
CORVEL_PROCESS(702, conversion, set_hidden_one)
CORVEL_PROCESS(789, conversion, find_shift)
CORVEL_PROCESS(800, conversion, find_exactness_shift)
CORVEL_PROCESS(811, conversion, test_mantissa)
CORVEL_PROCESS(812, conversion, combine_modes)
CORVEL_PROCESS(813, conversion, gate_nonzero)
CORVEL_PROCESS(814, conversion, gate_zero)
CORVEL_PROCESS(829, conversion, test_negative_shift)
CORVEL_PROCESS(830, conversion, classify)
CORVEL_PROCESS(831, conversion, test_long_shift)
CORVEL_PROCESS(832, conversion, check_range)
CORVEL_PROCESS(1138, conversion, round)
CORVEL_PROCESS(1140, conversion, complement)
CORVEL_PROCESS(1141, conversion, extend_sign)
CORVEL_PROCESS(1142, conversion, form_addend)
CORVEL_PROCESS(1552, conversion, keep_unrounded)
CORVEL_PROCESS(1560, conversion, copy_rounded)
CORVEL_PROCESS(1568, conversion, test_overflow)
CORVEL_PROCESS(1569, conversion, decode)
CORVEL_PROCESS(1570, conversion, choose_ones)
CORVEL_PROCESS(1571, conversion, choose_sign)
CORVEL_PROCESS(1572, conversion, saturate)
CORVEL_PROCESS(1573, conversion, show_result)
CORVEL_PROCESS(1574, conversion, show_range)
CORVEL_PROCESS(1575, conversion, show_special)
CORVEL_PROCESS(1576, conversion, show_third)
CORVEL_PROCESS(1577, conversion, cut_sticky_amount)
CORVEL_PROCESS(1578, conversion, cut_shift_amount)

} // namespace corvel
