// The conversion to fixed point with its children: the exponent detector, the shifter and the sticky unit
// that tests what it drops, the 36-slice chain that rounds and negates in one increment, and the lines
// between them.
#include "exp_core/conversion.hpp"
#include "elaboration/talvane/core.hpp"
#include "elaboration/talvane/slices.hpp"
#include "exp_core/classifier.hpp"
#include "exp_core/placement.hpp"
#include "exp_core/shifter.hpp"

namespace corvel::talvane {
namespace {

/// A line inside a wrapper whose copy processes join it to the unit's signals.
template <class Line>
void wrapped_line(netlist& n, const std::string& name, const bus& d, const bus& q, image_offset copy_in) {
    // The line is not joined to `d` or `q` itself: data go from `d` by the wrapper's first copy to
    // `to_line`, through the line to `from_line`, and by the second copy to `q`. `Line::width`
    // sizes the wrapper as well, so both buses need that width.
    auto& wrapper = n.instance<copying_wrapper<Line::width>>(name);
    n.anchor(wrapper.copy_in, copy_in);
    n.port_map({{wrapper.d, d}, {wrapper.q, q}});
    delay<Line>(n, name + "/line", wrapper.to_line, wrapper.from_line);
}

void place_shifter(netlist& n, fixed_point_conversion& conversion) {
    auto& shifter = n.instance<right_shifter>("conversion/shifter");
    // The hidden one is put on top of the mantissa, so the shifter moves the whole significand and
    // the leading one ends up at its proper weight.
    n.port_map({{shifter.d, {conversion.hidden_one, conversion.mantissa}},
                {shifter.amount, conversion.shift_amount},
                {shifter.q, conversion.shifted}});
    n.connect(shifter.stage_outputs[0], element<1>(shifter.stages));
    n.connect(shifter.stage_outputs[1], element<2>(shifter.stages));
    n.connect(shifter.stage_outputs[2], element<3>(shifter.stages));
}

/// Whether the bits below the round bit are all zero. A shift by a negative amount drops none.
void place_sticky_unit(netlist& n, fixed_point_conversion& conversion) {
    auto& sticky = n.instance<sticky_unit>("conversion/sticky");
    auto& mantissa = n.signal<wire<23>>("conversion/sticky/mantissa");
    auto& digits = n.signal<wire<6>>("conversion/sticky/digits");
    n.port_map({{sticky.mantissa, mantissa},
                {sticky.amount, conversion.sticky_amount},
                {sticky.exact, conversion.dropped_all_zero},
                {sticky.digits, digits}});
    delay<line_23>(n, "conversion/sticky/mantissa_line", conversion.mantissa, mantissa);
    delay<line_6>(n, "conversion/sticky/amount_line", sticky.wide_amount, digits);
    const bus gathered = sticky.gathered;
    // Word numbers run against bit numbers: word 0 takes bits 47 to 32, word 1 bits 31 to 16 and
    // word 2 bits 15 to 0.
    for (int word = 0; word < 3; ++word)
        n.connect(sticky.words[word], gathered.slice(47 - 16 * word, 32 - 16 * word));

    auto& comparator = n.instance<group_zero_comparator>("conversion/sticky/zero_groups");
    n.port_map({{comparator.operand, sticky.wide_mantissa},
                {comparator.zero_so_far, bus(sticky.groups_zero).slice(6, 1)}});
    // The chain starts at '1' and its data are '0', so a carry stays '1' only while its own group
    // and those below it match. The first mismatch puts '0' on the chain and no higher group can
    // restore it: `matches` = 110111 gives the carries 000111.
    chain_of<carry_chain<6>>(n, "conversion/sticky/zero_groups/chain", '1', comparator.matches, "000000",
                             comparator.carries);
    auto& last = n.instance<select_unit<drive::range>>("conversion/sticky/last_test");
    n.port_map({{last.y, bus(sticky.tests)[0]},
                {last.first, gathered[16]},
                {last.second, gathered[17]},
                {last.select, bus(conversion.sticky_amount)[4]}});

    // The delayed shift is 9 bits wide, so bit 8 is its sign. A shift of -3 is 111111101: bit 8 is
    // '1' and selects the constant '1', whatever the sticky unit says, since its answer has a
    // meaning only when the shift goes right.
    auto& negative = n.instance<select_unit<drive::element>>("conversion/negative_shift");
    n.port_map({{negative.y, conversion.exact_or_far},
                {negative.first, conversion.dropped_all_zero},
                {negative.second, '1'},
                {negative.select, bus(conversion.exactness_shift_1)[8]}});
    delay_between_nets<530, 531>(n, "conversion/exact_line", conversion.exact_or_far, conversion.exact);
    n.update_by(conversion.exact_or_far, routine<359>()), n.update_by(conversion.exact, routine<360>());
}

/// The rounding increment: `addend` + 1 through a chain whose data are '0'.
void place_incrementer(netlist& n, fixed_point_conversion& conversion) {
    // This initial value is the + 1 itself: no driver for the carry in is placed here, and with
    // '0' the chain would pass the addend through unchanged.
    n.initial(conversion.chain_carry_in, '1');
    auto& sums = n.signal<wire<36>>("conversion/increment/sums");
    // A '1' in the addend passes the carry on and a '0' stops it, so 0111 becomes 1000. A
    // complemented addend comes out negated: the complement of 0101, which is 5, is 1010, and 1010
    // + 1 = 1011 is -5 in 4 bits.
    chain_of<carry_chain<36>>(n, "conversion/increment", conversion.chain_carry_in, conversion.addend,
                              conversion.chain_data, n.signal<wire<36>>("conversion/increment/carries"), bus(sums));
    delay<line_36>(n, "conversion/increment/line", sums, conversion.sum);
    // Bit 0 of the addend decides whether the increment counts. If it is '1' the carry moves on to
    // bit 1; if it is '0' the carry ends in the bit that is dropped here. So 01101 + 1 = 01110
    // gives 0111, while 01100 + 1 = 01101 gives 0110. Bit 35 is dropped too.
    delay<line_34>(n, "conversion/rounded_line", bus(conversion.sum).slice(34, 1), conversion.rounded);
}

/// A comparator that no path reads: it tests a mantissa of zeros for zero.
void place_idle_comparator(netlist& n) {
    auto& comparator = n.instance<mantissa_zero_comparator>("conversion/mantissa_comparator");
    n.connect(comparator.operand, bus::zeros(23));
    chain_of<carry_chain<4>>(n, "conversion/mantissa_comparator/chain", '1', comparator.matches, "0000",
                             n.signal<wire<4>>("conversion/mantissa_comparator/carries"));
}

} // namespace

// The children exchange their data through members of `conversion`, so the instance must be placed
// before them. Its operand, clock, enable and result are what this port map joins to the core.
void place_conversion(netlist& n, core_top& core) {
    auto& conversion = n.instance<fixed_point_conversion>("conversion");
    n.anchor(conversion, conversion_block);
    n.port_map({{conversion.operand, core.magnitude},
                {conversion.clock, core.clock},
                {conversion.enable, core.enable},
                {conversion.result, core.conversion_result}});
    auto& detector = n.instance<conversion_detector>("conversion/detector");
    n.connect(detector.operand, conversion.operand);
    delay_between_nets<412, 413>(n, "conversion/zeros_line", detector.all_zeros, conversion.exponent_zeros);
    delay_between_nets<417, 418>(n, "conversion/ones_line", detector.all_ones, conversion.exponent_ones);
    n.update_by(detector.all_zeros, routine<410>()), n.update_by(detector.all_ones, routine<411>());
    n.update_by(conversion.exponent_ones, routine<347>()), n.update_by(conversion.exponent_zeros, routine<348>());

    delay_between_nets<437, 438>(n, "conversion/nonzero_line", conversion.mantissa_nonzero,
                                 conversion.mantissa_nonzero_1);
    delay_between_nets<432, 433>(n, "conversion/zero_line", conversion.gated_mantissa_zero,
                                 conversion.mantissa_zero_1);
    // The sign passes three lines in series, each starting where the last one ends, while the
    // mantissa tests and the range flag pass one. Logic that combines the sign with another value
    // needs the copy from the same stage, or the two can belong to different operands.
    delay_between_nets<388, 389>(n, "conversion/sign_line_1", conversion.sign, conversion.sign_1);
    delay_between_nets<538, 539>(n, "conversion/sign_line_2", conversion.sign_1, conversion.sign_2);
    delay_between_nets<555, 556>(n, "conversion/sign_line_3", conversion.sign_2, conversion.sign_3);
    delay<class_line_2>(n, "conversion/code_line", conversion.checked_code, conversion.checked_code_1);
    delay_between_nets<445, 446>(n, "conversion/special_line", conversion.special, conversion.special_1);
    delay_between_nets<450, 451>(n, "conversion/range_line", conversion.out_of_range, conversion.out_of_range_1);
    wrapped_line<line_10>(n, "conversion/shift_line", conversion.shift, conversion.shift_1,
                          placement::shift_copy_in);
    wrapped_line<line_9>(n, "conversion/exactness_line", conversion.exactness_shift, conversion.exactness_shift_1,
                         placement::exactness_copy_in);
    // A routine's number is a template argument and cannot come from a loop counter, so the sites
    // are listed as values. Pointers to `signal_handle` let wires of different widths share one
    // table.
    const std::pair<const signal_handle*, routine_site> routines[] = {
        {&conversion.mantissa_nonzero, routine<327>()},
        {&conversion.gated_mantissa_zero, routine<334>()},
        {&conversion.sign, routine<335>()},
        {&conversion.shift, routine<339>()},
        {&conversion.exactness_shift, routine<340>()},
        {&conversion.mantissa_nonzero_1, routine<341>()},
        {&conversion.sign_1, routine<345>()},
        {&conversion.mantissa_zero_1, routine<349>()},
        {&conversion.special, routine<350>()},
        {&conversion.out_of_range, routine<355>()},
        {&conversion.sign_2, routine<362>()},
        {&conversion.sign_3, routine<365>()},
        {&conversion.special_1, routine<366>()},
        {&conversion.out_of_range_1, routine<367>()},
    };
    for (const auto& [signal, site] : routines) n.update_by(*signal, site);

    place_shifter(n, conversion);
    place_sticky_unit(n, conversion);
    place_incrementer(n, conversion);
    place_idle_comparator(n);
}

} // namespace corvel::talvane
