// The outer top under the kernel, at its place in the image and with the routines of its signals, while the
// core's result and output valid stand in as ports of the design.
#include "elaboration/talvane/packages.hpp"
#include "elaboration/talvane/tops.hpp"
#include "exp_core/placement.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::outer {
namespace {

/// Every record that a routine of the outer top wakes lies in the image, as in the whole design.
constexpr image_offset image_end = 940000;

snapshot outer_alone() {
    netlist n = talvane::packages();
    auto& top = talvane::place_outer_top(n);
    n.reserve(outer_top_block + sizeof(outer_top), image_end - outer_top_block - sizeof(outer_top), "the rest");

    n.input("core_result", top.core_result), n.input("output_valid", top.output_valid);
    n.output("clear", top.clear), n.output("operand", top.operand), n.output("core_enable", top.core_enable);
    n.output("channel_enable", top.channel_enable), n.output("input_valid", top.input_valid);
    n.output("operation_code", top.operation_code);
    return n.finish();
}

const snapshot& design() {
    static const snapshot elaborated = outer_alone();
    return elaborated;
}

} // namespace

TEST(outer_top, passes_the_operand_in_and_the_result_out) {
    session top{design()};
    EXPECT_EQ(top.take_reports(), report_list{});
    top.set_number("a_data", 0x3F800000), top.run();
    EXPECT_EQ(top.number("operand"), 0x3F800000u);
    top.set_number("a_data", 0xBF800000), top.run();
    EXPECT_EQ(top.number("operand"), 0xBF800000u);

    top.set_number("core_result", 0x402DF854), top.set("output_valid", "1"), top.run();
    EXPECT_EQ(top.number("result_data"), 0x402DF854u);
    EXPECT_EQ(top.get("result_valid"), "1");
    // The side band is never driven and keeps its first value.
    EXPECT_EQ(top.get("result_sideband") + top.get("result_marker"), "00");
}

TEST(outer_top, is_always_ready_and_asks_for_the_exponential) {
    session top{design()};
    for (const char* channel : {"a", "b", "c", "operation"})
        EXPECT_EQ(top.get(std::string(channel) + "_ready"), "1");
    EXPECT_EQ(top.get("operation_code"), "000111");
    EXPECT_EQ(top.get("input_valid"), "0");
    top.set("a_valid", "1"), top.run();
    EXPECT_EQ(top.get("input_valid"), "1");
    top.set("a_valid", "X"), top.run();
    EXPECT_EQ(top.get("input_valid"), "X");
}

TEST(outer_top, enables_follow_the_clock_enable_alone) {
    session top{design()};
    EXPECT_EQ(top.get("core_enable") + top.get("channel_enable"), "11");
    for (const char* level : {"0", "1"}) {
        top.set("result_ready", "0"), top.set("output_valid", "1"), top.run();
        top.set("clock_enable", level), top.run();
        EXPECT_EQ(top.get("core_enable") + top.get("channel_enable"), std::string(2, *level));
    }
}

TEST(outer_top, clears_on_each_edge_and_warns_of_a_one_cycle_reset) {
    session top{design()};
    top.take_reports();
    // reset_n for each edge, and whether the edge warns: a pattern shows one edge after its last sample.
    const std::pair<const char*, bool> edges[] = {{"1", false}, {"0", false}, {"1", false}, {"1", true},
                                                  {"0", false}, {"1", false}, {"0", true},  {"0", true},
                                                  {"0", false}, {"0", false}};
    for (const auto& [reset_n, warns] : edges) {
        top.set("clock_enable", "0"), top.set("reset_n", reset_n), top.cycle();
        EXPECT_EQ(top.get("clear"), *reset_n == '0' ? "1" : "0");
        const report_list expected = warns ? report_list{{severity::warning, 74}} : report_list{};
        EXPECT_EQ(top.take_reports(), expected) << reset_n;
    }
}

TEST(outer_top, routines_wake_their_readers_by_range) {
    session top{design()};
    spy calls{top.kernel().image()};
    const auto wakes = [&](const char* port, std::uint64_t value) {
        top.set_number(port, value), top.run();
        std::vector<std::string> woken;
        for (const std::string& call : calls.take())
            if (call.starts_with("wake")) woken.push_back(call);
        return woken;
    };
    const auto records = [](std::initializer_list<image_offset> all) {
        std::vector<std::string> woken;
        for (image_offset at : all) woken.push_back("wake " + std::to_string(at));
        return woken;
    };
    // The result wakes the packing and then, through the bus, the splitting; once, while they wait.
    EXPECT_EQ(wakes("core_result", 1), records({CORVEL_OUTER_TOP(pack), CORVEL_OUTER_TOP(split)}));
    EXPECT_EQ(wakes("core_result", 1), records({}));

    // Only the sign changes, then only the exponent, then only the mantissa.
    EXPECT_EQ(wakes("a_data", 0x80000000), records({placement::sign_copy}));
    EXPECT_EQ(wakes("a_data", 0x80800000),
              records({CORVEL_CORE_TOP(take_exponent), placement::zero_exponent_test, placement::ones_exponent_test,
                       408780, 417124, CORVEL_CORE_TOP(keep_exponent)}));
    EXPECT_EQ(wakes("a_data", 0x80800001), records({CORVEL_CORE_TOP(take_mantissa), placement::mantissa_placement,
                                                    CORVEL_CORE_TOP(keep_mantissa)}));
}

} // namespace corvel::test::outer
