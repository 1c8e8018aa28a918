/*
 * Checks how the core normalises and rounds a 26-bit product. The alignment unit picks its fields
 * by the position of the leading bit, the control gate and its chain decide the carry, and two
 * 12-bit chains add that carry to the fields. Their 24 sum bits return to the alignment unit,
 * which gives the mantissa and the bit carried out.
 */
#include "exp_core/alignment.hpp"
#include "tests/exp_core/wiring.hpp"

#include <random>

namespace corvel::test::rounding {

/// The alignment unit with the control gate and the two chains that round its fields, wired to take the
/// product `w` of 26 bits, and `a`, which says that its bit 25 is clear.
snapshot rounding() {
    netlist n = talvane::packages();
    auto& w = n.signal<wire<26>>("w");
    auto& a = n.signal<wire<>>("a");
    auto& normalised = n.signal<wire<24>>("normalised");
    // The select has two bits, with the upper one held at '0', so `a` alone chooses between the
    // two positions.
    const bus product = w, by_a = {'0', a};
    auto& unit = n.instance<result_alignment>("alignment");
    n.port_map({{unit.low_flag, '0'},
                {unit.high_flag, '0'},
                {unit.passed_flag, '0'},
                {unit.wide_field, product.slice(13, 0)},
                {unit.field_select, by_a},
                {unit.exponent_select, by_a},
                {unit.exponent_source, product.slice(24, 11)},
                {unit.exponent_top, '0'},
                {unit.normalised, normalised}});
    auto& gate = n.instance<control_gate>("gate");
    n.port_map({{gate.low_bits, product.slice(2, 0)},
                {gate.rest_zero, '0'},
                {gate.round_only, '1'},
                {gate.tail_0, '0'},
                {gate.tail_1, '0'},
                {gate.position, by_a}});
    auto& gate_chain = chain_of<carry_chain<3>>(n, "gate chain", '0', gate.select, gate.data, gate.carries);
    n.connect(gate_chain.final_carry, gate.carry_out);
    const bus sums = normalised;
    // The carry enters at the low chain and reaches the high one through its final carry, so a
    // round-up can ripple through all 24 bits.
    auto& low = chain_of<low_rounding_chain>(n, "low chain", gate.carry_out, unit.aligned_field, bus::zeros(12),
                                             n.signal<wire<12>>("low carries"), sums.slice(11, 0));
    chain_of<high_rounding_chain>(n, "high chain", low.final_carry, unit.combined_exponent, bus::zeros(12),
                                  n.signal<wire<12>>("high carries"), sums.slice(23, 12));
    n.input("w", w), n.input("a", a), n.output("mantissa", unit.mantissa), n.output("carried", unit.leading_bit);
    return n.finish();
}

TEST(rounding, rounds_the_product_half_up_at_its_leading_bit) {
    session design{rounding()};
    std::mt19937 random{17};
    std::vector<std::uint32_t> products = {0x3FFFFFF, 0x3FFFFFE, 0x2000000, 0x2000001, 0x2000002, 0x2000003,
                                           0x1FFFFFF, 0x1FFFFFE, 0x1000000, 0x1000001, 0x17FFFFF};
    // Odd k sets bit 25 and even k sets bit 24 with bit 25 clear, so both positions of the leading
    // bit get 30 products.
    for (int k = 0; k < 60; ++k) products.push_back((random() & 0x1FFFFFF) | (k % 2 ? 0x2000000 : 0x1000000));
    for (const std::uint32_t w : products) {
        // Product 0x3FFFFFF has bit 25 set, so a = 0 and s = (0x1FFFFFF + 1) >> 1 = 0x1000000:
        // mantissa 0, carried 1. For 0x2000001 s is 0x800000, and for 0x2000002 it is 0x800001,
        // the half rounded up.
        const std::uint32_t a = 1 - (w >> 25), s = ((w >> (1 - a)) + 1) >> 1;
        design.set_number("w", w), design.set_number("a", a), design.run();
        EXPECT_EQ(design.number("mantissa"), s & 0x7FFFFF) << std::hex << w;
        EXPECT_EQ(design.number("carried"), s >> 24) << std::hex << w;
    }
}

} // namespace corvel::test::rounding
