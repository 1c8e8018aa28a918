/*
 * Ties the processes of the carry chains, the comparators and the control gate to their numbers.
 * Chains and constant comparators repeat one pattern, so a macro expands each from a single row;
 * the two exponent comparators and the gate are written out. The only computation here is the
 * choice of a group size, which the constant comparators share.
 */
#include "exp_core/carry_chain.hpp"

#include "corvel/subprogram.hpp"

namespace corvel {

// The two output processes are given before the copies, though their numbers are higher. A chain
// without copies ends its row after the third number, and __VA_OPT__ then drops the last line,
// which would otherwise have an empty list.
#define CHAIN(Chain, carry_input, output, final_carry, ...) \
    CORVEL_PROCESS(carry_input, Chain, seed)                \
    CORVEL_PROCESS(output, Chain, show_all)                 \
    CORVEL_PROCESS(final_carry, Chain, show_final)          \
    __VA_OPT__(CORVEL_PROCESSES(Chain, copy, __VA_ARGS__))

// This chain has no copies to list. In the carry_chain<N> rows the trailing list holds N numbers,
// such as 4161, 4170 and 4179 for N = 3.
CHAIN(block_chain, 495, 548, 549)
CHAIN(pair_chain, 4668, 4689, 4690, 4677, 4686)
CHAIN(carry_chain<3>, 4152, 4182, 4183, 4161, 4170, 4179)
CHAIN(carry_chain<4>, 721, 760, 761, 730, 739, 748, 757)
CHAIN(carry_chain<5>, 4776, 4824, 4825, 4785, 4794, 4803, 4812, 4821)
CHAIN(carry_chain<6>, 881, 938, 939, 890, 899, 908, 917, 926, 935)
CHAIN(low_rounding_chain, 4206, 4341, 4342, 4217, 4228, 4239, 4250, 4261, 4272, 4283, 4294, 4305, 4316, 4327, 4338)
CHAIN(high_rounding_chain, 4360, 4493, 4494, 4371, 4382, 4393, 4404, 4415, 4426, 4437, 4448, 4459, 4470, 4481, 4490)
CHAIN(carry_chain<36>, 1146, 1543, 1544, 1157, 1168, 1179, 1190, 1201, 1212, 1223, 1234, 1245, 1256, 1267, 1278,
      1289, 1300, 1311, 1322, 1333, 1344, 1355, 1366, 1377, 1388, 1399, 1410, 1421, 1432, 1443, 1454, 1465, 1476,
      1487, 1498, 1509, 1520, 1531, 1540)

CORVEL_PROCESS(476, exponent_comparator, extend_a)
CORVEL_PROCESS(477, exponent_comparator, extend_b)
CORVEL_PROCESS(478, exponent_comparator, seed)
CORVEL_PROCESSES(exponent_comparator, test_equal, 480, 483, 486, 489)
CORVEL_PROCESSES(exponent_comparator, test_greater, 481, 484, 487, 490)
CORVEL_PROCESS(557, exponent_comparator, show)

CORVEL_PROCESS(4754, wide_exponent_comparator, extend_a)
CORVEL_PROCESS(4755, wide_exponent_comparator, extend_b)
CORVEL_PROCESS(4756, wide_exponent_comparator, seed)
CORVEL_PROCESSES(wide_exponent_comparator, test_equal, 4758, 4761, 4764, 4767, 4770)
CORVEL_PROCESSES(wide_exponent_comparator, test_greater, 4759, 4762, 4765, 4768, 4771)
CORVEL_PROCESS(4833, wide_exponent_comparator, show)

/// Chooses the group size: the one asked for, or 6.
static integer group_size(integer requested) { return requested > 0 ? requested : 6; }

// The hash and the size function's number are pasted into the subprogram's name, so they must be
// plain tokens. Each comparator gets its own name for the same group_size, where a request of 0 or
// less gives 6 and a request of 4 stays 4.
#define CONSTANT_COMPARATOR(Comparator, hash, size_function, extension, ...)            \
    CORVEL_SUBPROGRAM(fendral_v7_0_a_##hash##_2ad649cb_sub_##size_function, group_size) \
    CORVEL_PROCESS(extension, Comparator, extend)                                       \
    CORVEL_PROCESSES(Comparator, match, __VA_ARGS__)

// Here 708 is the extension and 710 to 716 are the four matches. The macro has no place for an
// output process, so the group comparator's is tied separately below its row.
CONSTANT_COMPARATOR(mantissa_zero_comparator, ea2f8fb6, 314, 708, 710, 712, 714, 716)
CONSTANT_COMPARATOR(group_zero_comparator, f9836681, 337, 864, 866, 868, 870, 872, 874, 876)
CORVEL_PROCESS(948, group_zero_comparator, show)
CONSTANT_COMPARATOR(quotient_comparator, d561a103, 788, 4659, 4661, 4663)
CONSTANT_COMPARATOR(low_quotient_comparator, 251d8161, 791, 4703, 4705, 4707)

CORVEL_PROCESS(4131, control_gate, make_first_zero)
CORVEL_PROCESS(4133, control_gate, find_any_set)
CORVEL_PROCESS(4134, control_gate, make_second_zero)
CORVEL_PROCESS(4135, control_gate, find_all_clear)
CORVEL_PROCESS(4136, control_gate, pick_low)
CORVEL_PROCESS(4137, control_gate, pick_high)
CORVEL_PROCESS(4138, control_gate, make_decision)
CORVEL_PROCESS(4143, control_gate, select_0)
CORVEL_PROCESS(4144, control_gate, data_0)
CORVEL_PROCESS(4145, control_gate, select_1)
CORVEL_PROCESS(4146, control_gate, data_1)
CORVEL_PROCESS(4147, control_gate, select_2)
CORVEL_PROCESS(4148, control_gate, data_2)

} // namespace corvel
