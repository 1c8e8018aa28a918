/*
 * Tests the wrapper that fits narrower operands to a DSP slice, first alone and then with the
 * slice behind it. Alone, the wires between wrapper and slice become ports of the design, so a
 * test can play the slice and read what it would receive. A fixture keeps one session per test and
 * records the kernel calls that follow a change of one port, which ties the values to exact
 * handles and buffers. Further tests call the wrapper's helper functions directly, and the last
 * compares the complete unit with plain integer arithmetic.
 */
#include "dsp_slice/wrapper.hpp"
#include "elaboration/talvane/dsp_wrapper.hpp"
#include "elaboration/talvane/packages.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

#include <random>

namespace corvel::test::wrapper {

using calls = std::vector<std::string>;

std::string enable_port(int k) { return "enable_" + std::to_string(k); }
std::string reset_port(int k) { return "reset_" + std::to_string(k); }

/// The wrapper without its slice: what the slice would read and drive are ports of the design.
snapshot wrapper_alone() {
    netlist n = talvane::packages();
    auto& dsp = n.instance<fp::dsp_wrapper>("dsp");
    n.input("control", dsp.control), n.input("enable", dsp.enable), n.input("reset", dsp.reset);
    n.input("wide", dsp.wide_operand), n.input("narrow", dsp.narrow_operand), n.input("addend", dsp.addend);
    n.input("pre_add", dsp.pre_add_operand), n.output("result", dsp.result);

    n.input("status", dsp.status), n.input("slice_result", dsp.slice_result);
    n.output("gated_status", dsp.gated_status);
    n.output("extended_wide", dsp.extended_wide), n.output("extended_narrow", dsp.extended_narrow);
    n.output("extended_addend", dsp.extended_addend), n.output("extended_pre_add", dsp.extended_pre_add);
    // Port names count from 1, as in the slice, while the arrays count from 0.
    for (int k = 1; k <= 13; ++k) n.output(enable_port(k), dsp.slice_enables[k - 1]);
    for (int k = 1; k <= 10; ++k) n.output(reset_port(k), dsp.slice_resets[k - 1]);
    return n.finish();
}

struct wrapper_test : testing::Test {
    session design{wrapper_alone()};

    /// The kernel calls that a change of one port brings about, with the wrapper's own offsets.
    calls after(const std::string& port, std::string_view value) {
        // The spy must exist before the port is set, or the first calls would be missed. Setting a
        // port to the value it already has brings no change to record, so callers pass a new value
        // each time.
        spy watch{design.kernel().image(), design.kernel().wires().processes[0].instance};
        design.set(port, value), design.run();
        return watch.take();
    }
};

TEST_F(wrapper_test, numbers_its_processes_in_the_order_of_their_records) {
    std::map<std::string, image_offset> buffers{{"execute_3749", 0xB3C}, {"execute_3778", 0xBA0},
                                                {"execute_3779", 0xC20}, {"execute_3780", 0xC94},
                                                {"execute_3781", 0xD24}, {"execute_3939", 0x169C}};
    // The 23 processes from execute_3782 to execute_3804 have buffers 0x64 apart. The last lies at
    // 0x1638, so the next step of 0x64 reaches 0x169C, the buffer of execute_3939.
    for (int i = 0; i <= 22; ++i) buffers["execute_" + std::to_string(3782 + i)] = 0xDA0 + 0x64 * i;
    std::map<std::string, image_offset> found;
    for (const auto& process : design.kernel().wires().processes)
        found[process.function] = process.record + sizeof(process_record) - process.instance;
    EXPECT_EQ(found, buffers);
}

TEST_F(wrapper_test, extends_each_operand_with_zeros_to_its_slice_input) {
    const struct {
        const char *operand, *extended;
        int width;
        std::int64_t handle, buffer;
    } operands[] = {
        {"wide", "extended_wide", 30, 0x4C0, 0xBA0},
        {"narrow", "extended_narrow", 18, 0x4E0, 0xC20},
        {"addend", "extended_addend", 48, 0x500, 0xC94},
        {"pre_add", "extended_pre_add", 25, 0x520, 0xD24},
    };
    for (const auto& [operand, extended, width, handle, buffer] : operands) {
        const int operand_width = int(design.get(operand).size());
        // The operand's own width is read from its port; the 43-bit addend, for example, gets five
        // zeros in front to fill 48.
        const std::string zeros(std::size_t(width - operand_width), '0');
        // The top bit is no sign, and no element is resolved on the way.
        const std::string value = "1UX01ZWLH-" + std::string(std::size_t(operand_width - 10), '0');
        EXPECT_EQ(after(operand, value), calls{call("setback0", {handle, buffer, width})}) << operand;
        EXPECT_EQ(design.get(extended), zeros + value);
        // With ones throughout, a sign extension would show as ones in the added places.
        const std::string ones(std::size_t(operand_width), '1');
        design.set(operand, ones), design.run();
        EXPECT_EQ(design.get(extended), zeros + ones);
    }
}

TEST_F(wrapper_test, ties_every_clock_enable_and_reset_of_the_slice_to_zero) {
    // Handles are 0x30 apart by port number and buffers 0x64 apart by process. Enable 3 in process
    // 3 thus has handle 0x5C0 and buffer 0xECC.
    const auto enable = [](int k, int process) {
        return call("setback0_size1", {0x560 + 0x30 * (k - 1), 0xDA0 + 0x64 * process});
    };
    const auto reset = [](int k) {
        return call("setback0_size1", {0x7D0 + 0x30 * (k - 1), 0xDA0 + 0x64 * (k + 12)});
    };
    // The order is that of the processes, in which enable 4 comes before enable 3. Enable 13 and
    // reset 10 bring no call, but the loops at the end still expect them to be 0.
    calls enables{enable(1, 0), enable(2, 1), enable(4, 2), enable(3, 3)}, resets;
    for (int k = 5; k <= 12; ++k) enables.push_back(enable(k, k - 1));
    for (int k = 1; k <= 9; ++k) resets.push_back(reset(k));

    // Each value differs from the one before, so each sets the processes going, and even an
    // unknown input leads to the same calls.
    for (const char* value : {"1", "H", "X", "0"}) {
        EXPECT_EQ(after("enable", value), enables);
        EXPECT_EQ(after("reset", value), resets);
    }
    // The control reaches two processes, the one that gates the status and the one for reset 2,
    // which still drives 0.
    EXPECT_EQ(after("control", "1"), (calls{call("setback0_size1", {0x460, 0xB3C}), reset(2)}));
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(design.get(enable_port(k)), "0") << k;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(design.get(reset_port(k)), "0") << k;
}

TEST_F(wrapper_test, passes_the_status_only_while_the_control_is_low) {
    // The result is the status and the inverted control. A status of 0 or a control of 1 decides
    // it alone, so {"X", "1"} gives 0, while {"1", "X"} stays unknown.
    const std::array<const char*, 3> cases[] = {
        // status, control, the slice's control bit
        {"1", "0", "1"}, {"1", "1", "0"}, {"H", "L", "1"}, {"0", "X", "0"}, {"X", "1", "0"},
        {"X", "0", "X"}, {"1", "X", "X"}, {"U", "0", "U"}, {"1", "Z", "X"}, {"1", "U", "U"},
    };
    for (const auto& [status, control, expected] : cases) {
        design.set("status", status), design.set("control", control), design.run();
        EXPECT_EQ(design.get("gated_status"), expected) << status << control;
    }
}

TEST_F(wrapper_test, returns_the_low_bits_of_the_slice_result) {
    const std::string low = "1010011010X0000000000000000000000000000000U";
    EXPECT_EQ(after("slice_result", "11111" + low), calls{call("setback0", {0x300, 0x169C, 43})});
    EXPECT_EQ(design.get("result"), low);
    // Just the five top bits change here. They are not part of the 43-bit result, so nothing is
    // driven.
    EXPECT_EQ(after("slice_result", "00000" + low), calls{});
}

TEST(wrapper_functions, choose_values_of_the_slice_generics) {
    session design{wrapper_alone()};
    const auto function = [](int number) {
        return "fendral_v7_0_a_8b3c6b5_5a6493e6_sub_" + std::to_string(number);
    };
    // The first argument is returned unless it is negative, in which case the second is taken as
    // it is, even when that is negative too: the lowest integer and -3 give -3.
    for (auto [a, b, expected] : {std::array{5, 7, 5}, {0, 7, 0}, {-1, 7, 7}, {integer_low, -3, -3}})
        EXPECT_EQ(design.call(function(689), {a, b}), expected);

    // The texts lie back to back in the image, each of the length that its caller expects.
    std::string all;
    // One length for each function and choice, true before false, which is also the order of the
    // texts in the image. They add up to the 45 characters that are compared at the end.
    const integer lengths[] = {7, 6, 6, 9, 1, 4, 8, 4};
    const integer* length = lengths;
    for (int number = 690; number <= 693; ++number)
        for (bool choice : {true, false}) {
            const text_result text = design.call_string(function(number), frame{}.put(60, choice));
            EXPECT_EQ(text.bounds, to(1, *length++)) << number << choice;
            all += text.value;
        }
    EXPECT_EQ(all, std::string(&design.kernel().image().at<char>(0x10E5C2), 45));
}

TEST(wrapper_functions, choose_the_words_that_the_slice_compares_its_generics_with) {
    const fp::dsp_wrapper::constants chosen{};
    const dsp::slice_constants slice{};
    const auto word = [](const auto& text) { return std::string(text.begin(), text.end()); };
    // Each pair is a word that the wrapper passes on and the one that the slice compares it with.
    // Both are spelled out in full, so a difference in length counts as well as one in letters.
    const std::pair<std::string, std::string> pairs[] = {
        {word(chosen.no_cascade), word(slice.direct_wide_input)},
        {word(chosen.no_cascade), word(slice.direct_narrow_input)},
        {word(chosen.mask_from_generic), word(slice.mask_from_generic)},
        {word(chosen.mask_from_addend), word(slice.mask_from_addend)},
        {word(chosen.multiplier), word(slice.multiplier_in_use)},
        {word(chosen.no_multiplier), word(slice.multiplier_unused)},
    };
    for (const auto& [function_gives, slice_compares] : pairs) EXPECT_EQ(function_gives, slice_compares);
}

TEST(wrapper_functions, extend_resizes_with_zeros_or_with_the_sign) {
    session design{wrapper_alone()};
    const auto extend = [&](std::string_view value, bool is_signed, integer size) {
        frame arguments;
        arguments.vector(60, value).put(80, is_signed).put(84, size);
        return design.call_vector("fendral_v7_0_a_8b3c6b5_5a6493e6_sub_694", arguments);
    };
    // Growing from three to six places adds zeros, or copies of the leading 1 when signed. The X
    // is carried over unchanged.
    EXPECT_EQ(extend("1X0", false, 6), (text_result{"0001X0", downto(5, 0)}));
    EXPECT_EQ(extend("1X0", true, 6), (text_result{"1111X0", downto(5, 0)}));
    // Shrinking 10110 to three places gives 110 with either setting, and a size of 0 gives an
    // empty vector.
    EXPECT_EQ(extend("10110", false, 3), (text_result{"110", downto(2, 0)}));
    EXPECT_EQ(extend("10110", true, 3), (text_result{"110", downto(2, 0)}));
    EXPECT_EQ(extend("1", false, 0).value, "");
}

/// A free signal that is an input of the design.
template <int Width = scalar> wire<Width>& design_input(netlist& n, const char* name) {
    // The signal belongs to the netlist, so the returned reference is good only as long as that
    // lives.
    auto& signal = n.signal<wire<Width>>(name);
    n.input(name, signal);
    return signal;
}

TEST(wrapper_with_slice, multiplies_the_pre_added_operands_and_adds_the_addend) {
    netlist n = talvane::packages();
    auto& result = n.signal<wire<43>>("result");
    talvane::place_dsp_wrapper(n, "dsp",
                               {.clock = design_input(n, "clock"),
                                .control = design_input(n, "control"),
                                .enable = design_input(n, "enable"),
                                .reset = design_input(n, "reset"),
                                .wide_operand = design_input<17>(n, "first"),
                                .narrow_operand = design_input<17>(n, "second"),
                                .addend = design_input<43>(n, "addend"),
                                .pre_add_operand = design_input<17>(n, "third"),
                                .result = result});
    n.output("result", result);
    session design{n.finish()};

    std::mt19937_64 random{11};
    // The shift by 43 needs a 64-bit one, as an int is too narrow for it; the fixed seed above
    // repeats the same operands in each run.
    constexpr std::uint64_t low_17 = (1 << 17) - 1, low_43 = (std::uint64_t{1} << 43) - 1;
    for (int row = 0; row < 300; ++row) {
        // The ends of the ranges first: the operands are unsigned, and the sum can carry out of 43 bits.
        const std::uint64_t first = row == 0 ? low_17 : random() & low_17,
                            second = row == 0 ? low_17 : random() & low_17,
                            third = row == 0 ? low_17 : random() & low_17,
                            addend = row == 0 ? low_43 : random() & low_43;
        design.set_number("first", first), design.set_number("second", second);
        design.set_number("third", third), design.set_number("addend", addend);
        // The periods 2, 3 and 5 bring every combination of the three controls within 30 rows. The
        // expected value does not contain them, so none of them may affect the result.
        design.set("enable", row % 2 ? "1" : "0"), design.set("reset", row % 3 ? "0" : "1");
        design.set("control", row % 5 ? "0" : "1");
        design.cycle();
        // In row 0 the product is 262142 * 131071 = 34359214082. Adding 2^43 - 1 overflows 43
        // bits, and the mask leaves 34359214081. One clock cycle is enough, and no row depends on
        // the one before.
        ASSERT_EQ(design.number("result"), ((first + third) * second + addend) & low_43) << "row " << row;
    }
    EXPECT_EQ(design.take_reports(), report_list{});
}

} // namespace corvel::test::wrapper
