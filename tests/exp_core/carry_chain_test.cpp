/*
 * Tests carry chains alone and together with the units that feed them: magnitude comparators,
 * constant comparators and the rounding gate. Each builder connects a unit's select and data
 * outputs to a chain and makes the interesting signals ports, so a test can see both the group
 * results and the final verdict. In all of them a slice with select '1' hands on the carry from
 * below, and one with select '0' replaces it with its data bit. Some tests also compare the
 * scheduler calls that follow a single change, which fixes the order in which values spread.
 */
#include "tests/exp_core/wiring.hpp"

#include <random>

namespace corvel::test::chains {

/// A chain of five slices whose inputs are the design's, its carry in tied to '1'.
snapshot lone_chain(const char* initial_select) {
    netlist n = talvane::packages();
    auto &select = n.signal<wire<5>>("select"), &data = n.signal<wire<5>>("data");
    auto& carries = n.signal<wire<5>>("carries");
    auto& final_carry = n.signal<wire<>>("final");
    auto& chain = chain_of<carry_chain<5>>(n, "chain", '1', select, data, carries);
    n.connect(chain.final_carry, final_carry);
    // Given before finish() so that a session starts with the chain already open, and the tied
    // carry in can be seen at the top without setting an input.
    n.initial(select, initial_select);
    n.input("select", select), n.input("data", data), n.output("carries", carries), n.output("final", final_carry);
    return n.finish();
}

TEST(carry_chain, passes_carries_up_where_the_select_is_1) {
    session design{lone_chain("11111")};
    EXPECT_EQ(design.get("carries") + design.get("final"), "111111") << "the carry in arrives at time zero";
    std::mt19937 random{7};
    for (int trial = 0; trial < 40; ++trial) {
        const std::string select = binary(random(), 5), data = binary(random(), 5);
        design.set("select", select), design.set("data", data), design.run();
        std::string expected(5, '?');
        for (int j = 0, carry = 1; j < 5; ++j) {
            // Strings put the highest slice first, so slice j sits at character 4 - j. With select
            // 11101 and data 00000, slice 0 passes the 1, slice 1 replaces it with 0, and the
            // slices above pass that on, giving 00001.
            carry = select[4 - j] == '1' ? carry : data[4 - j] - '0';
            expected[4 - j] = char('0' + carry);
        }
        EXPECT_EQ(design.get("carries"), expected) << select << ' ' << data;
        EXPECT_EQ(design.get("final"), expected.substr(0, 1));
    }
    // Starts from carries of all ones, so that clearing one select bit changes the four carries
    // from slice 1 upwards.
    design.set("select", "11111"), design.set("data", "00000"), design.run();
    // Element numbers count from the left, so "fast 3 1" belongs to slice 1 and the ripple goes on
    // through 2, 1 and 0. The whole five-bit vector is driven again after each of the four
    // changes, and the final carry comes last.
    EXPECT_EQ(operations_after(design, "select", "11101"),
              (std::vector<std::string>{"fast 0 1", "fast 3 1", "fast 0 1", "setback0 5", "fast 2 1", "fast 0 1",
                                        "setback0 5", "fast 1 1", "fast 0 1", "setback0 5", "fast 0 1",
                                        "setback0 5", "setback0_size1"}))
        << "each carry reaches the outputs as it changes";
}

/// A magnitude comparator and its chain, with its digit results shown.
template <class Comparator> snapshot comparator() {
    netlist n = talvane::packages();
    auto& unit = n.instance<Comparator>("comparator");
    // Equal digits are the selects and greater digits the data, so the highest unequal digit
    // decides. If all digits are equal the seed comes through, and the row of equal operands shows
    // that this gives '0'.
    chain_of<typename Comparator::chain>(n, "chain", bus(unit.carry_seed)[0], unit.equal, unit.greater,
                                         unit.carries);
    n.input("a", unit.a), n.input("b", unit.b), n.output("result", unit.result);
    n.output("equal", unit.equal), n.output("greater", unit.greater);
    return n.finish();
}

TEST(magnitude_comparator, says_whether_the_first_is_greater) {
    session narrow{comparator<exponent_comparator>()};
    std::mt19937 random{11};
    for (int trial = 0; trial < 60; ++trial) {
        // Every fourth pair is equal, a case that random bytes alone would rarely hit.
        const std::uint32_t a = random() % 256, b = trial % 4 == 0 ? a : random() % 256;
        narrow.set_number("a", a), narrow.set_number("b", b), narrow.run();
        EXPECT_EQ(narrow.get("result"), a > b ? "1" : "0") << a << " > " << b;
    }
    // a, b, then equal and greater digits, highest first, and the result. An operand with a metavalue is
    // extended to all 'X', which equals only itself.
    for (std::string row : {"10000000 01111111 0000 1000 1", "01100110 01100110 1111 0000 0",
                            "0000001X 00000001 0000 0000 0", "0000000X U0000000 1111 0000 0"}) {
        // In the first row the top digits are 10 and 01, so greater is 1000. The lower digits of b
        // are larger, but the top slice overrides what they send up.
        narrow.set("a", row.substr(0, 8)), narrow.set("b", row.substr(9, 8)), narrow.run();
        EXPECT_EQ(narrow.get("equal") + ' ' + narrow.get("greater") + ' ' + narrow.get("result"), row.substr(18))
            << row;
    }
    // Settles on known equal operands first, so that the recorded operations come from the one
    // changed bit.
    narrow.set("a", "00000000"), narrow.set("b", "00000000"), narrow.run();
    const auto operations = operations_after(narrow, "a", "10000000");
    EXPECT_EQ(operations.front(), "fast 0 8");
    EXPECT_EQ(operations.back(), "size1 0");
}

TEST(magnitude_comparator, extends_nine_bits_to_five_digits) {
    session wide{comparator<wide_exponent_comparator>()};
    // 255 and 256 lie on either side of the ninth bit. 129 and 128 differ only in the lowest
    // digit, whose result must climb through four equal digits.
    for (auto [a, b] : {std::pair{256, 255}, {255, 256}, {300, 300}, {511, 0}, {129, 128}}) {
        wide.set_number("a", a), wide.set_number("b", b), wide.run();
        EXPECT_EQ(wide.get("result"), a > b ? "1" : "0") << a << " > " << b;
    }
    wide.set_number("a", 0), wide.set_number("b", 0), wide.run();
    // Only the top digit changes, from 00 to a larger value, which leaves equal at 01111 and
    // greater at 10000.
    const auto operations = operations_after(wide, "a", "100000000");
    EXPECT_EQ(operations.front(), "setback0 10");
    EXPECT_EQ(operations.back(), "setback0_size1");
    EXPECT_EQ(wide.get("equal") + wide.get("greater"), "0111110000");
}

/// A constant comparator whose chain says either that all groups match, or that one differs.
template <class Comparator> snapshot constant_test(bool any_differs) {
    netlist n = talvane::packages();
    auto& unit = n.instance<Comparator>("comparator");
    auto& carries = n.signal<wire<Comparator::groups>>("carries");
    auto& verdict = n.signal<wire<>>("verdict");
    // A group that differs puts its data bit into the chain. With data '1' and carry in '0' the
    // verdict is '1' if any group differs; with data '0' and carry in '1' it is '1' only if all
    // match.
    const std::string data(Comparator::groups, any_differs ? '1' : '0');
    bus carries_out = carries;
    // A comparator with this extra output reads the chain's carries itself, so they must go to its
    // own port and not to the local signal.
    if constexpr (requires { unit.zero_so_far; }) {
        carries_out = unit.carries;
        n.output("zero_so_far", unit.zero_so_far);
    }
    auto& chain = chain_of<typename Comparator::chain>(n, "chain", any_differs ? '0' : '1', unit.matches,
                                                       data.c_str(), carries_out);
    n.connect(chain.final_carry, verdict);
    n.input("operand", unit.operand), n.output("matches", unit.matches), n.output("verdict", verdict);
    return n.finish();
}

TEST(constant_comparator, compares_sign_extended_groups) {
    {
        session design{constant_test<quotient_comparator>(false)};
        const auto operations = operations_after(design, "operand", "11000001");
        // Stops here if there are too few operations, since the next check takes a range of three.
        ASSERT_GE(operations.size(), 3u);
        EXPECT_EQ(std::vector(operations.begin(), operations.begin() + 3),
                  (std::vector<std::string>{"setback0 12", "fast 1 1", "fast 0 1"}))
            << "the extended operand whole, then group 0 and group 1 by element";
        // The constant is 127, which becomes 000001 111111 in twelve bits. 126 misses only group 0
        // and shows 10; 255 extends to all ones, misses only group 1 and shows 01.
        for (std::uint32_t n = 0; n < 256; ++n) {
            design.set_number("operand", n), design.run();
            ASSERT_EQ(design.get("verdict"), n == 127 ? "1" : "0") << n;
        }
        // the operand, then the group bits; sign extension turns a metavalue into all 'X'
        for (std::string row : {"01111111 11", "01111110 10", "11111111 01", "0111111X XX", "0H111111 11"}) {
            design.set("operand", row.substr(0, 8)), design.run();
            EXPECT_EQ(design.get("matches"), row.substr(9)) << row;
        }
    }
    session design{constant_test<low_quotient_comparator>(true)};
    // With the chain set up for "one differs", zero is the sole value that leaves the verdict at
    // '0'.
    for (std::uint32_t n = 0; n < 128; ++n) {
        design.set_number("operand", n), design.run();
        ASSERT_EQ(design.get("verdict"), n != 0 ? "1" : "0") << n;
    }
    // Extended to twelve bits this is 111111 000000, so group 0 still matches zero while group 1
    // does not.
    design.set("operand", "1000000"), design.run();
    EXPECT_EQ(design.get("matches"), "01") << "the sign fills group 1";
}

TEST(constant_comparator, shows_how_many_low_groups_are_zero) {
    // Six groups of four bits, lowest at the right. A bit is '1' only if its group and all those
    // below are zero: 0x0F0000 has its first nonzero group at 4, so the four bits below it are
    // ones.
    session design{constant_test<group_zero_comparator>(false)};
    for (auto [operand, zero_so_far] : {std::pair{0x000000, "111111"},
                                        {0x000010, "000001"},
                                        {0x800000, "011111"},
                                        {0x000001, "000000"},
                                        {0x0F0000, "001111"}}) {
        design.set_number("operand", operand), design.run();
        EXPECT_EQ(design.get("zero_so_far"), zero_so_far) << operand;
    }
    EXPECT_EQ(operations_after(design, "operand", "000000000000000000000000").back(), "fast 0 6");
}

snapshot gate() {
    netlist n = talvane::packages();
    auto& unit = n.instance<control_gate>("gate");
    // The carry in is '0' and the data is 100, so a '1' can enter only at the top slice, when its
    // select is '0'. With select 001 slice 0 passes 0, slice 1 puts in 0 and slice 2 puts in 1, so
    // the carry out is 1.
    auto& chain = chain_of<carry_chain<3>>(n, "chain", '0', unit.select, unit.data, unit.carries);
    n.connect(chain.final_carry, unit.carry_out);
    design_ports(n,
                 {{"low_bits", &unit.low_bits},
                  {"rest_zero", &unit.rest_zero},
                  {"round_only", &unit.round_only},
                  {"tail_0", &unit.tail_0},
                  {"tail_1", &unit.tail_1},
                  {"position", &unit.position}},
                 {{"any_set", &unit.any_set},
                  {"all_clear", &unit.all_clear},
                  {"low", &unit.low_pick},
                  {"high", &unit.high_pick},
                  {"decision", &unit.decision},
                  {"carry", &unit.carry_out},
                  {"select", &unit.select},
                  {"data", &unit.data}});
    return n.finish();
}

TEST(control_gate, rounds_up_past_a_half_and_to_even_at_one) {
    session design{gate()};
    const char* outputs[] = {"any_set", "all_clear", "low", "high", "decision", "carry"};
    // inputs, then any set, all clear, the low and high picks, the decision and the chain's carry
    for (std::string row :
         {"001 1 0 0 0 01 110100", "011 1 0 0 0 01 111111", "111 1 0 0 0 0X 101111", "000 0 0 0 0 00 100000",
          "000 1 X 0 0 00 XX0000", "010 1 0 0 1 00 100111", "010 1 0 0 0 00 110100", "010 1 1 0 0 00 100111"}) {
        // Six names take the first six fields; the last field of the row holds the expected
        // outputs. All inputs are set for each row, so the rows do not depend on one another.
        set_each(design, {"low_bits", "rest_zero", "round_only", "tail_0", "tail_1", "position"}, row);
        std::string shown;
        for (const char* output : outputs) shown += design.get(output);
        EXPECT_EQ(shown, row.substr(row.size() - 6)) << row;
        EXPECT_EQ(design.get("data"), "100");
    }
    // Belongs to the last row of the loop, so moving that row changes the expected value.
    EXPECT_EQ(design.get("select"), "001");
}

TEST(control_gate, drives_its_bits_whole_and_the_chain_s_inputs_by_element) {
    using unit = control_gate;
    session design{gate()};
    // Settled before the spy exists, so that the change of low_bits is the only source of the
    // calls it records.
    set_each(design, {"low_bits", "rest_zero", "round_only", "tail_0", "tail_1", "position"}, "001 1 0 0 0 01");
    spy watch{design.kernel().image(), design.kernel().wires().processes[0].instance};
    design.set("low_bits", "011"), design.run();
    const auto calls = watch.take();
    ASSERT_GE(calls.size(), 5u);
    // The four single-bit results come before the chain's select. Element 0 of select is its
    // leftmost bit, which feeds the top slice.
    EXPECT_EQ(std::vector(calls.begin(), calls.begin() + 5),
              (std::vector<std::string>{call("setback0_size1", {AT(unit, any_set), BUFFER(unit, find_any_set)}),
                                        call("setback0_size1", {AT(unit, low_pick), BUFFER(unit, pick_low)}),
                                        call("setback0_size1", {AT(unit, high_pick), BUFFER(unit, pick_high)}),
                                        call("setback0_size1", {AT(unit, decision), BUFFER(unit, make_decision)}),
                                        call("fast", {AT(unit, select), BUFFER(unit, select_2), 0, 1})}));
}

} // namespace corvel::test::chains
