// The input classifier: the operand's class from its exponent and mantissa tests, its sign, and the two
// comparisons of its exponent field with the ends of the range, each registered by a flip-flop.
#include "exp_core/classifier.hpp"
#include "elaboration/talvane/core.hpp"
#include "elaboration/talvane/slices.hpp"
#include "exp_core/placement.hpp"

namespace corvel::talvane {
namespace {

/// The routines and records of one exponent comparator. The two are alike, 8240 bytes apart.
template <int Captured, int SliceCarries, int LineIn, int LineOut> struct comparator_routines {
    image_offset chain_output, capture;
};

/// `a > b` by the block-form chain, whose last carry the flip-flop registers before it joins the others.
template <int Captured, int SliceCarries, int LineIn, int LineOut>
exponent_comparator& compare_exponent(netlist& n, const std::string& name, const core_top& core, const bus& a,
                                      const bus& b, const bus& greater,
                                      comparator_routines<Captured, SliceCarries, LineIn, LineOut> at) {
    auto& unit = n.instance<exponent_comparator>(name);
    n.port_map({{unit.a, a}, {unit.b, b}, {unit.result, greater}});
    auto& chain = n.instance<block_chain>(name + "/chain");
    n.port_map({{chain.carry_in, bus(unit.carry_seed)[0]},
                {chain.select, unit.equal},
                {chain.data, unit.greater},
                {chain.carries_out, unit.carries}});
    n.anchor(chain.show_all, at.chain_output);
    n.update_by(chain.slice_carries, routine<SliceCarries>());
    build_slices(n, name + "/chain", chain);

    // The lower slices' carries pass through a line; the last through the flip-flop and a line of its own.
    const bus carries = chain.carries, slice_carries = chain.slice_carries;
    delay<line_4>(n, name + "/chain/carries", carries.slice(4, 1),
                  {n.signal<wire<>>(name + "/chain/unregistered"), slice_carries.slice(2, 0)});
    auto& cell = n.instance<flip_flop>(name + "/chain/register");
    auto& captured = n.signal<wire<>>(name + "/chain/captured");
    n.port_map({{cell.q, captured},
                {cell.clock, core.clock},
                {cell.enable, core.enable},
                {cell.d, carries[4]},
                {cell.reset, '0'}});
    n.anchor(cell.capture, at.capture);
    n.update_by(captured, routine<Captured>());
    delay_between_nets<LineIn, LineOut, carry_line_1>(n, name + "/chain/last_carry", captured, slice_carries[3]);
    return unit;
}

} // namespace

void place_classifier(netlist& n, core_top& core) {
    auto& classifier = n.instance<input_classifier>("classifier");
    auto& detector = n.instance<operand_detector>("classifier/detector");
    n.port_map({{classifier.operand, core.operand},
                {detector.operand, core.operand},
                {detector.mantissa_zero, classifier.mantissa_zero}});
    delay_between_nets<205, 206>(n, "classifier/zeros_line", detector.all_zeros, classifier.exponent_zeros);
    delay_between_nets<210, 211>(n, "classifier/ones_line", detector.all_ones, classifier.exponent_ones);
    n.update_by(detector.all_zeros, routine<203>()), n.update_by(detector.all_ones, routine<204>());
    n.update_by(classifier.exponent_ones, routine<192>()), n.update_by(classifier.exponent_zeros, routine<193>());
    n.update_by(classifier.sign, routine<194>());
    delay<line_1>(n, "classifier/group_line", detector.group_zero, detector.delayed_group_zero);
    n.anchor(classifier.copy_sign, placement::sign_copy);
    n.anchor(detector.pad, placement::mantissa_placement);
    n.anchor(detector.test_zeros, placement::zero_exponent_test);
    n.anchor(detector.test_ones, placement::ones_exponent_test);
    n.anchor(delay<class_register_2>(n, "classifier/class_register", classifier.code, core.held_class,
                                     registers_of(core)),
             placement::class_register_block);
    auto& sign_register =
        delay<register_1>(n, "classifier/sign_register", classifier.sign, core.held_sign, registers_of(core));
    n.anchor(sign_register, placement::sign_register_block);
    n.update_by(sign_register.d, routine<310>()), n.update_by(sign_register.q, routine<311>());

    // Each comparator's processes that read the exponent field are woken by the operand's routine.
    const bus field = bus(core.operand).slice(30, 23);
    auto& above =
        compare_exponent(n, "classifier/above_range", core, field, logic_vector<8>::of_number(133), core.too_large,
                         comparator_routines<253, 254, 264, 265>{placement::above_range_chain_output,
                                                                 placement::above_range_capture});
    n.anchor(above.extend_a, placement::above_range_extend);
    auto& below =
        compare_exponent(n, "classifier/below_range", core, logic_vector<8>::of_number(101), field, core.too_small,
                         comparator_routines<282, 283, 293, 294>{placement::below_range_chain_output,
                                                                 placement::below_range_capture});
    n.anchor(below.extend_b, placement::below_range_extend);
}

} // namespace corvel::talvane
