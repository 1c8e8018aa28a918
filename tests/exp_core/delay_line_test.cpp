#include "elaboration/talvane/cells.hpp"
#include "elaboration/talvane/packages.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::delay_lines {

template <class Line> snapshot one_line() {
    netlist n = talvane::packages();
    n.define<valid_line::reset_values>();
    auto &clock = n.signal<wire<>>("clock"), &enable = n.signal<wire<>>("enable"),
         &reset = n.signal<wire<>>("reset");
    auto &d = n.signal<wire<Line::width>>("d"), &q = n.signal<wire<Line::width>>("q");
    talvane::delay<Line>(n, "line", d, q, {clock, enable, reset});
    n.input("clock", clock), n.input("enable", enable), n.input("reset", reset), n.input("d", d), n.output("q", q);
    return n.finish();
}

TEST(delay_line, passes_every_value_with_the_operation_of_its_instance) {
    const auto operation = [](const snapshot& line, const char* value) {
        session design{line};
        spy calls{design.kernel().image(), design.kernel().wires().processes[0].instance};
        design.set("d", value), design.run();
        EXPECT_EQ(design.get("q"), value);
        return calls.take().at(0);
    };
    EXPECT_EQ(operation(one_line<line_9>(), "UX01ZWLH-"), "setback0 304 416 9");
    EXPECT_EQ(operation(one_line<line_3>(), "001"), "fast 304 416 0 3");
    EXPECT_EQ(operation(one_line<line_1>(), "H"), "aggregate 304 416 0 1 0");
    EXPECT_EQ(operation(one_line<line_16>(), "0000000000000001"), "slow 304 416 0 16 0");
}

TEST(delay_line, of_latency_two_moves_a_stage_per_enabled_edge_and_resets_first) {
    session design{one_line<valid_line>()};
    // enable, reset, d, then q after the edge
    for (std::string row : {"1010", "1001", "H011", "X011", "1010", "1H11", "0110", "1000"}) {
        design.set("enable", row.substr(0, 1)), design.set("reset", row.substr(1, 1)),
            design.set("d", row.substr(2, 1));
        design.cycle();
        EXPECT_EQ(design.get("q"), row.substr(3)) << row;
    }
}

TEST(delay_line, ignores_an_enable_that_comes_with_the_edge) {
    session design{one_line<register_8>()};
    design.set("d", "10000001"), design.set("enable", "1"), design.set("clock", "1"), design.run();
    EXPECT_EQ(design.get("q"), "00000000");
    design.set("reset", "1"), design.cycle();
    EXPECT_EQ(design.get("q"), "10000001");
}

TEST(delay_line, functions_choose_initial_values) {
    session design{one_line<class_register_2>()};
    const std::string line = "brenn_pipe_v3_0_a_ceabf8d5_2ad649cb_sub_";
    const std::pair<std::vector<integer>, const char*> choices[] = {
        {{0, 0, 0}, "LH"}, {{1, 1, 1}, "11"}, {{0, 1, 1}, "00"}, {{0, 0, 1}, "ZW"}, {{2, -1, 0}, "LH"}};
    for (const auto& [flags, expected] : choices) {
        frame arguments;
        arguments.vector(60, "LH").integers(80, flags).vector(92, "ZW");
        EXPECT_EQ(design.call_vector(line + "303", arguments), (text_result{expected, downto(1, 0)}));
        EXPECT_EQ(arguments.get<array_bounds>(96), downto(2, 1));
    }
    frame arguments;
    EXPECT_EQ(to_symbols(design.call_record<std::array<logic, 4>>(line + "304", arguments.vector(76, "1Z"))),
              "1Z1Z");
    EXPECT_EQ((arguments.get<std::array<array_bounds, 2>>(44)), (std::array{to(0, 1), downto(1, 0)}));
    EXPECT_EQ(design.call_string(line + "305", frame{}.put(60, 1)), (text_result{"true", to(1, 4)}));
    EXPECT_EQ(design.call_string(line + "305", frame{}.put(60, 2)), (text_result{"false", to(1, 5)}));
    EXPECT_EQ(design.call("fendral_v7_0_a_7dec69a6_5a6493e6_sub_302", {integer_low}), 0);
    EXPECT_EQ(design.call("fendral_v7_0_a_7dec69a6_5a6493e6_sub_302", {5}), 5);
}

} // namespace corvel::test::delay_lines
