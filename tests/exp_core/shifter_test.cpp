#include "elaboration/talvane/packages.hpp"
#include "exp_core/shifter.hpp"
#include "tests/exp_core/wiring.hpp"

#include <random>

namespace corvel::test::shifter {

snapshot shifter() {
    netlist n = talvane::packages();
    auto& unit = n.instance<right_shifter>("shifter");
    n.connect(unit.stage_outputs[0], element<1>(unit.stages));
    n.connect(unit.stage_outputs[1], element<2>(unit.stages));
    n.connect(unit.stage_outputs[2], element<3>(unit.stages));
    n.input("d", unit.d), n.input("amount", unit.amount), n.output("q", unit.q);
    return n.finish();
}

TEST(right_shifter, shifts_the_significand_placed_at_the_top) {
    session design{shifter()};
    std::mt19937 random{3};
    for (std::uint64_t amount = 0; amount < 64; ++amount) {
        const std::uint64_t d = (random() & 0xFFFFFF) | 0x800000;
        design.set_number("d", d), design.set_number("amount", amount), design.run();
        EXPECT_EQ(design.get("q"), binary((d << 10) >> amount, 34)) << amount;
    }
}

TEST(right_shifter, passes_a_stage_whose_digit_is_unknown_and_moves_metavalues_along) {
    session design{shifter()};
    const std::string d = "XU0000000000000000000001", placed = d + std::string(10, '0');
    const auto shifted_by = [&](std::size_t n) { return std::string(n, '0') + placed.substr(0, 34 - n); };
    design.set("d", d), design.set("amount", "X10001"), design.run();
    EXPECT_EQ(design.get("q"), shifted_by(1));
    design.set("amount", "01X101"), design.run();
    EXPECT_EQ(design.get("q"), shifted_by(17));
    const report_list reports = design.take_reports();
    EXPECT_FALSE(reports.empty());
    for (auto [level, length] : reports) EXPECT_EQ(level, severity::warning) << "converting an unknown digit";
}

TEST(right_shifter, chooses_and_places_stage_registers) {
    session design{shifter()};
    EXPECT_EQ(design.call("fendral_v7_0_a_8b3522df_5a6493e6_sub_352", frame{}.put(44, 7).put(48, 9).put(52, true)),
              7);
    EXPECT_EQ(design.call("fendral_v7_0_a_8b3522df_5a6493e6_sub_352", frame{}.put(44, 7).put(48, 9).put(52, false)),
              9);
    // spread, the last stage's bits and the stages, then the first four entries for a placement that starts
    // with 1, 1, 0, 1
    for (std::string row : {"1 1 1 0000", "1 1 2 1000", "1 1 3 1100", "1 1 4 1010", "1 2 1 1000", "1 2 2 1100",
                            "1 2 3 1010", "1 2 0 1010", "1 3 7 1010", "0 1 1 0000", "0 1 2 1000", "0 1 3 1100",
                            "0 1 9 1100", "0 2 1 1101", "0 3 3 1101"}) {
        std::array<byte, 200> placed{1, 1, 0, 1};
        placed[199] = 1;
        const bool spread = row[0] == '1';
        const integer last_stage_bits = row[2] - '0', stages = row[4] - '0';
        frame arguments;
        arguments.reference(60, placed).put(80, stages).put(84, last_stage_bits).put(88, spread);
        const std::string entries =
            placement_returned(design, "fendral_v7_0_a_8b3522df_5a6493e6_sub_353", arguments);
        EXPECT_EQ(entries.substr(0, 4), row.substr(6)) << row;
        EXPECT_EQ(entries.back(), '1') << "the rest stays";
    }
}

TEST(right_shifter, schedules_the_amount_by_range_and_every_stage_whole) {
    using unit = right_shifter;
    session design{shifter()};
    design.set("d", std::string(24, '1')), design.set_number("amount", 0), design.run();
    spy watch{design.kernel().image(), design.kernel().wires().processes[0].instance};
    design.set("amount", "010001"), design.run(); // 17: the first and the last digit change
    const std::string first = call("setback0", {AT(unit, stage_outputs[0]), BUFFER(unit, shift.records[0]), 34}),
                      second = call("setback0", {AT(unit, stage_outputs[1]), BUFFER(unit, shift.records[1]), 34}),
                      third = call("setback0", {AT(unit, stage_outputs[2]), BUFFER(unit, shift.records[2]), 34}),
                      output = call("setback0", {AT(unit, q), BUFFER(unit, show), 34});
    EXPECT_EQ(watch.take(), (std::vector<std::string>{
                                call("fast", {AT(unit, amount_copy), BUFFER(unit, copy_amount), 0, 6}),
                                call("setback0", {AT(unit, digits[0]), BUFFER(unit, take_digit.records[0]), 2}),
                                call("setback0", {AT(unit, digits[2]), BUFFER(unit, take_digit.records[2]), 2}),
                                first, third, second, output, third, output}));
    EXPECT_EQ(design.get("q"), std::string(17, '0') + std::string(17, '1'));

    design.set("d", std::string(23, '0') + '1'), design.run();
    EXPECT_EQ(watch.take().at(1), call("fast", {AT(unit, stages), BUFFER(unit, enter), 0, 34}))
        << "value 0 of the stages";
}

} // namespace corvel::test::shifter
