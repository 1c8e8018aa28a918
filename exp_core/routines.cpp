// The update routines of the signals and nets of the outer top, the core and the units below it. Most wake
// records by the offsets that the image fixes; those of units defined here are named by their process.
#include "corvel/routine.hpp"
#include "exp_core/conversion.hpp"
#include "exp_core/core_top.hpp"
#include "exp_core/placement.hpp"

namespace corvel {

// Names an outer top process, so that a routine need not spell out its offset. The kind of wake
// matters as much as the name: `enable`, `pack` and `split` are woken here through `wake_waiting`,
// while `copy_valid` and `take_valid` get a plain `wake`. The signal at 16648 needs both kinds,
// one for `enable` and one for `copy_valid`. Where a signal also propagates, the number is the
// offset of a net with a routine of its own: 9080 propagates to 320816, which routine 1847 stores.
// A changed net offset must therefore be changed in both places.
#define OUTER(process) CORVEL_OUTER_TOP(process)
// Names a core process. Range positions count from the leftmost element, so the operand's position
// 0 is its sign and 1 to 8 its exponent. Nested ranges narrow the wake: `test_below_one` follows
// position 0 of the product alone, `to_rounding` positions 0 to 25. The sign routines 127 and 128
// list an adder's first slice separately because the second lies 1848 bytes after it, not the
// stride of 1520. The remaining slices repeat evenly: 33 of them from 756972 put the argument
// adder's last differ table at 756972 + 32 * 1520 = 805612.
#define CORE(process) CORVEL_CORE_TOP(process)
// Names a conversion process. One process can appear in several routines, one for each signal it
// reads: `classify` is in 345, 347, 348 and 349, and `saturate` in 366 and 367 as well as in the
// design clock's routine. A process that starts to read another signal must also be added to that
// signal's routine, or it keeps its old output when the signal changes. The copies into the two
// wrapped lines are reached through `placement` offsets instead, with `wake_ready`.
#define CONVERSION(process) CORVEL_CONVERSION(process)
// Adds a process's offset within its unit to the unit's place. `block` is pasted after
// `placement::`, so it must be a bare name from that namespace, and `Unit` must be the type that
// really lies there, since nothing here compares the two. For a block derived from a known process
// the sum leads back to it: `alignment_block` is 818520 less the offset of `take_high_exponent`,
// so `take_low_exponent` lands at 818520 plus the distance between the two members. Reordering a
// unit's members moves the processes named this way.
#define AT(block, Unit, process) (placement::block + offsetof(Unit, process))
// Names a result stage process. The block is anchored on `choose_sign`, which is therefore at
// 911608 whatever precedes it in the struct; the others follow from their distance to it. The
// wakes have to agree with the sensitivity lists in the struct: routine 159 wakes the three
// choices and both flags, while 170 leaves out `flag_overflow`, which does not read the underflow.
// A new input to one of these processes needs a wake in the routine of the signal that carries it.
#define RESULT(process) AT(result_stage_block, result_stage, process)
/// A slice's two tables.
#define TABLES(slice) placement::slice, placement::slice + placement::generate_after_differ

// The design clock wakes every process that is sensitive to it, the DSP slice's clock buffer among them;
// the slice's registers follow the slice's own clock.
CORVEL_ROUTINE(
    0, signal_at<400>,
    wake<OUTER(register_clear), OUTER(watch_reset), AT(valid_line_block, valid_line, load),
         AT(valid_line_block, valid_line, load_second), placement::above_range_capture,
         placement::below_range_capture, AT(class_register_block, class_register_2, load),
         AT(sign_register_block, register_1, load), CONVERSION(saturate), placement::multiple_register_load,
         placement::magnitude_register_load, placement::reduction_sign_register_load, placement::dsp_clock_buffer,
         CORE(clock_zero), AT(quotient_register_block, register_8, load),
         AT(result_register_block, register_32, load), AT(flag_register_block, flag_register_2, load)>,
    event<>)

// The outer top: its procedure calls wake only while they wait.
CORVEL_ROUTINE(21, signal_at<3152>, wake_waiting<OUTER(enable)>, event<>)
CORVEL_ROUTINE(28, signal_at<4216>, wake_waiting<OUTER(enable)>, event<>)
CORVEL_ROUTINE(84, signal_at<14072>, wake_waiting<OUTER(enable)>, event<>)
CORVEL_ROUTINE(94, signal_at<16648>, wake_waiting<OUTER(enable)>, wake<OUTER(copy_valid)>, event<>)
CORVEL_ROUTINE(62, signal_at<9080>, wake_waiting<OUTER(pack)>, event<>, propagate<320816>)
CORVEL_ROUTINE(64, signal_at<9480>, wake_waiting<OUTER(pack)>, event<>, propagate<320544>)
CORVEL_ROUTINE(66, signal_at<9848>, wake_waiting<OUTER(pack)>, event<>, propagate<320000>)
CORVEL_ROUTINE(68, signal_at<10184>, wake_waiting<OUTER(pack)>, event<>, propagate<320272>)
CORVEL_ROUTINE(70, signal_at<10520>, wake_waiting<OUTER(pack)>, event<>, propagate<321088>)
CORVEL_ROUTINE(72, signal_at<10856>, wake_waiting<OUTER(pack)>, event<>, propagate<321360>)
CORVEL_ROUTINE(74, signal_at<11256>, wake_waiting<OUTER(pack)>, event<32>)
CORVEL_ROUTINE(88, signal_at<14584>, wake_waiting<OUTER(pack)>, event<0>)
CORVEL_ROUTINE(90, signal_at<14920>, wake_waiting<OUTER(split)>, event<32>)
CORVEL_ROUTINE(61, signal_at<8896>, store, propagate<319680, 320680>)
CORVEL_ROUTINE(63, signal_at<9296>, store, propagate<319680, 320408>)
CORVEL_ROUTINE(65, signal_at<9696>, store, propagate<319864>)
CORVEL_ROUTINE(67, signal_at<10064>, store, propagate<320136>)
CORVEL_ROUTINE(69, signal_at<10400>, store, propagate<320952>)
CORVEL_ROUTINE(71, signal_at<10736>, store, propagate<321224>)
CORVEL_ROUTINE(76, signal_at<12688>, store, propagate<309624>)
CORVEL_ROUTINE(92, signal_at<16312>, wake<OUTER(take_valid)>, store, propagate<309760>)
// The operand wakes the readers of its sign, its exponent and its mantissa, each when that part changes.
CORVEL_ROUTINE(78, signal_at<12992>, store, propagate<313976>, on_range<0, 0, wake<placement::sign_copy>>,
               on_range<1, 8,
                        wake<CORE(take_exponent), placement::zero_exponent_test, placement::ones_exponent_test,
                             placement::above_range_extend, placement::below_range_extend, CORE(keep_exponent)>>,
               on_range<9, 31, wake<CORE(take_mantissa), placement::mantissa_placement, CORE(keep_mantissa)>>)
CORVEL_ROUTINE(108, net_at<309624>, store)
CORVEL_ROUTINE(109, net_at<309760>, store)
// The flag sources' nets wake the delay lines that carry them to the flags.
CORVEL_ROUTINE(1831, net_at<319864>, wake<920624>, store)
CORVEL_ROUTINE(1836, net_at<320136>, wake<921616>, store)
CORVEL_ROUTINE(1841, net_at<320408>, wake<922608>, store)
CORVEL_ROUTINE(1846, net_at<320680>, wake<923600>, store)
CORVEL_ROUTINE(1851, net_at<320952>, wake<924592>, store)
CORVEL_ROUTINE(1856, net_at<321224>, wake<925584>, store)
CORVEL_ROUTINE(1832, net_at<320000>, store)
CORVEL_ROUTINE(1837, net_at<320272>, store)
CORVEL_ROUTINE(1842, net_at<320544>, store)
CORVEL_ROUTINE(1847, net_at<320816>, store)
CORVEL_ROUTINE(1852, net_at<321088>, store)
CORVEL_ROUTINE(1857, net_at<321360>, store)
CORVEL_ROUTINE(1254, signal_at<221904>, store, propagate<315880>)
CORVEL_ROUTINE(1272, signal_at<224864>, wake<placement::dsp_status_control>, store, propagate<316016>)
CORVEL_ROUTINE(1308, net_at<315880>, wake<371832>, store)
CORVEL_ROUTINE(1309, net_at<316016>, store)

// The core and the units below it. A copy at a unit's port is woken as soon as it has first run. The signs
// that control the reduction's and the exponent's add/sub units wake each unit's control and then the two
// look-up tables of each of its slices.
CORVEL_ROUTINE(121, signal_at<20512>, wake_ready<CORE(to_register)>, store, on_range<0, 9, wake<CORE(cut_index)>>)
CORVEL_ROUTINE(124, signal_at<21064>, wake_ready<CORE(to_quotient_unit)>, store)
CORVEL_ROUTINE(125, signal_at<21224>, store, propagate<314112, 314248, 314520, 314792>)
CORVEL_ROUTINE(126, signal_at<21408>, store, propagate<314928, 315064, 315336, 315608>)
CORVEL_ROUTINE(127, signal_at<21592>, wake<placement::argument_control, TABLES(argument_first_slice)>,
               wake_each<33, placement::slice_stride, TABLES(argument_second_slice)>, store,
               propagate<315744, 316152>)
CORVEL_ROUTINE(128, signal_at<21776>, wake<placement::exponent_control, TABLES(exponent_first_slice)>,
               wake_each<8, placement::slice_stride, TABLES(exponent_second_slice)>,
               wake<CORE(test_overflow), CORE(test_late_overflow), CORE(test_underflow)>, store, propagate<316288>)
CORVEL_ROUTINE(136, signal_at<23192>, wake_ready<CORE(to_exp_table)>, store)
CORVEL_ROUTINE(137, signal_at<23352>, wake_ready<CORE(to_line)>, store,
               on_range<0, 5, wake<CORE(cut_fine_leading_bits)>>)
CORVEL_ROUTINE(139, signal_at<23688>, wake_ready<CORE(to_residual_table)>, store)
CORVEL_ROUTINE(143, signal_at<24320>, wake_ready<CORE(residual_to_dsp)>, store)
CORVEL_ROUTINE(144, signal_at<24488>, wake_ready<CORE(fine_to_dsp)>, store)
CORVEL_ROUTINE(145, signal_at<24656>, wake_ready<CORE(factor_to_dsp)>, store)
CORVEL_ROUTINE(149, signal_at<25344>, wake_waiting_immediately<CORE(watch_product)>, store,
               propagate<317240, 317512>,
               on_range<0, 25, wake_ready<CORE(to_rounding)>, on_range<0, 0, wake<CORE(test_below_one)>>>)
CORVEL_ROUTINE(159, signal_at<26968>,
               wake<RESULT(choose_sign), RESULT(choose_exponent), RESULT(choose_mantissa), RESULT(flag_overflow),
                    RESULT(flag_underflow)>,
               store, propagate<311120>)
CORVEL_ROUTINE(160, signal_at<27152>, wake<placement::select_line>, store, propagate<316424>)
CORVEL_ROUTINE(161, signal_at<27304>,
               wake<CORE(choose_bias), CORE(test_overflow), CORE(test_late_overflow), CORE(choose_limit)>, store,
               propagate<316560>)
CORVEL_ROUTINE(165, signal_at<27944>, store, propagate<318872>)
CORVEL_ROUTINE(167, signal_at<28248>, store, propagate<318872>)
CORVEL_ROUTINE(168, signal_at<28400>, wake<CORE(join_overflows)>, store, propagate<319048>)
CORVEL_ROUTINE(169, signal_at<28584>, wake<CORE(join_overflows)>, store, propagate<319048>)
CORVEL_ROUTINE(170, signal_at<28768>,
               wake<RESULT(choose_sign), RESULT(choose_exponent), RESULT(choose_mantissa), RESULT(flag_underflow)>,
               store, propagate<319368>)
CORVEL_ROUTINE(171, signal_at<28952>, store, propagate<319232>)
CORVEL_ROUTINE(173, signal_at<29256>, store, propagate<316968>)
CORVEL_ROUTINE(175, signal_at<29560>, wake_ready<CORE(from_conversion)>, store)
CORVEL_ROUTINE(178, signal_at<30088>, wake_ready<CORE(from_register)>, store)
CORVEL_ROUTINE(181, signal_at<30552>, wake_ready<CORE(from_exp_table)>, store)
CORVEL_ROUTINE(183, signal_at<30888>, wake_ready<CORE(from_residual_table)>, store)
CORVEL_ROUTINE(185, signal_at<31216>, wake_ready<CORE(from_line)>, store)
CORVEL_ROUTINE(192, signal_at<32288>, wake<403888>, store, propagate<310304>)
CORVEL_ROUTINE(193, signal_at<32472>, wake<403888>, store, propagate<310032>)
CORVEL_ROUTINE(194, signal_at<32656>, store, propagate<310984>)
CORVEL_ROUTINE(203, signal_at<33912>, store, propagate<309896>)
CORVEL_ROUTINE(204, signal_at<34064>, store, propagate<310168>)
CORVEL_ROUTINE(205, net_at<309896>, wake<407112>, store)
CORVEL_ROUTINE(206, net_at<310032>, store)
CORVEL_ROUTINE(210, net_at<310168>, wake<408104>, store)
CORVEL_ROUTINE(211, net_at<310304>, store)
CORVEL_ROUTINE(253, signal_at<40136>, store, propagate<310440>)
// Each comparator's result: the block-form chain's output and final-carry processes read it.
CORVEL_ROUTINE(254, signal_at<40296>, store, propagate<310576>,
               on_range<0, 3, wake<placement::above_range_chain_output>,
                        on_range<0, 0, wake<AT(above_range_chain_block, block_chain, show_final)>>>)
CORVEL_ROUTINE(282, signal_at<44256>, store, propagate<310712>)
CORVEL_ROUTINE(283, signal_at<44416>, store, propagate<310848>,
               on_range<0, 3, wake<placement::below_range_chain_output>,
                        on_range<0, 0, wake<AT(below_range_chain_block, block_chain, show_final)>>>)
CORVEL_ROUTINE(287, signal_at<44968>, event<>)
CORVEL_ROUTINE(293, net_at<310712>, wake<423592>, store)
CORVEL_ROUTINE(294, net_at<310848>, store)
CORVEL_ROUTINE(327, signal_at<50072>, store, propagate<312344>)
CORVEL_ROUTINE(334, signal_at<51136>, store, propagate<312072>)
CORVEL_ROUTINE(335, signal_at<51288>, store, propagate<311256>)
CORVEL_ROUTINE(339, signal_at<51936>, wake_ready<placement::shift_copy_in>, store)
CORVEL_ROUTINE(340, signal_at<52096>, wake_ready<placement::exactness_copy_in>, store)
CORVEL_ROUTINE(341, signal_at<52256>, wake<CONVERSION(check_range)>, store, propagate<312480>)
CORVEL_ROUTINE(345, signal_at<52952>, wake<CONVERSION(classify), CONVERSION(check_range)>, store,
               propagate<311392, 313432>)
CORVEL_ROUTINE(347, signal_at<53288>, wake<CONVERSION(classify)>, store, propagate<311936>)
CORVEL_ROUTINE(348, signal_at<53472>, wake<CONVERSION(classify)>, store, propagate<311664>)
CORVEL_ROUTINE(349, signal_at<53656>, wake<CONVERSION(classify)>, store, propagate<312208>)
CORVEL_ROUTINE(350, signal_at<53840>, store, propagate<312616>)
CORVEL_ROUTINE(355, signal_at<54600>, store, propagate<312888>)
CORVEL_ROUTINE(359, signal_at<55256>, store, propagate<313160>)
CORVEL_ROUTINE(360, signal_at<55408>, wake<CONVERSION(round)>, store, propagate<313296>)
CORVEL_ROUTINE(362, signal_at<55776>,
               wake<CONVERSION(round), CONVERSION(complement), CONVERSION(extend_sign), CONVERSION(keep_unrounded)>,
               store, propagate<313568, 313704>)
CORVEL_ROUTINE(365, signal_at<56360>,
               wake<CONVERSION(test_overflow), CONVERSION(choose_ones), CONVERSION(choose_sign)>, store,
               propagate<313840>)
CORVEL_ROUTINE(366, signal_at<56544>, wake<CONVERSION(saturate)>, store, propagate<312752>)
CORVEL_ROUTINE(367, signal_at<56728>, wake<CONVERSION(saturate)>, store, propagate<313024>)
CORVEL_ROUTINE(388, net_at<311256>, wake<437280>, store)
CORVEL_ROUTINE(389, net_at<311392>, store)
CORVEL_ROUTINE(410, signal_at<62952>, store, propagate<311528>)
CORVEL_ROUTINE(411, signal_at<63104>, store, propagate<311800>)
CORVEL_ROUTINE(412, net_at<311528>, wake<446024>, store)
CORVEL_ROUTINE(413, net_at<311664>, store)
CORVEL_ROUTINE(417, net_at<311800>, wake<447016>, store)
CORVEL_ROUTINE(418, net_at<311936>, store)
CORVEL_ROUTINE(432, net_at<312072>, wake<451128>, store)
CORVEL_ROUTINE(433, net_at<312208>, store)
CORVEL_ROUTINE(437, net_at<312344>, wake<452120>, store)
CORVEL_ROUTINE(438, net_at<312480>, store)
CORVEL_ROUTINE(445, net_at<312616>, wake<454104>, store)
CORVEL_ROUTINE(446, net_at<312752>, store)
CORVEL_ROUTINE(450, net_at<312888>, wake<455096>, store)
CORVEL_ROUTINE(451, net_at<313024>, store)
CORVEL_ROUTINE(530, net_at<313160>, wake<484312>, store)
CORVEL_ROUTINE(531, net_at<313296>, store)
CORVEL_ROUTINE(538, net_at<313432>, wake<486424>, store)
CORVEL_ROUTINE(539, net_at<313568>, store)
CORVEL_ROUTINE(555, net_at<313704>, wake<523112>, store)
CORVEL_ROUTINE(556, net_at<313840>, store)
CORVEL_ROUTINE(310, net_at<310984>, store)
CORVEL_ROUTINE(311, net_at<311120>, store)
CORVEL_ROUTINE(560, net_at<313976>, wake<524104>, store)
CORVEL_ROUTINE(561, net_at<314112>, store)
CORVEL_ROUTINE(571, signal_at<87208>, store, propagate<314384>)
CORVEL_ROUTINE(577, net_at<314248>, wake<529384>, store)
CORVEL_ROUTINE(578, net_at<314384>, store)
CORVEL_ROUTINE(643, signal_at<98192>, store, propagate<314656>)
CORVEL_ROUTINE(649, net_at<314520>, wake<555448>, store)
CORVEL_ROUTINE(650, net_at<314656>, store)
CORVEL_ROUTINE(710, net_at<314792>, wake<580504>, store)
CORVEL_ROUTINE(711, net_at<314928>, store)
CORVEL_ROUTINE(721, signal_at<110176>, wake<placement::multiple_low_control>, store, propagate<315200>)
CORVEL_ROUTINE(727, net_at<315064>, wake<585944>, store)
CORVEL_ROUTINE(728, net_at<315200>, store)
CORVEL_ROUTINE(893, signal_at<137632>, wake<placement::multiple_high_control>, store, propagate<315472>)
CORVEL_ROUTINE(899, net_at<315336>, wake<660184>, store)
CORVEL_ROUTINE(900, net_at<315472>, store)
CORVEL_ROUTINE(910, signal_at<141016>, store)
CORVEL_ROUTINE(1075, net_at<315608>, store)
CORVEL_ROUTINE(1076, net_at<315744>, store)
CORVEL_ROUTINE(1540, net_at<316152>, wake<813656>, store)
CORVEL_ROUTINE(1541, net_at<316288>, store)
CORVEL_ROUTINE(1545, net_at<316424>, wake<814648>, store)
CORVEL_ROUTINE(1546, net_at<316560>, store)
CORVEL_ROUTINE(1550, signal_at<267576>, store, propagate<318328>)
CORVEL_ROUTINE(1551, signal_at<267696>, store, propagate<318600>)
CORVEL_ROUTINE(1557, signal_at<268432>, store, propagate<316696>)
CORVEL_ROUTINE(1560, signal_at<268880>, wake<placement::gate_any_set, placement::gate_all_clear>, store,
               propagate<317104>)
CORVEL_ROUTINE(1564, signal_at<269520>, store, propagate<317784, 318056>)
CORVEL_ROUTINE(1565, signal_at<269672>, store, propagate<318736>)
// The gate's tail is read by its all-clear process alone; the record before that one makes a constant.
CORVEL_ROUTINE(1566, signal_at<269856>, wake<placement::gate_all_clear>, store, propagate<318464>)
CORVEL_ROUTINE(1567, signal_at<270040>, wake<placement::gate_all_clear>, store, propagate<316832>)
CORVEL_ROUTINE(1568, signal_at<270224>, wake<placement::gate_any_set, placement::gate_all_clear>, store,
               propagate<317376>)
CORVEL_ROUTINE(1573, signal_at<271056>, store, propagate<318192>)
CORVEL_ROUTINE(1574, signal_at<271240>, store, propagate<317648>)
CORVEL_ROUTINE(1577, signal_at<271744>,
               wake<placement::exponent_candidates, AT(alignment_block, result_alignment, take_low_exponent)>,
               store, propagate<317920>)
CORVEL_ROUTINE(1584, net_at<316696>, wake<849296>, store)
CORVEL_ROUTINE(1585, net_at<316832>, store)
CORVEL_ROUTINE(1601, net_at<316968>, wake<854448>, store)
CORVEL_ROUTINE(1602, net_at<317104>, store)
CORVEL_ROUTINE(1606, net_at<317240>, wake<855440>, store)
CORVEL_ROUTINE(1607, net_at<317376>, store)
CORVEL_ROUTINE(1611, net_at<317512>, wake<856432>, store)
CORVEL_ROUTINE(1612, net_at<317648>, store)
CORVEL_ROUTINE(1622, net_at<317784>, wake<859408>, store)
CORVEL_ROUTINE(1623, net_at<317920>, store)
CORVEL_ROUTINE(1627, net_at<318056>, wake<860400>, store)
CORVEL_ROUTINE(1628, net_at<318192>, store)
CORVEL_ROUTINE(1644, net_at<318328>, wake<861392>, store)
CORVEL_ROUTINE(1645, net_at<318464>, store)
CORVEL_ROUTINE(1649, net_at<318600>, wake<862384>, store)
CORVEL_ROUTINE(1650, net_at<318736>, store)
CORVEL_ROUTINE(1774, net_at<318872>, wake<900792>, store)
CORVEL_ROUTINE(1775, net_at<319048>, store)
CORVEL_ROUTINE(1794, net_at<319232>, wake<909072>, store)
CORVEL_ROUTINE(1795, net_at<319368>, store)
CORVEL_ROUTINE(1806, signal_at<304160>, store, propagate<319504>)
CORVEL_ROUTINE(1807, signal_at<304312>, store, propagate<319504>)
CORVEL_ROUTINE(1817, net_at<319504>, store)
CORVEL_ROUTINE(1818, net_at<319680>, store)

} // namespace corvel
