#include "exp_core/shifter.hpp"
#include "tests/exp_core/wiring.hpp"

#include <random>

namespace corvel::test::sticky {

/// The unit with the comparator that finds its runs of zero groups, and the select of its last test.
snapshot sticky() {
    netlist n = talvane::packages();
    auto& unit = n.instance<sticky_unit>("sticky");
    auto& mantissa = n.signal<wire<23>>("mantissa");
    auto& amount = n.signal<wire<5>>("amount");
    n.port_map({{unit.mantissa, mantissa}, {unit.amount, amount}, {unit.digits, unit.wide_amount}});
    const bus gathered = unit.gathered;
    for (int word = 0; word < 3; ++word)
        n.connect(unit.words[word], gathered.slice(47 - 16 * word, 32 - 16 * word));

    auto& comparator = n.instance<group_zero_comparator>("zero groups");
    n.port_map(
        {{comparator.operand, unit.wide_mantissa}, {comparator.zero_so_far, bus(unit.groups_zero).slice(6, 1)}});
    chain_of<carry_chain<6>>(n, "zero groups chain", '1', comparator.matches, "000000", comparator.carries);

    auto& last = n.instance<select_unit<drive::range>>("last test");
    n.port_map({{last.y, bus(unit.tests)[0]},
                {last.first, gathered[16]},
                {last.second, gathered[17]},
                {last.select, bus(amount)[4]}});
    n.input("mantissa", mantissa), n.input("amount", amount), n.output("exact", unit.exact);
    return n.finish();
}

TEST(sticky_unit, says_whether_the_bits_that_a_shift_drops_are_zero) {
    session design{sticky()};
    std::mt19937 random{5};
    for (int trial = 0; trial < 60; ++trial) {
        const std::uint32_t mantissa = (random() & 0x7FFFFF) >> (random() % 24) << (random() % 24) & 0x7FFFFF;
        design.set_number("mantissa", mantissa);
        for (std::uint32_t amount = 0; amount < 32; ++amount) {
            design.set_number("amount", amount), design.run();
            const bool exact = amount >= 28 || (mantissa & ((std::uint64_t{1} << amount) - 1)) == 0;
            ASSERT_EQ(design.get("exact"), exact ? "1" : "0") << mantissa << " >> " << amount;
        }
    }
}

TEST(sticky_unit, counts_and_places_its_stages) {
    session design{sticky()};
    // given, bits, bits a stage and the choice, then the count
    for (auto [given, bits, per_stage, use_given, count] :
         {std::tuple{7, 10, 4, true, 7}, {7, 10, 4, false, 3}, {7, 8, 4, false, 2}, {0, 0, 2, false, 0}}) {
        frame arguments;
        arguments.put(44, given).put(48, bits).put(52, per_stage).put(56, use_given);
        EXPECT_EQ(design.call("fendral_v7_0_a_325dca05_5a6493e6_sub_335", arguments), count) << bits;
    }
    // spread, a short last stage and the stages, then the first four entries for a placement of 1, 1, 0, 1
    for (std::string row : {"1 1 1 0000", "1 1 2 0100", "1 1 3 1010", "1 0 2 1100", "1 0 7 1010", "0 1 3 1010",
                            "0 1 5 1100", "0 0 1 1000", "0 0 2 1100", "0 0 3 1100", "0 0 7 1101"}) {
        std::array<byte, 200> placed{1, 1, 0, 1};
        frame arguments;
        arguments.reference(60, placed)
            .put(80, integer(row[4] - '0'))
            .put(84, row[2] == '1')
            .put(85, row[0] == '1');
        EXPECT_EQ(placement_returned(design, "fendral_v7_0_a_325dca05_5a6493e6_sub_336", arguments).substr(0, 4),
                  row.substr(6))
            << row;
    }
}

} // namespace corvel::test::sticky
