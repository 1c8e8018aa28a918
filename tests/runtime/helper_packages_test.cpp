#include "corvel/process.hpp"
#include "elaboration/talvane/packages.hpp"
#include "tests/support/session.hpp"

#include <cmath>

namespace corvel::test::helper_packages {

std::string numeric(int number) { return "ieee_p_4a0ffec9_sub_" + std::to_string(number); }
std::string arith(int number) { return "ieee_p_d09549db_sub_" + std::to_string(number); }
std::string reals(int number) { return "ieee_p_ecc547d1_sub_" + std::to_string(number); }
std::string primitives(int number) { return "welmar_p_c01846d0_sub_" + std::to_string(number); }

TEST(arithmetic_helpers, extremes_and_signed_widths) {
    session model{"Talvane"};
    for (const auto& operands : {std::vector{integer_low, 3}, {3, integer_low}}) {
        for (const std::string& name : {numeric(17), arith(86), std::string{"ieee_p_2e2d482b_sub_94"}})
            EXPECT_EQ(model.call(name, operands), 3) << name;
        for (const std::string& name : {numeric(18), arith(87)})
            EXPECT_EQ(model.call(name, operands), integer_low) << name;
    }
    for (auto [value, bits] :
         {std::pair{0, 1}, {-1, 1}, {1, 2}, {127, 8}, {128, 9}, {-128, 8}, {integer_low, 32}, {integer_high, 32}})
        EXPECT_EQ(model.call(numeric(19), {value}), bits) << value;
}

TEST(arithmetic_helpers, addition_and_comparison_agree_with_integers) {
    session model{"Talvane"};
    for (int l = -4; l < 4; ++l) {
        for (int r = -4; r < 4; ++r) {
            for (int carry : {0, 1}) {
                frame operands;
                operands.vector(60, binary(l, 3), to(5, 7)).vector(80, binary(r, 3)).put(100, logic::of_bit(carry));
                EXPECT_EQ(model.call_vector(numeric(20), operands),
                          (text_result{binary(l + r + carry, 3), downto(2, 0)}));
            }
            EXPECT_EQ(model.call<bool>(numeric(21), frame{}.vector(44, binary(l, 3)).vector(64, binary(r, 3))),
                      l < r);
        }
    }
}

TEST(arithmetic_helpers, metavalues_and_operands_of_unequal_length) {
    session model{"Talvane"};
    const auto add = [&](const char* l, const char* r) {
        return model.call_vector(numeric(20), frame{}.vector(60, l).vector(80, r).put(100, logic('0')));
    };
    EXPECT_EQ(add("00X1", "000H").value, "0XX0");
    EXPECT_EQ(add("01", "1011").value, "11");
    EXPECT_EQ(add("", ""), (text_result{"", {-1, 0, 0, -1}}));
    EXPECT_THROW(add("01", "1"), failed_check);
    EXPECT_THROW(model.call(numeric(21), frame{}.vector(44, "1").vector(64, "")), failed_check);
}

TEST(arithmetic_helpers, make_binary_warns_once_and_keeps_the_bounds) {
    session model{"Talvane"};
    const report_list warning{{severity::warning, 85}};
    for (int code = 0; code < logic::values; ++code) {
        const char expected = "XX01XX01X"[code];
        EXPECT_EQ(model.call<logic>(arith(88), {code}).symbol(), expected);
        EXPECT_EQ(model.take_reports(), expected == 'X' ? warning : report_list{});
    }
    for (int number : {89, 90, 91}) {
        EXPECT_EQ(model.call_vector(arith(number), frame{}.vector(60, "LH10", to(3, 6))),
                  (text_result{"0110", to(3, 6)}));
        EXPECT_EQ(model.call_vector(arith(number), frame{}.vector(60, "1Z-", downto(9, 7))),
                  (text_result{"XXX", downto(9, 7)}));
        EXPECT_EQ(model.take_reports(), warning);
    }
}

TEST(arithmetic_helpers, bitwise_comparison_pairs_equal_indices) {
    session model{"Talvane"};
    for (auto [l, r, equal] : {std::tuple{"", "", true},
                               {"0011", "1100", true},
                               {"0011", "0011", false},
                               {"L", "0", false},
                               {"01", "10XX", true}}) {
        frame operands;
        operands.vector(44, l).vector(64, r, to(0, integer(std::strlen(r)) - 1));
        EXPECT_EQ(model.call<bool>(arith(92), operands), equal) << l;
        EXPECT_EQ(model.call<bool>(arith(93), operands), !equal) << l;
    }
    EXPECT_THROW(model.call(arith(92), frame{}.vector(44, "011").vector(64, "11")), failed_check);
}

TEST(real_helpers, weights_halve_except_after_listed_indices) {
    session model{"Talvane"};
    const auto weights = [&](const std::vector<integer>& listed, integer last) {
        return model.call_array<real>(
            reals(45), frame{}.array(60, listed, to(1, integer(listed.size()))).put(80, 1.0).put(88, last));
    };
    using result = array_result<std::vector<real>>;
    EXPECT_EQ(weights({2, 1}, 3), (result{{1, 0.5, 0.5, 0.5}, to(0, 3)}));
    EXPECT_EQ(weights({}, 3), (result{{1, 0.5, 0.25, 0.125}, to(0, 3)}));
    EXPECT_EQ(weights({}, -1), (result{{}, {0, -1, 0, 1}}));
    EXPECT_THROW(weights({}, integer_high), failed_check);
}

TEST(real_helpers, exponent_and_scaling) {
    session model{"Talvane"};
    for (auto [x, exponent] :
         {std::pair{0.0, 0}, {1.0, 0}, {-1.0, 0}, {3.0, 1}, {0.25, -2}, {0.3, -2}, {-8.0, 3}, {0x1p-1074, -1074}})
        EXPECT_EQ(model.call(reals(46), frame{}.put(48, x)), exponent) << x;
    for (auto [x, exponent, scaled] : {std::tuple{3.0, -2, 0.75},
                                       {-5.0, 0, -5.0},
                                       {0x1p-1000, 1100, 0x1p100},
                                       {0x1p1000, -1100, 0x1p-100},
                                       {0.0, 5000, 0.0},
                                       {real(INFINITY), -5000, real(INFINITY)},
                                       {1.0, integer_low, 0.0},
                                       {0x1p1023, 1, real(INFINITY)}})
        EXPECT_EQ(model.call<real>(reals(47), frame{}.put(48, x).put(56, exponent)), scaled)
            << x << ' ' << exponent;
    EXPECT_TRUE(std::isnan(model.call<real>(reals(47), frame{}.put(48, real(NAN)).put(56, 3))));
    for (real x : {real(INFINITY), real(NAN)})
        EXPECT_THROW(model.call(reals(46), frame{}.put(48, x)), failed_check);
}

TEST(primitive_library, conversions_start_at_the_highest_index) {
    session model{"Talvane"};
    for (auto [symbols, bounds, number, image] : {std::tuple{"0101", downto(3, 0), 5, "0101"},
                                                  {"0101", to(0, 3), 10, "1010"},
                                                  {"UX01ZWLH-", downto(10, 2), 32, "UX01XXXXX"},
                                                  {"", to(1, 0), 0, ""}}) {
        EXPECT_EQ(model.call(primitives(291), frame{}.vector(44, symbols, bounds)), number);
        EXPECT_EQ(model.call_string(primitives(292), frame{}.vector(60, symbols, bounds)),
                  (text_result{image, downto(bounds.length, 1)}));
    }
    EXPECT_EQ(model.call(primitives(291), frame{}.vector(44, binary(0x7'8000'0000, 35))), integer_low);
}

struct two_inputs : instance_block {
    in<> clock, idle;
};

constexpr image_offset unit_at = 400'000;

/// The packages, and a unit of two inputs for a test to drive.
snapshot with_two_inputs() {
    netlist n = talvane::packages();
    auto& unit = n.instance<two_inputs>("unit");
    n.anchor(unit, unit_at);
    n.input("clock", unit.clock);
    n.input("idle", unit.idle);
    return n.finish();
}

TEST(primitive_library, an_edge_leaves_the_idle_level) {
    session model{with_two_inputs()};
    const auto& placed = model.kernel().image().at<two_inputs>(unit_at);

    for (auto [idle, before, after, is_edge] : {std::tuple{"0", "0", "1", true},
                                                {"0", "L", "H", true},
                                                {"0", "1", "0", false},
                                                {"0", "X", "1", false},
                                                {"1", "1", "0", true},
                                                {"1", "0", "1", false},
                                                {"L", "0", "1", false},
                                                {"H", "1", "0", false},
                                                {"U", "U", "X", false}}) {
        model.set("idle", idle);
        for (const char* level : {before, after}) model.set("clock", level), model.run(1);
        frame slots;
        slots.put<signal_handle>(56, placed.clock).put<signal_handle>(112, placed.idle);
        EXPECT_EQ(model.call<bool>(primitives(293), slots), is_edge) << idle << before << after;
    }
}

TEST(primitive_library, rising_edge_of_the_standard_package_needs_the_event_itself) {
    session model{with_two_inputs()};
    const auto& clock = model.kernel().image().at<two_inputs>(unit_at).clock;
    const auto rises = [&] {
        return model.call<bool>("ieee_p_9a7ef1cb_sub_16", frame{}.put<signal_handle>(56, clock));
    };
    bool idle = false;

    for (auto [before, after, is_edge] : {std::tuple{"0", "1", true},
                                          {"L", "H", true},
                                          {"0", "H", true},
                                          {"U", "1", false},
                                          {"X", "H", false},
                                          {"1", "0", false},
                                          {"Z", "1", false}}) {
        model.set("clock", before);
        model.run(1);
        model.set("clock", after);
        ASSERT_TRUE(model.kernel().step());
        EXPECT_EQ(rises(), is_edge) << before << after;
        model.set("idle", (idle = !idle) ? "1" : "0"); // a later delta, in which the clock has no event
        ASSERT_TRUE(model.kernel().step());
        EXPECT_FALSE(rises()) << "after the edge of " << before << after;
    }
}

} // namespace corvel::test::helper_packages
