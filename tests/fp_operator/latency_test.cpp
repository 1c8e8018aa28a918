// The latency of a whole core: each operation goes to its own calculator, and the latency generic is read
// as a mask, as the full latency, or as a count.
#include "tests/fp_operator/settings.hpp"
#include "tests/support/session.hpp"

#include <bit>

namespace corvel::test::latency {
namespace {

// Checks how many registers a configured operator reports, both by itself and within the whole
// core, by calling numbered routines of a model. A request pairs an operation field with settings;
// these are laid over single-precision defaults, packed into an argument frame at fixed offsets
// and handed to the model. The tests compare the answer with the calculator of that one operation,
// with a sum of its stages or with a plain number. One session serves a whole test and its reports
// pile up until they are taken, so the place where they are read matters.
std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

// clang-format off
/// The integer parameters after the family and the operation field, in order.
enum parameter {
    a_width, a_fraction, b_width, b_fraction, c_width, c_fraction, result_width, result_fraction,
    arch_choice, dsp_usage, exp_option, unread, operand_msb, sum_msb, lsb, interface_mode,
    add, subtract, multiply, divide, square_root, compare, to_float, to_fixed, reformat, reciprocal,
    reciprocal_root, absolute, logarithm, exponential, multiply_add, multiply_subtract, accumulate,
    accumulate_negated, latency, parameter_count
};
// clang-format on

using settings = test::settings<parameter>;

// The field and the operation flags have to agree. Field 000 with an empty list gives 0, and so
// does compare under the field 1X0.
struct request {
    std::string field; ///< the operation field, 2 downto 0
    settings list;
};

// Appending makes the second list win, because values_of assigns the entries in order. After
// double_precision, a later result_width of 32 replaces the 64, while a_width stays 64.
settings operator+(settings first, const settings& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

/// Single precision throughout, the full latency, and a channel that adds one register.
std::vector<integer> values_of(const settings& list) {
    // Parameters that nothing sets stay 0, which leaves every operation switched off until the
    // request names one.
    std::vector<integer> values(parameter_count);
    for (parameter width : {a_width, b_width, c_width, result_width}) values[width] = 32;
    for (parameter fraction : {a_fraction, b_fraction, c_fraction, result_fraction}) values[fraction] = 24;
    // The defaults stand in front of the caller's list so that the caller can replace any of them,
    // the latency included.
    for (auto [which, value] : settings{arch_choice, dsp_usage, {latency, 1000}, interface_mode} + list)
        values[which] = value;
    return values;
}

class latencies {
public:
    /// The operator's own registers, and those of the whole core.
    std::pair<integer, integer> of(const request& r) {
        // Every call fills a fresh frame, so what one routine writes into its arguments cannot
        // reach the next.
        const auto call = [&](int number) {
            frame arguments;
            // Both take the field as it comes, under whatever bounds.
            arguments.string(44, "ombreth").vector(64, r.field, to(1, 3)).integers(84, values_of(r.list));
            const integer result = model.call(package(number), arguments);
            // The frame was filled with the bounds 1 to 3, yet this slot has to read 2 downto 0
            // after the call.
            EXPECT_EQ(arguments.get<array_bounds>(68), downto(2, 0));
            return result;
        };
        // A braced list is evaluated from left to right, so 229 runs, and reports, before 231.
        return {call(229), call(231)};
    }
    integer full(const request& r) { return of(r).first; }

    /// A calculator of one operation, with the family first and then integers.
    integer calculator(int number, const std::vector<integer>& values) {
        frame arguments;
        return model.call(package(number), arguments.string(44, "ombreth").integers(64, values));
    }
    /// The stage latencies that a calculator returns, with the family after their bounds.
    std::vector<integer> stages(int number, const std::vector<integer>& values) {
        frame arguments;
        // A routine that returns an array takes its arguments 16 bytes further on than one that
        // returns an integer: the family at 60 instead of 44, the integers at 80 instead of 64.
        return model.call_array<integer>(package(number), arguments.string(60, "ombreth").integers(80, values))
            .value;
    }

    session model{"Talvane"};
};

TEST(latency, each_operation_has_its_own_calculator) {
    latencies core;
    // Only the a operand and the result change; b and c keep the 32 and 24 of the defaults.
    const settings double_precision{{a_width, 64}, {a_fraction, 53}, {result_width, 64}, {result_fraction, 53}};

    // The multiplier, the standard adder, the two-path adder and the fused operations.
    frame multiplier;
    // This routine takes the format before the family, so the calculator helper, which puts the
    // family first, does not fit it.
    multiplier.integers(44, {32, 24}).string(52, "ombreth").integers(72, {1, 1});
    EXPECT_EQ(core.full({"010", {multiply}}), core.model.call(package(224), multiplier));
    EXPECT_EQ(core.full({"010", {multiply, {dsp_usage, 0}}}), 8);
    EXPECT_EQ(core.full({"000", {add}}), core.calculator(218, {1, 32, 24}));
    EXPECT_EQ(core.full({"001", {subtract, {dsp_usage, 0}}}), core.calculator(218, {0, 32, 24}));
    // With a dsp_usage of 2 the core needs one register less than the calculator says, in both
    // precisions; with 3 in double precision the two agree.
    EXPECT_EQ(core.full({"000", {add, {dsp_usage, 2}}}), core.calculator(218, {2, 32, 24}) - 1);
    EXPECT_EQ(core.full({"000", settings{add, {dsp_usage, 2}} + double_precision}),
              core.calculator(218, {2, 64, 53}) - 1);
    EXPECT_EQ(core.full({"000", settings{add, {dsp_usage, 3}} + double_precision}),
              core.calculator(218, {3, 64, 53}));
    frame two_path;
    two_path.string(44, "ombreth").integers(64, {0, 1, 0, 0, 0, 32, 24});
    // The two-path adder returns a whole record of its plan, and the latency is word 18 of it.
    const integer two_path_latency = core.model.call_record<std::array<integer, 30>>(package(228), two_path)[18];
    EXPECT_EQ(core.full({"001", {subtract, {arch_choice, 2}, {dsp_usage, 3}}}), two_path_latency);
    EXPECT_EQ(core.full({"000", {multiply_add}}), core.calculator(272, {1, 32, 24}));
    // The fused latency is the multiplier's plus the adder's, and the adder works on the unrounded
    // product: its width is 32 + 24 + 1 = 57 and its fraction 2 * 24 = 48.
    EXPECT_EQ(core.calculator(272, {1, 32, 24}),
              core.calculator(270, {1, 32, 24}) + core.calculator(267, {1, 57, 48}));
    EXPECT_EQ(core.full({"000", {}}), 0);

    // The operations that share the square root's field.
    EXPECT_EQ(core.full({"111", {reciprocal}}), core.calculator(170, {1, 32, 24, 23}));
    EXPECT_EQ(core.full({"111", {reciprocal_root}}), core.calculator(170, {1, 32, 24, 31}));
    EXPECT_EQ(core.full({"111", {logarithm}}), core.calculator(216, {1, 32, 24}));
    const auto exp = core.stages(254, {1, 0, 32, 24});
    // The sum below reads up to index 12, so a shorter array has to end the test here.
    ASSERT_EQ(exp.size(), 13u);
    // Stages 5 and 6 run side by side, so only the longer one counts. Entry 0 is left out of the
    // sum.
    const integer exp_sum = exp[1] + exp[2] + exp[3] + exp[4] + std::max(exp[5], exp[6]) + exp[7] + exp[8] +
                            exp[9] + exp[10] + exp[11] + exp[12];
    EXPECT_EQ(core.full({"111", {exponential}}), exp_sum);
    EXPECT_EQ(core.calculator(253, {1, 0, 32, 24}), exp_sum);
    const settings range{{operand_msb, 20}, {sum_msb, 30}, {lsb, -10}};
    // The calculator takes the top of the sum before the top of the operand, 30 and then 20, the
    // reverse of the order in the parameter list.
    const auto sums = core.stages(275, {1, 1, 32, 24, 30, 20, -10, 32, 24});
    ASSERT_EQ(sums.size(), 7u);
    EXPECT_EQ(core.full({"111", settings{accumulate} + range}), sums[1] + sums[2] + sums[3] + sums[4] + sums[6]);
    EXPECT_EQ(core.calculator(274, {1, 1, 32, 24, 30, 20, -10, 32, 24}),
              sums[1] + sums[2] + sums[3] + sums[4] + sums[6]);
    // The result fraction sets the length, plus four: 11 + 4 = 15 here, and 20 + 4 = 24 for the
    // divider below.
    EXPECT_EQ(core.full({"111", {square_root, {result_fraction, 11}}}), 15);
    EXPECT_EQ(core.full({"111", {absolute}}), 0);

    // Conversions, the divider and the comparison.
    EXPECT_EQ(core.full({"111", {reformat, {result_width, 64}, {result_fraction, 53}}}), 2);
    // The last list puts the result back to single precision, so this narrows from 64 bits to 32
    // and takes one register more than widening does.
    EXPECT_EQ(core.full({"111", settings{reformat} + double_precision +
                                    settings{{result_width, 32}, {result_fraction, 24}}}),
              3);
    EXPECT_EQ(core.full({"111", {reformat}}), 2);
    EXPECT_EQ(core.full({"110", {to_float}}), core.model.call(package(147), {32, 3}));
    EXPECT_EQ(core.full({"101", {to_fixed, {result_width, 40}}}), core.model.call(package(143), {25, 40}) + 3);
    EXPECT_EQ(core.full({"011", {divide, {result_fraction, 20}}}), 24);
    EXPECT_EQ(core.model.call(package(226), {32, 20}), 24);
    EXPECT_EQ(core.model.call(package(227), {32, 20}), 24);
    EXPECT_EQ(core.full({"100", {compare}}), 2);
    EXPECT_EQ(core.full({"1X0", {compare}}), 0);
    EXPECT_EQ(core.model.take_reports(), report_list{});
}

TEST(latency, the_generic_is_a_mask_the_full_latency_or_a_count) {
    latencies core;
    constexpr integer mask = 1'000'000'000;
    struct row {
        request r;
        integer own, total;
    };
    const settings narrowing{reformat, {a_width, 64}, {a_fraction, 53}}; // 3 registers
    const settings divider{divide, {result_fraction, 1}};                // 5
    const settings wide_divider{divide, {result_fraction, 40}};          // 44
    // A mask counts the set bits of the latency less the mask base, within the registers that the
    // operator has. 11 is 1011 in binary, so the three-register narrowing keeps 2 and the
    // five-register divider 3. Bit 30 counts for the 44-register divider but lies past the end of
    // the short one, hence 2 against 1. A plain count is the total, from which the channel's
    // registers are taken: 7 less the 3 of interface mode 2 leaves 4, and 0 less the 1 of mode 4
    // leaves -1.
    const row rows[] = {
        {{"111", narrowing + settings{{interface_mode, 2}}}, 3, 6},
        {{"111", narrowing + settings{{latency, 7}, {interface_mode, 2}}}, 4, 7},
        {{"111", narrowing + settings{{latency, mask + 11}}}, 2, 3},
        {{"011", divider + settings{{latency, mask + 11}}}, 3, 4},
        {{"011", divider + settings{{latency, mask}, {interface_mode, 2}}}, 0, 3},
        {{"011", wide_divider + settings{{latency, mask + (1 << 30) + 1}}}, 2, 3},
        {{"011", divider + settings{{latency, mask + (1 << 30) + 1}}}, 1, 2},
        {{"011", wide_divider + settings{{latency, integer_high}}},
         std::popcount(unsigned(integer_high - mask)),
         std::popcount(unsigned(integer_high - mask)) + 1},
        {{"011", divider + settings{{interface_mode, 3}}}, 5, 5},
        {{"011", divider + settings{{interface_mode, 5}}}, 5, 5},
        {{"011", divider + settings{{interface_mode, 4}, {latency, 0}}}, -1, 0},
        // An adder of an unknown architecture has no full latency, so its mask counts nothing.
        {{"000", {add, {arch_choice, 3}, {latency, mask + 7}}}, 0, 1},
        {{"000", {add, {arch_choice, 3}}}, integer_low, integer_low + 1},
        {{"000", {add, {arch_choice, 3}, {latency, 9}}}, 8, 9},
        // An absolute value needs no registers, whatever is asked for.
        {{"111", {absolute, {latency, 12}}}, 11, 0},
        {{"111", {absolute, {latency, mask + 3}}}, 0, 0},
    };
    for (int n = 0; const auto& [r, own, total] : rows) {
        // The total is the operator's own figure plus the channel's registers, except for the
        // absolute value, whose total stays 0 even where its own figure is 11.
        EXPECT_EQ(core.of(r), std::pair(own, total)) << "row " << n++;
    }

    // Modes outside 1 to 4, negative ones included, add no register and are not refused.
    for (auto [mode, registers] : {std::pair{1, 1}, {2, 3}, {3, 0}, {4, 1}, {0, 0}, {5, 0}, {-1, 0}})
        EXPECT_EQ(core.model.call(package(230), {mode}), registers) << mode;
}

TEST(latency, the_narrowest_exponent_for_a_shift) {
    session model{"Talvane"};
    // The rows agree with the logarithm of n + 3 to base 2, rounded up, plus one: 5 gives log2(8)
    // + 1 = 4, and 6 just passes that power of two and gives 5.
    for (auto [n, width] : {std::pair{0, 3}, {1, 3}, {2, 4}, {5, 4}, {6, 5}, {-2, 1}})
        EXPECT_EQ(model.call(package(232), {n}), width) << n;
    EXPECT_EQ(model.take_reports(), report_list{});
    // Here n + 3 is 0, which has no logarithm. The call still returns 1 but leaves one error
    // behind.
    EXPECT_EQ(model.call(package(232), {-3}), 1);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 50}}));
}

TEST(latency, of_the_fused_operations_reports_the_multiplier_before_the_adder) {
    latencies core;
    // A family without slices and a negative fraction upset both halves.
    const auto reports_of = [&](int number, const std::vector<integer>& values) {
        frame arguments;
        core.model.call(package(number), arguments.string(44, "xyz").integers(64, values));
        // Taking the reports after each call keeps those of one routine apart from those of the
        // next.
        return core.model.take_reports();
    };
    report_list halves = reports_of(270, {1, 32, -5});
    // The adder's arguments follow from the multiplier's as in the valid case: 32 - 5 + 1 = 28 and
    // 2 * -5 = -10.
    const report_list adder = reports_of(267, {1, 28, -10});
    // If either half were silent, the comparison at the end would say nothing about their order.
    ASSERT_FALSE(halves.empty());
    ASSERT_FALSE(adder.empty());
    halves.insert(halves.end(), adder.begin(), adder.end());
    EXPECT_EQ(reports_of(272, {1, 32, -5}), halves);
}

} // namespace
} // namespace corvel::test::latency
