/*
 * Tests the basic cells one by one: the carry multiplexer and exclusive-or, the flip-flop and the
 * look-up tables. alone() places a single cell in a netlist and leaves it to a callback to make
 * its ports those of the design. Most tests walk through rows of nine-valued inputs and expected
 * outputs, with particular attention to weak and unknown values. Others attach a spy to the
 * running kernel to see which scheduler calls a change causes and with what delay.
 */
#include "elaboration/talvane/cells.hpp"
#include "elaboration/talvane/packages.hpp"
#include "exp_core/cells.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::cells {

/// One cell, whose ports `connect` makes the design's.
template <class Cell> snapshot alone(auto connect) {
    netlist n = talvane::packages();
    // The callback has to take both by reference, because it adds ports to this very netlist and
    // binds them to this cell's signals.
    connect(n, n.instance<Cell>("cell"));
    return n.finish();
}

/// The schedule calls that setting `port` leads to, with handles and buffers by their place in the unit of
/// the first process.
std::vector<std::string> schedule_calls(session& design, const std::string& port, std::string_view value) {
    // Attached before the input changes, or the calls made during run() would be missed.
    spy calls{design.kernel().image(), design.kernel().wires().processes[0].instance};
    design.set(port, value), design.run();
    return calls.take();
}

TEST(cells, choose_the_carry_in_unless_the_select_is_0) {
    session select{alone<carry_select>([](netlist& n, carry_select& cell) {
        n.output("carry_out", cell.carry_out), n.input("carry_in", cell.carry_in), n.input("data", cell.data);
        n.input("select", cell.select);
    })};
    // The numbers are the driven signal's place, the buffer's place, the first element and the
    // count. The places are offsets in the unit, so a change to its layout changes them.
    EXPECT_EQ(schedule_calls(select, "data", "1"), std::vector<std::string>{"fast 32 288 0 1"});
    // carry in, data, select, then carry out
    for (std::string row : {"010 1", "011 0", "101 1", "01X 0", "10U 1", "10H 1", "01L 0", "Z00 0", "U01 U"}) {
        // Only a select of exactly '0' takes the data. In row 01L the weak low still selects the
        // carry in, 0, and not the data, 1.
        select.set("carry_in", row.substr(0, 1)), select.set("data", row.substr(1, 1));
        select.set("select", row.substr(2, 1)), select.run();
        EXPECT_EQ(select.get("carry_out"), row.substr(4)) << row;
    }
}

TEST(cells, differ_by_the_ieee_table) {
    session sum{alone<carry_xor>([](netlist& n, carry_xor& cell) {
        n.output("sum", cell.sum), n.input("a", cell.a), n.input("b", cell.b);
    })};
    EXPECT_EQ(schedule_calls(sum, "a", "1"), std::vector<std::string>{"fast 32 256 0 1"});
    // Weak inputs give strong results, as LH gives '1'. 'U' wins over 'X', and a 'Z' or '-' beside
    // a plain value gives 'X'.
    for (std::string row : {"01 1", "11 0", "H0 1", "LH 1", "U1 U", "XU U", "Z0 X", "-1 X"}) {
        sum.set("a", row.substr(0, 1)), sum.set("b", row.substr(1, 1)), sum.run();
        EXPECT_EQ(sum.get("sum"), row.substr(3)) << row;
    }
}

/// Inversions of clock, data and reset, and the initial value.
snapshot flip_flop_with(const char* settings) {
    return alone<flip_flop>([&](netlist& n, flip_flop& cell) {
        n.output("q", cell.q), n.input("clock", cell.clock), n.input("enable", cell.enable);
        n.input("d", cell.d), n.input("reset", cell.reset);
        // The settings string must have four characters, one for each of these fields. All are
        // initial values, in place before the first process runs.
        n.initial(cell.clock_inverted, settings[0]), n.initial(cell.d_inverted, settings[1]);
        n.initial(cell.reset_inverted, settings[2]), n.initial(cell.initial_value, settings[3]);
        // This signal belongs to a package shared by the whole design, not to the cell, so it is
        // looked up in the netlist.
        n.input("set_reset", n.defined<global_signals>().set_reset);
    });
}

TEST(flip_flop, captures_at_an_edge_with_reset_first_and_enable_second) {
    session design{flip_flop_with("0001")};
    // enable, reset and d, then q after a rising edge
    for (std::string row :
         {"101 1", "X00 1", "Z00 0", "10H 1", "11H 0", "1Z1 1", "L00 1", "10Z X", "001 X", "110 0"}) {
        // Rows depend on the ones before, since q keeps its value: X00 and L00 show the 1 captured
        // earlier, and 001 still shows the 'X' of row 10Z. An enable of 'Z' does capture, while a
        // reset of 'Z' does not act here.
        design.set("enable", row.substr(0, 1)), design.set("reset", row.substr(1, 1)),
            design.set("d", row.substr(2, 1));
        design.cycle();
        EXPECT_EQ(design.get("q"), row.substr(4)) << row;
    }
}

TEST(flip_flop, follows_its_inversions) {
    session design{flip_flop_with("1110")};
    design.set("enable", "1"), design.set("d", "0"), design.set("reset", "1");
    design.set("clock", "1"), design.run(500);
    design.set("clock", "0"), design.run(500);
    EXPECT_EQ(design.get("q"), "1") << "a falling edge captures the inverted data";
    // Captured data would now be the inverse of '1', so q would fall to '0' if the rising edge
    // counted.
    design.set("d", "1"), design.set("clock", "1"), design.run(500);
    EXPECT_EQ(design.get("q"), "1") << "a rising edge does nothing";
    for (const char* reset : {"0", "Z"}) {
        // Loads a '1' again before each reset value. Without it the second pass would start from
        // '0' and prove nothing.
        design.set("d", "0"), design.set("reset", "1"), design.set("clock", "1"), design.run(500);
        design.set("clock", "0"), design.run(500);
        design.set("reset", reset), design.set("clock", "1"), design.run(500);
        design.set("clock", "0"), design.run(500);
        EXPECT_EQ(design.get("q"), "0") << "an inverted reset acts at " << reset;
    }
}

TEST(flip_flop, loads_its_initial_value_while_set_reset_is_on) {
    session design{flip_flop_with("0001")};
    // Moves q away from the initial '1', so that its return can only come from set_reset.
    design.set("enable", "1"), design.set("d", "0"), design.cycle();
    ASSERT_EQ(design.get("q"), "0");
    design.set("set_reset", "H"), design.run(500);
    EXPECT_EQ(design.get("q"), "1") << "at once, without an edge";
    design.cycle();
    EXPECT_EQ(design.get("q"), "1") << "and at an edge, in place of the data";
    design.set("set_reset", "0"), design.cycle();
    EXPECT_EQ(design.get("q"), "0");
}

TEST(flip_flop, needs_a_clean_last_value_for_an_edge) {
    session design{flip_flop_with("0000")};
    design.set("enable", "1"), design.set("d", "1");
    // The data is '1' and q starts at '0', so an edge wrongly seen on the way from an unknown
    // value to '1' would show.
    for (const char* unknown : {"X", "U", "Z"}) {
        design.set("clock", unknown), design.run(500);
        design.set("clock", "1"), design.run(500);
        EXPECT_EQ(design.get("q"), "0") << unknown;
        design.set("clock", "0"), design.run(500);
    }
    // The loop has left the clock at '0', so this is a proper rise; 'H' counts as '1' for the new
    // level.
    design.set("clock", "H"), design.run(500);
    EXPECT_EQ(design.get("q"), "1");
}

TEST(flip_flop, drives_after_100_units_and_keeps_only_the_later_of_two_close_edges) {
    session design{flip_flop_with("0000")};
    EXPECT_EQ(schedule_calls(design, "set_reset", "L"), std::vector<std::string>{"size1 464 744 0"});
    // Settles enable and data first, so the spy below sees only what the clock causes.
    design.set("enable", "1"), design.set("d", "1"), design.run();
    spy calls{design.kernel().image(), design.kernel().wires().processes[0].instance};
    design.set("clock", "1"), design.run(99);
    // The value is scheduled 100 units ahead with a rejection limit of 100, so 99 units later q
    // has not moved.
    EXPECT_EQ(calls.take(), (std::vector<std::string>{"slow 560 944 0 1 100", "reject 560 944 100 100"}));
    EXPECT_EQ(design.get("q"), "0");
    // Crosses the 100-unit mark. Only then is the inner signal copied to the output, without
    // further delay.
    design.run(2);
    EXPECT_EQ(calls.take(), (std::vector<std::string>{"fast 32 844 0 1"}));
    EXPECT_EQ(design.get("q"), "1");

    design.set("clock", "0"), design.set("d", "0"), design.run(20);
    // Captures '0', due 100 units from now. The next rise follows 40 units later and captures '1',
    // which cancels the pending '0' because it lasts less than the rejection limit.
    design.set("clock", "1"), design.run(20);
    design.set("clock", "0"), design.set("d", "1"), design.run(20);
    design.set("clock", "1");
    // Looks every 10 units for 200 units, well past the moment when the '0' would have shown, 60
    // units after the second edge.
    for (int step = 0; step < 20; ++step) {
        design.run(10);
        EXPECT_EQ(design.get("q"), "1") << "the captured '0' was rejected";
    }
}

TEST(flip_flop, its_nets_pass_a_change_on_to_the_line_that_reads_them) {
    netlist n = talvane::packages();
    auto &d = n.signal<wire<>>("d"), &q = n.signal<wire<>>("q");
    talvane::delay_between_nets<264, 265, carry_line_1>(n, "line", d, q);
    n.input("d", d), n.output("q", q);
    session design{n.finish()};
    spy calls{design.kernel().image()};
    design.set("d", "1"), design.run();
    EXPECT_EQ(design.get("q"), "1");
    const auto seen = calls.take();
    // Exactly one wake: none would mean the change was lost, and two that it was passed on twice.
    EXPECT_EQ(std::ranges::count(seen, "wake 415352"), 1) << testing::PrintToString(seen);
}

snapshot look_up_tables() {
    netlist n = talvane::packages();
    auto& differ = n.instance<differ_table>("differ");
    auto& generate = n.instance<generate_table>("generate");
    for (int k = 0; k < 4; ++k) {
        auto& input = n.signal<wire<>>("input " + std::to_string(k));
        // One signal feeds the same input of both tables, so each row tests them on identical
        // values.
        n.connect(differ.inputs[k], input), n.connect(generate.inputs[k], input);
        n.input("i" + std::to_string(k), input);
    }
    n.output("differ", differ.y), n.output("generate", generate.y);
    return n.finish();
}

TEST(look_up_table, gives_a_clean_value_wherever_the_unknown_inputs_cannot_matter) {
    session design{look_up_tables()};
    const auto calls = schedule_calls(design, "i0", "1");
    EXPECT_EQ(std::ranges::count(calls, "size1 32 436 0"), 1) << testing::PrintToString(calls);
    // inputs 3 to 0, then the exclusive-or of inputs 0 to 2 and input 0
    for (std::string row : {"0000 00", "1000 00", "0111 11", "1101 01", "000H 00", "0H00 00", "00X1 X1", "X000 00",
                            "0U00 X0", "001X XX", "ZZZ1 X1", "XXXX XX", "LLL- XX"}) {
        // Rows list input 3 first, hence 3 - k. Input 3 affects neither output, so X000 stays
        // clean, and the second table needs only input 0, as ZZZ1 shows. In 000H and 0H00 the 'H'
        // is read as '0'; read as '1' it would make the exclusive-or 1.
        for (int k = 0; k < 4; ++k) design.set("i" + std::to_string(k), row.substr(3 - k, 1));
        design.run();
        EXPECT_EQ(design.get("differ") + design.get("generate"), row.substr(5)) << row;
    }
}

TEST(look_up_table, multiplexes_by_the_rules_for_unclean_selects) {
    session design{look_up_tables()};
    // d (3 downto 0), s (1 downto 0), result
    for (std::string row : {"0110 10 1", "0110 0H 0", "1101 X0 1", "0110 X0 X", "H111 XX 1", "1100 1X 1",
                            "H100 1X X", "0101 0X X", "0011 0X 1", "1010 X1 1", "UUUU 0X U"}) {
        frame arguments;
        // An unknown select bit leaves several candidates, and the result is clean if they agree.
        // 1101 with X0 chooses between d(0) and d(2), both '1'; 0110 with X0 finds '0' and '1' and
        // gives 'X'. The data goes in with an ascending range.
        arguments.vector(44, row.substr(0, 4), to(0, 3)).vector(64, row.substr(5, 2));
        for (const char* function : {"welmar_a_fdb41b1f_db27ac96_sub_388", "welmar_a_dff10df1_db27ac96_sub_389"})
            EXPECT_EQ(std::string(1, design.call<logic>(function, arguments).symbol()), row.substr(8)) << row;
        // The one frame serves both calls. The data's range went in as 0 to 3 and is found
        // afterwards as 3 downto 0, so its bounds must not be assumed unchanged.
        EXPECT_EQ(arguments.get<array_bounds>(48), downto(3, 0));
    }
}

} // namespace corvel::test::cells
