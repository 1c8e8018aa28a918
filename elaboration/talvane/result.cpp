// The last stage: the product rounded at its leading bit and normalised by the alignment unit, the control
// gate and two chains; the exponent n + bias and its range; and the result stage with the registers that
// hand the result and its flags to the outer top.
#include "elaboration/talvane/core.hpp"
#include "elaboration/talvane/slices.hpp"
#include "exp_core/alignment.hpp"
#include "exp_core/placement.hpp"
#include "exp_core/result_stage.hpp"

namespace corvel::talvane {
namespace {

/// Rounds the 26-bit value half up at bit 24, or at bit 25 when `below_one` is '0'.
void place_rounding(netlist& n, core_top& core, const bus& mantissa) {
    // `shifted` is "01" when `below_one` is '1' and "00" otherwise. The alignment unit's two
    // selects and the gate's position all take this one bus, so the kept bits and the bits that
    // decide the rounding move together; feeding them differently would round at the wrong place.
    const bus unrounded = core.unrounded, shifted = {'0', core.below_one};
    auto& fraction = n.signal<wire<14>>("rounding/fraction");
    auto& exponent_source = n.signal<wire<14>>("rounding/exponent_source");
    auto& low_bits = n.signal<wire<3>>("rounding/low_bits");
    auto& round_bit_only = n.signal<wire<>>("rounding/round_bit_only");
    // This slice and the next overlap in bits 13 to 11, and bits 2 to 0 also go to the gate, so
    // each reader has its bits for either position of the leading one.
    delay<line_14>(n, "rounding/fraction_line", unrounded.slice(13, 0), fraction);
    delay<line_14>(n, "rounding/exponent_line", unrounded.slice(24, 11), exponent_source);
    delay<line_3>(n, "rounding/low_bits_line", unrounded.slice(2, 0), low_bits);
    delay_between_nets<1601, 1602>(n, "rounding/round_bit_line", core.ties_to_even, round_bit_only);
    n.update_by(round_bit_only, routine<1560>());
    // Two lines take the product's lowest bit, which lies below the rounding: one to the gate, which needs it
    // only where it is not told to round at the round bit alone, the other to nothing.
    const bus lowest = bus(core.product)[0];
    auto &rest = n.signal<wire<>>("rounding/rest"), &rest_copy = n.signal<wire<>>("rounding/rest_copy");
    delay_between_nets<1606, 1607>(n, "rounding/rest_line", lowest, rest);
    delay_between_nets<1611, 1612>(n, "rounding/rest_copy_line", lowest, rest_copy);
    n.update_by(rest, routine<1568>()), n.update_by(rest_copy, routine<1574>());

    // The alignment unit is used twice on the way. It first gives the aligned halves to the two
    // chains; their sums come back to it as `normalised`, from which it gives the mantissa and the
    // leading bit.
    auto& normalised = n.signal<wire<24>>("rounding/normalised");
    auto& unit = n.instance<result_alignment>("rounding/alignment");
    n.port_map({{unit.low_flag, '0'},
                {unit.high_flag, '0'},
                {unit.passed_flag, '0'},
                {unit.wide_field, fraction},
                {unit.field_select, shifted},
                {unit.exponent_select, shifted},
                {unit.exponent_source, exponent_source},
                {unit.exponent_top, '0'},
                {unit.normalised, normalised},
                {unit.mantissa, mantissa},
                {unit.leading_bit, core.rounding_carry}});
    auto& gate = n.instance<control_gate>("rounding/gate");
    n.port_map({{gate.low_bits, low_bits},
                {gate.rest_zero, rest},
                {gate.round_only, round_bit_only},
                {gate.tail, "00"},
                {gate.position, shifted}});
    n.anchor(gate.find_any_set, 864744), n.anchor(gate.find_all_clear, 864944);
    // The gate's decision is the carry that leaves this chain. It starts at '0', so a '1' can come
    // only from `gate.data`, at a position whose select is '0', and must then be passed on by the
    // selects above it.
    auto& gate_chain =
        chain_of<carry_chain<3>>(n, "rounding/gate/chain", '0', gate.select, gate.data, gate.carries);
    n.connect(gate_chain.final_carry, gate.carry_out);
    const bus sums = normalised;
    // Rounding up is nothing but the gate's carry entering at bit 0. With data of '0' the carry
    // runs through ones and stops at the first '0': 0111 becomes 1000. It reaches the high chain
    // only if all 12 low bits are '1', which then turn to zeros while the high half grows by one.
    auto& low =
        chain_of<low_rounding_chain>(n, "rounding/low_chain", gate.carry_out, unit.aligned_field, bus::zeros(12),
                                     n.signal<wire<12>>("rounding/low_chain/carries"), sums.slice(11, 0));
    chain_of<high_rounding_chain>(n, "rounding/high_chain", low.final_carry, unit.combined_exponent, bus::zeros(12),
                                  n.signal<wire<12>>("rounding/high_chain/carries"), sums.slice(23, 12));
    delay_between_nets<1545, 1546>(n, "rounding/below_one_line", core.below_one, core.delayed_below_one);
}

/// The tests of n against the exponent's range, which the core's glue combines.
void place_exponent_tests(netlist& n, core_top& core) {
    const bus held = core.held_quotient;
    auto& is_127 = n.instance<quotient_comparator>("exponent/quotient_is_127");
    n.connect(is_127.operand, held);
    // With '1' at the start and data of '0', the final carry is '1' only if both groups match.
    auto& equal = chain_of<pair_chain>(n, "exponent/quotient_is_127/chain", '1', is_127.matches, "00",
                                       n.signal<wire<2>>("exponent/quotient_is_127/carries"));
    n.connect(equal.final_carry, core.quotient_is_127);
    auto& nonzero = n.instance<low_quotient_comparator>("exponent/low_quotient_nonzero");
    n.connect(nonzero.operand, held.slice(6, 0));
    // This is the same chain with its constants inverted. It starts at '0' and a group that does
    // not match puts in '1', so `matches` = "11" gives '0' and "10", "01" and "00" give '1'.
    auto& differs = chain_of<pair_chain>(n, "exponent/low_quotient_nonzero/chain", '0', nonzero.matches, "11",
                                         n.signal<wire<2>>("exponent/low_quotient_nonzero/carries"));
    n.connect(differs.final_carry, core.low_quotient_nonzero);

    auto& above = n.instance<wide_exponent_comparator>("exponent/above_limit");
    n.port_map({{above.a, core.wide_quotient},
                {above.b, core.underflow_limit},
                {above.result, core.quotient_above_limit}});
    // The highest group that differs decides. An equal group passes on the verdict from below, and
    // an unequal one replaces it by its own bit of `greater`. With `equal` = 11011 and bit 2 of
    // `greater` at '1', group 2 puts in '1' and groups 3 and 4 pass it on. If all five are equal,
    // the seed is the answer.
    chain_of<carry_chain<5>>(n, "exponent/above_limit/chain", bus(above.carry_seed)[0], above.equal, above.greater,
                             above.carries);

    // Both overflow flags share one 2-bit line, so the order of the two lists must agree, or the
    // flags change places.
    delay_between_nets<1774, 1775, line_2>(n, "exponent/overflow_line",
                                           {core.overflow_usually, core.overflow_despite_shift},
                                           {core.delayed_overflow_usually, core.delayed_overflow_despite_shift});
    delay_between_nets<1794, 1795>(n, "exponent/underflow_line", core.underflow, core.delayed_underflow);
}

/// Lines that no path uses, each tied to '0'.
void place_idle_lines(netlist& n) {
    delay<line_12>(n, "rounding/idle_line_12", bus::zeros(12), n.signal<wire<12>>("rounding/idle_12"));
    delay<line_25>(n, "rounding/idle_line_25", bus::zeros(25), n.signal<wire<25>>("rounding/idle_25"));
}

} // namespace

void place_result(netlist& n, core_top& core) {
    auto& mantissa = n.signal<wire<23>>("rounding/mantissa");
    place_rounding(n, core, mantissa);
    place_exponent_tests(n, core);
    place_idle_lines(n);

    auto& exponent = n.signal<wire<8>>("exponent/computed");
    // The sign works as the subtract input: '0' gives bias + n and '1' gives bias - n, which is
    // needed because n comes from the magnitude and has no sign of its own.
    add_sub_of<add_sub_9>(n, "exponent/adder", core.bias, core.wide_quotient, core.exponent_sign,
                          core.computed_exponent, {}, '0', add_sub_places{872808, 877588, 879436});
    // The sum has 9 bits and the result's exponent field 8, so 256 would arrive as 0. Such cases
    // are not told from these bits but from the range tests on n, which reach the stage as
    // `too_large` and `too_small`.
    delay<line_8>(n, "exponent/line", bus(core.computed_exponent).slice(7, 0), exponent);

    auto& stage = n.instance<result_stage>("result");
    n.anchor(stage.choose_sign, 911608);
    auto& result = n.signal<wire<32>>("result/unregistered");
    auto &overflowed = n.signal<wire<>>("result/overflowed"), &underflowed = n.signal<wire<>>("result/underflowed");
    n.update_by(overflowed, routine<1806>()), n.update_by(underflowed, routine<1807>());
    // The computed sign is tied to '0' because an exponential is never negative; the operand's
    // sign comes in separately as `negative`.
    n.port_map({{stage.code, core.held_class},
                {stage.too_large, core.too_large},
                {stage.too_small, core.too_small},
                {stage.negative, core.held_sign},
                {stage.overflow, core.overflow},
                {stage.underflow, core.delayed_underflow},
                {stage.computed_sign, '0'},
                {stage.computed_exponent, exponent},
                {stage.computed_mantissa, mantissa},
                {stage.result, result},
                {stage.overflowed, overflowed},
                {stage.underflowed, underflowed}});
    // The result and the flags are registered under the same clock and enable, so they change
    // together and hold together. With different clocking a flag could stand beside the result of
    // another operand.
    n.anchor(delay<register_32>(n, "result/register", result, core.result, registers_of(core)),
             placement::result_register_block);
    auto& flag_register = delay<flag_register_2>(n, "result/flag_register", {overflowed, underflowed},
                                                 {core.overflow_flag, core.underflow_flag}, registers_of(core));
    n.anchor(flag_register, placement::flag_register_block);
    n.update_by(flag_register.d, routine<1817>()), n.update_by(flag_register.q, routine<1818>());
}

} // namespace corvel::talvane
