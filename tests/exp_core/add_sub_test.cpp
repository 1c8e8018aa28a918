/*
 * Builds one adder/subtractor at a time as a small simulated design and checks its arithmetic, its
 * register, its choice of operand, its scheduler calls and the functions that divide up its
 * registers. adder() wires the unit to named ports and returns a snapshot, from which a test opens
 * a session. The tests then set inputs, call run() to let the changes settle and, where a register
 * may hold the result, call cycle() before they read an output. The last test calls functions of
 * the design directly, with arguments laid out by byte offset in a frame.
 */
#include "tests/exp_core/wiring.hpp"

#include <random>

namespace corvel::test::adders {

/// The first operand two bits wider than the unit, the second three bits narrower.
template <class Unit> snapshot adder() {
    // Must exceed 3, or b would have no bits. The narrowest unit used here, add_sub_9, gets 11
    // bits for a and 6 for b.
    constexpr int width = Unit::width;
    netlist n = talvane::packages();
    auto& a = n.signal<wire<width + 2>>("a");
    auto& b = n.signal<wire<width - 3>>("b");
    auto &subtract = n.signal<wire<>>("subtract"), &use_constant = n.signal<wire<>>("use_constant"),
         &clock = n.signal<wire<>>("clock");
    auto& result = n.signal<wire<width>>("result");
    // Of the three values in braces only the clock is a signal; the other two are tied to '1' and
    // '0', so a test cannot change them.
    auto& unit = add_sub_of<Unit>(n, "adder", a, b, subtract, result, {clock, '1', '0'}, use_constant).unit;
    n.input("a", a), n.input("b", b), n.input("subtract", subtract), n.input("use_constant", use_constant);
    n.input("clock", clock), n.output("result", result);
    n.output("chosen", unit.chosen_a), n.output("carries", unit.carries);
    return n.finish();
}

std::int64_t sign_extended(std::uint64_t bits, int width) {
    // Moves the sign bit up to bit 63, then lets the signed right shift copy it down, so width
    // must lie between 1 and 64. With width 8, 0xFF becomes -1 and 0x7F stays 127.
    return std::int64_t(bits << (64 - width)) >> (64 - width);
}

template <class Unit> void adds_and_subtracts(int trials) {
    constexpr int width = Unit::width;
    session design{adder<Unit>()};
    // Seeded by the width, so a failing trial comes back with the same operands.
    std::mt19937_64 random{width};
    for (int trial = 0; trial < trials; ++trial) {
        const std::uint64_t a = random() % (std::uint64_t{1} << (width + 2)),
                            b = random() % (std::uint64_t{1} << (width - 3));
        const bool subtract = trial % 2;
        design.set_number("a", a), design.set_number("b", b), design.set("subtract", subtract ? "1" : "0");
        // A combinational unit has its sum after run(); a registered one needs the edge from
        // cycle(). Doing both lets one loop serve either kind.
        design.run(), design.cycle();
        // The wider operand keeps its sign and its low bits.
        const std::int64_t first =
            (a >> (width + 1)) << (width - 1) | (a & ((std::uint64_t{1} << (width - 1)) - 1));
        const std::int64_t second = sign_extended(b, width - 3);
        // Only the low width bits are compared, so the sum wraps and first needs no sign extension
        // of its own. For width 11, a = 0x1000 gives first = 0x400: bit 12 lands on bit 10, while
        // bits 10 and 11 of a are dropped.
        const std::uint64_t expected = std::uint64_t(subtract ? first - second : first + second);
        ASSERT_EQ(design.get("result"), binary(expected, width)) << a << (subtract ? " - " : " + ") << b;
    }
}

TEST(add_sub, adds_and_subtracts_bit_by_bit) {
    adds_and_subtracts<add_sub_11>(40);
    adds_and_subtracts<add_sub_34>(20);
    adds_and_subtracts<registered_add_sub_36>(20);
}

TEST(add_sub, registers_its_sum_where_its_line_does) {
    session design{adder<registered_add_sub_36>()};
    design.set_number("a", 5), design.set_number("b", 3), design.run();
    EXPECT_EQ(design.number("result"), 0u);
    design.cycle();
    EXPECT_EQ(design.number("result"), 8u);
}

TEST(add_sub, takes_its_constant_unless_told_not_to) {
    session design{adder<add_sub_9>()};
    // For nine bits the operand has eleven, 01111111111. The unit keeps its sign 0 and its low
    // eight ones, which gives the 011111111 of the first row.
    design.set_number("a", 0x3FF), design.set("subtract", "1"), design.run();
    // constant select, subtract, then the chosen operand and the control bit
    for (std::string row : {"0 1 011111111 1", "X 1 000000000 X", "U 1 000000000 U", "X 0 000000000 0",
                            "1 1 000000000 0", "L 1 000000000 1"}) {
        // Only a select of exactly '0' lets the operand through; even 'L' yields the zeros. The
        // control bit behaves as subtract and not use_constant, so 'X' gives 'X' while subtracting
        // but '0' otherwise.
        design.set("use_constant", row.substr(0, 1)), design.set("subtract", row.substr(2, 1)), design.run();
        EXPECT_EQ(design.get("chosen") + ' ' + design.get("carries").back(), row.substr(4)) << row;
    }
}

TEST(add_sub, schedules_by_its_instance) {
    const auto operations = [](const snapshot& unit) {
        session design{unit};
        return operations_after(design, "subtract", "1");
    };
    EXPECT_EQ(operations(adder<add_sub_11>()).front(), "size1 0");
    EXPECT_EQ(operations(adder<add_sub_36>()).front(), "setback0_size1");
    // the unit, then how it schedules its control and its first operand, and its result
    for (const auto& [unit, control, operand, result] :
         {std::tuple{adder<add_sub_9>(), "setback0_size1", "setback0 9", "setback0 9"},
          {adder<add_sub_34>(), "setback0_size1", "setback0 34", "setback0 34"},
          {adder<add_sub_36>(), "setback0_size1", "setback0 36", "fast 0 36"}}) {
        session each{unit};
        EXPECT_EQ(operations_after(each, "subtract", "1").front(), control);
        // As long as the port, with just the lowest bit set. The port is two bits wider than the
        // unit, and the count in the expected operation is the unit's width: 34 for a port of 36.
        const auto resizing = operations_after(each, "a", std::string(each.get("a").size() - 1, '0') + '1');
        EXPECT_EQ(resizing.front(), operand);
        EXPECT_EQ(resizing.back(), result);
    }
    session design{adder<add_sub_11>()};
    const auto resized = operations_after(design, "a", "0000000000001");
    EXPECT_EQ(resized.front(), "fast 0 11");
    EXPECT_EQ(resized.back(), "fast 0 11") << "the result";
}

TEST(add_sub, splits_its_registers_by_usage_and_width) {
    session design{adder<add_sub_11>()};
    // usage, width and the first three placement entries, then the four counts
    const std::tuple<integer, integer, const char*, std::array<integer, 4>> cases[] = {
        {1, 36, "100", {1, 0, 0, 0}}, {0, 60, "011", {0, 0, 0, 0}}, {2, 48, "110", {0, 1, 0, 1}},
        {2, 49, "111", {0, 1, 1, 1}}, {3, 36, "000", {0, 0, 0, 0}}, {-1, 49, "101", {0, 1, 0, 1}}};
    for (const auto& [usage, width, placed, expected] : cases) {
        // Entries from 3 on stay FALSE. The array is passed by reference, so it has to outlive the
        // call.
        std::array<byte, 200> placement{};
        for (int k = 0; k < 3; ++k) placement[k] = placed[k] == '1';
        for (const char* hash :
             {"6dcf791c_2ad649cb_sub_387", "53e838d6_2ad649cb_sub_450", "6bb29626_2ad649cb_sub_529",
              "d022e523_2ad649cb_sub_614", "ddf1cf7c_2ad649cb_sub_767"}) {
            frame arguments;
            // An array argument takes 20 bytes, from 44 to 64 and from 64 to 84: a 4-byte
            // reference, then its bounds. That is why the bounds of placement are read back at 68.
            arguments.string(44, "unused").reference(64, placement).put(84, usage).put(88, width);
            EXPECT_EQ(
                (design.call_record<std::array<integer, 4>>(std::string("fendral_v7_0_a_") + hash, arguments)),
                expected)
                << usage << ' ' << width << ' ' << placed;
            EXPECT_EQ(arguments.get<array_bounds>(68), to(0, 199));
        }
    }
}

} // namespace corvel::test::adders
