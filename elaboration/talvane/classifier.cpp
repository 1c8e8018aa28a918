// The input classifier: the operand's class from its exponent and mantissa tests, its sign, and the two
// comparisons of its exponent field with the ends of the range, each registered by a flip-flop.
#include "exp_core/classifier.hpp"
#include "elaboration/talvane/core.hpp"
#include "elaboration/talvane/slices.hpp"
#include "exp_core/placement.hpp"

namespace corvel::talvane {
namespace {

/// `a > b`, the chain's last carry registered. The two comparators are alike, 8240 bytes apart.
exponent_comparator& compare_exponent(netlist& n, const std::string& name, const core_top& core, const bus& a,
                                      const bus& b, const bus& registered, image_offset capture) {
    auto& unit = n.instance<exponent_comparator>(name);
    n.port_map({{unit.a, a}, {unit.b, b}});
    chain_of<block_chain>(n, name + "/chain", bus(unit.carry_seed)[0], unit.equal, unit.greater, unit.carries);
    // This flip-flop is the one clocked step between the comparison and the output. Its reset is
    // tied to '0', so the core's reset does not reach it, and the carry line behind it gets no
    // clocking because it adds no latency.
    auto& cell = n.instance<flip_flop>(name + "/register");
    auto& captured = n.signal<wire<>>(name + "/captured");
    n.port_map({{cell.q, captured},
                {cell.clock, core.clock},
                {cell.enable, core.enable},
                {cell.d, unit.result},
                {cell.reset, '0'}});
    n.anchor(cell.capture, capture);
    delay<carry_line_1>(n, name + "/carry_line", captured, registered);
    return unit;
}

} // namespace

void place_classifier(netlist& n, core_top& core) {
    auto& classifier = n.instance<input_classifier>("classifier");
    auto& detector = n.instance<operand_detector>("classifier/detector");
    n.port_map({{classifier.operand, core.operand},
                {detector.operand, core.operand},
                {detector.mantissa_zero, classifier.mantissa_zero}});
    // Routines 205 and 206 go to the line's own two ports. The ends of the path at the detector
    // and the classifier get theirs below: 203 and 193 for zeros, 204 and 192 for ones.
    delay_between_nets<205, 206>(n, "classifier/zeros_line", detector.all_zeros, classifier.exponent_zeros);
    delay_between_nets<210, 211>(n, "classifier/ones_line", detector.all_ones, classifier.exponent_ones);
    n.update_by(detector.all_zeros, routine<203>()), n.update_by(detector.all_ones, routine<204>());
    n.update_by(classifier.exponent_ones, routine<192>()), n.update_by(classifier.exponent_zeros, routine<193>());
    n.update_by(classifier.sign, routine<194>());
    // Plain delay attaches no routines and anchors nothing by itself, unlike the two lines above.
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
    // delay_between_nets would attach these as well, but could also anchor the line's pass
    // process, while this register already has its place as a whole block.
    n.update_by(sign_register.d, routine<310>()), n.update_by(sign_register.q, routine<311>());

    // Each comparator's processes that read the exponent field are woken by the operand's routine.
    const bus field = bus(core.operand).slice(30, 23);
    // The test is strict: a field of 134 sets too_large and 133 does not.
    auto& above = compare_exponent(n, "classifier/above_range", core, field, logic_vector<8>::of_number(133),
                                   core.too_large, 414392);
    n.anchor(above.extend_a, 408780);
    // The operands are swapped, so the test is 101 > field: 100 sets too_small and 101 does not.
    // Fields from 101 to 133 therefore set neither output.
    auto& below = compare_exponent(n, "classifier/below_range", core, logic_vector<8>::of_number(101), field,
                                   core.too_small, 422632);
    // The field is b here, so extend_b is the process to anchor, where the other comparator has
    // extend_a.
    n.anchor(below.extend_b, 417124);
}

} // namespace corvel::talvane
