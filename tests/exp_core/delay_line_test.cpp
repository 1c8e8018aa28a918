#include "elaboration/talvane/cells.hpp"
#include "elaboration/talvane/packages.hpp"
#include "tests/exp_core/wiring.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::delay_lines {

using calls = std::vector<std::string>;

/// A unit alone, whose ports `connect` makes ports of the design.
template <class Unit> snapshot alone(auto connect) {
    netlist n = talvane::packages();
    connect(n, n.instance<Unit>("unit"));
    return n.finish();
}

template <class Line> snapshot one_line() {
    return alone<Line>([](netlist& n, Line& line) {
        n.input("clock", line.clock), n.input("enable", line.enable), n.input("reset", line.reset);
        n.input("third", line.third_control), n.input("fourth", line.fourth_control);
        n.input("d", line.d), n.output("q", line.q);
    });
}

/// The kernel calls of each delta cycle, until the design has settled. Offsets count from the first unit.
std::vector<calls> deltas(session& design) {
    spy watch{design.kernel().image(), design.kernel().wires().processes[0].instance};
    std::vector<calls> all;
    while (design.kernel().step()) all.push_back(watch.take());
    return all;
}

TEST(delay_line, passes_every_value_with_the_operation_of_its_instance) {
    const auto operation = [](const snapshot& line, const char* value) {
        session design{line};
        spy watch{design.kernel().image(), design.kernel().wires().processes[0].instance};
        design.set("d", value), design.run();
        EXPECT_EQ(design.get("q"), value);
        return watch.take().at(0);
    };
    EXPECT_EQ(operation(one_line<line_9>(), "UX01ZWLH-"), "setback0 304 416 9");
    EXPECT_EQ(operation(one_line<line_3>(), "001"), "fast 304 416 0 3");
    EXPECT_EQ(operation(one_line<line_1>(), "H"), "aggregate 304 416 0 1 0");
    EXPECT_EQ(operation(one_line<line_16>(), "0000000000000001"), "slow 304 416 0 16 0");
    // One bit that changes is a new value of the whole bus.
    EXPECT_EQ(operation(one_line<line_43>(), "0000000000000000000000000000000000000000001"), "setback0 304 416 43");
}

TEST(delay_line, of_no_latency_each_schedules_by_its_instance) {
    // each line that the test above leaves out, then the operation with which it hands on a new value
    const std::pair<snapshot, const char*> lines[] = {{one_line<carry_line_1>(), "aggregate 0 1 0"},
                                                      {one_line<line_2>(), "aggregate 0 2 0"},
                                                      {one_line<class_line_2>(), "fast 0 2"},
                                                      {one_line<line_4>(), "fast 0 4"},
                                                      {one_line<line_5>(), "fast 0 5"},
                                                      {one_line<line_6>(), "setback0 6"},
                                                      {one_line<line_7>(), "setback0 7"},
                                                      {one_line<line_8>(), "fast 0 8"},
                                                      {one_line<line_10>(), "setback0 10"},
                                                      {one_line<line_12>(), "fast 0 12"},
                                                      {one_line<line_14>(), "fast 0 14"},
                                                      {one_line<line_17>(), "fast 0 17"},
                                                      {one_line<line_23>(), "fast 0 23"},
                                                      {one_line<line_25>(), "setback0 25"},
                                                      {one_line<line_32>(), "setback0 32"},
                                                      {one_line<line_34>(), "fast 0 34"},
                                                      {one_line<line_36>(), "setback0 36"},
                                                      {one_line<sum_line_9>(), "setback0 9"},
                                                      {one_line<sum_line_11>(), "fast 0 11"},
                                                      {one_line<sum_line_34>(), "setback0 34"},
                                                      {one_line<sum_line_36>(), "setback0 36"}};
    for (const auto& [line, expected] : lines) {
        session design{line};
        const std::string one = std::string(design.get("d").size() - 1, '0') + '1';
        EXPECT_EQ(operations_after(design, "d", one), std::vector<std::string>{expected});
    }
}

TEST(delay_line, registers_move_a_value_one_stage_per_delta) {
    using line = register_1;
    session design{one_line<line>()};
    design.set("enable", "1");
    EXPECT_EQ(deltas(design),
              (std::vector<calls>{{call("size1", {AT(line, enable_copy), BUFFER(line, copy_enable), 0})}, {}}));

    design.set("d", "1"), design.set("clock", "1");
    EXPECT_EQ(deltas(design), (std::vector<calls>{
                                  {call("size1", {AT(line, first_stage), BUFFER(line, load), 0})},
                                  {call("fast", {AT(line, stages), BUFFER(line, copy_stage), 1, 1})},
                                  {call("aggregate", {AT(line, q), BUFFER(line, pass), 0, 1, 0})},
                                  {},
                              }));
    EXPECT_EQ(design.get("q"), "1");
}

TEST(delay_line, registers_schedule_by_their_instance) {
    // the line, then the operations of an enabled edge: the first stage, its copy and the output
    const std::pair<snapshot, std::vector<std::string>> lines[] = {
        {one_line<class_register_2>(), {"setback0 2", "fast 2 2", "setback0 2"}},
        {one_line<flag_register_2>(), {"setback0 2", "fast 2 2", "aggregate 0 2 0"}},
        {one_line<register_8>(), {"setback0 8", "fast 8 8", "setback0 8"}},
        {one_line<register_32>(), {"setback0 32", "fast 32 32", "setback0 32"}},
        {one_line<register_33>(), {"setback0 33", "fast 33 33", "slow 0 33 0"}},
        {one_line<register_36>(), {"setback0 36", "fast 36 36", "setback0 36"}}};
    for (const auto& [line, expected] : lines) {
        session design{line};
        EXPECT_EQ(operations_after(design, "enable", "1"), std::vector<std::string>{"setback0_size1"});
        design.set("d", std::string(design.get("d").size(), '1')), design.run();
        EXPECT_EQ(operations_after(design, "clock", "1"), expected) << expected.back();
    }
}

TEST(delay_line, of_latency_two_loads_both_stages_in_the_same_delta) {
    using line = valid_line;
    session design{one_line<line>()};
    const std::string first = call("setback0_size1", {AT(line, first_stage), BUFFER(line, load)}),
                      second = call("fast", {AT(line, stages), BUFFER(line, load_second), 2, 1}),
                      copy = call("fast", {AT(line, stages), BUFFER(line, copy_stage), 1, 1}),
                      pass = call("aggregate", {AT(line, q), BUFFER(line, pass), 0, 1, 0});
    design.set("enable", "1"), design.set("d", "1"), design.run();
    design.set("clock", "1");
    EXPECT_EQ(deltas(design), (std::vector<calls>{{first, second}, {copy}, {}}));
    design.set("clock", "0"), design.run();
    design.set("clock", "1");
    EXPECT_EQ(deltas(design), (std::vector<calls>{{first, second}, {pass}, {}}));
    EXPECT_EQ(design.get("q"), "1");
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

TEST(delay_line, schedules_nothing_without_an_enabled_rising_edge) {
    for (const auto& line : {one_line<valid_line>(), one_line<register_8>()}) {
        session design{line};
        const auto stages_after_edge = [&](const char* enable, const char* reset, const char* clock) {
            design.set("enable", enable), design.set("reset", reset), design.set("third", "1"),
                design.set("fourth", "1"), design.set("d", std::string(design.get("d").size(), '1'));
            design.run();
            spy watch{design.kernel().image()};
            design.set("clock", clock), design.run();
            return watch.take();
        };
        for (const char* enable : {"0", "H", "X", "U", "-"}) {
            EXPECT_EQ(stages_after_edge(enable, "0", "1"), calls{}) << enable;
            design.set("clock", "0"), design.run();
        }
        for (const char* clock : {"X", "1", "0"}) EXPECT_EQ(stages_after_edge("1", "1", clock), calls{}) << clock;
        EXPECT_EQ(design.get("q").find('1'), std::string::npos);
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
        EXPECT_EQ(arguments.get<array_bounds>(64), downto(2, 1));
        EXPECT_EQ(arguments.get<array_bounds>(96), downto(2, 1));
    }
    frame arguments;
    EXPECT_EQ(to_symbols(design.call_record<std::array<logic, 4>>(line + "304", arguments.vector(76, "1Z"))),
              "1Z1Z");
    EXPECT_EQ((arguments.get<std::array<array_bounds, 2>>(44)), (std::array{to(0, 1), downto(1, 0)}));
    for (auto [flag, expected] :
         {std::pair{1, text_result{"true", to(1, 4)}}, {0, {"false", to(1, 5)}}, {2, {"false", to(1, 5)}}})
        EXPECT_EQ(design.call_string(line + "305", frame{}.put(60, flag)), expected);
    for (auto [x, expected] : {std::pair{integer_low, 0}, {-1, 0}, {0, 0}, {5, 5}})
        EXPECT_EQ(design.call("fendral_v7_0_a_7dec69a6_5a6493e6_sub_302", {x}), expected);
}

TEST(delay_line, builds_stage_arrays_of_every_latency) {
    session design{one_line<valid_line>()};
    frame one_bit;
    EXPECT_EQ(to_symbols(design.call_record<std::array<logic, 3>>("brenn_pipe_v3_0_a_d79f5bed_2ad649cb_sub_282",
                                                                  one_bit.vector(76, "H"))),
              "HHH");
    EXPECT_EQ((one_bit.get<std::array<array_bounds, 2>>(44)), (std::array{to(0, 2), downto(0, 0)}));
    EXPECT_EQ(one_bit.get<array_bounds>(80), downto(0, 0));

    const std::string word = "1011000011110000111100001111000011Z0";
    frame wide;
    EXPECT_EQ(to_symbols(design.call_record<std::array<logic, 72>>("brenn_pipe_v3_0_a_1b7a99de_2ad649cb_sub_604",
                                                                   wide.vector(76, word))),
              word + word);
    EXPECT_EQ((wide.get<std::array<array_bounds, 2>>(44)), (std::array{to(0, 1), downto(35, 0)}));
    EXPECT_EQ(wide.get<array_bounds>(80), downto(35, 0));
}

TEST(copy_units, hand_on_the_whole_bus) {
    netlist n = talvane::packages();
    auto& wrapper = n.instance<copying_wrapper<10>>("wrapper");
    talvane::delay<line_10>(n, "line", wrapper.to_line, wrapper.from_line);
    n.input("d", wrapper.d), n.output("q", wrapper.q);
    session design{n.finish()};
    using unit = copying_wrapper<10>;
    design.set("d", "0000000001");
    const auto steps = deltas(design); // into the line, through it, out of it
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], calls{call("setback0", {AT(unit, to_line), BUFFER(unit, copy_in), 10})});
    EXPECT_EQ(steps[2], calls{call("setback0", {AT(unit, q), BUFFER(unit, copy_out), 10})});
    EXPECT_EQ(design.get("q"), "0000000001");

    // The routine of the input may wake the copy into the line at once.
    for (const auto& process : design.kernel().wires().processes)
        EXPECT_EQ(design.kernel().image().at<process_record>(process.record).ready_flag,
                  process.function == "execute_799")
            << process.function;
}

template <drive How> snapshot one_select() {
    return alone<select_unit<How>>([](netlist& n, select_unit<How>& unit) {
        n.output("y", unit.y), n.input("first", unit.first), n.input("second", unit.second);
        n.input("select", unit.select);
    });
}

TEST(select_units, pass_the_first_input_only_for_a_select_of_zero) {
    using element = select_unit<drive::element>;
    using range = select_unit<drive::range>;
    for (const auto& [unit, operation] :
         {std::pair{one_select<drive::element>(), call("size1", {AT(element, y), BUFFER(element, choose), 0})},
          {one_select<drive::range>(), call("fast", {AT(range, y), BUFFER(range, choose), 0, 1})}}) {
        session design{unit};
        design.set("first", "Z"), design.set("second", "U");
        for (auto [select, expected] : {std::pair{"0", "Z"}, {"L", "U"}, {"1", "U"}, {"X", "U"}, {"0", "Z"}}) {
            spy watch{design.kernel().image(), design.kernel().wires().processes[0].instance};
            design.set("select", select), design.run();
            EXPECT_EQ(design.get("y"), expected) << select;
            EXPECT_EQ(watch.take(), calls{operation}) << select;
        }
    }
}

} // namespace corvel::test::delay_lines
