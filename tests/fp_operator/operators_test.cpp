// The parameters of the reciprocals, the fused multiply-add and the accumulator.
#include "tests/support/session.hpp"

namespace corvel::test::operators {
namespace {

// Pins down the parameters that the model derives for three operators: the reciprocals with their
// root, the fused multiply-add and the accumulator. Each test opens its own session, packs
// integers and often the family into a frame, and compares single results or chosen words of a
// returned record with fixed numbers. Where a result is built from parts, as the reciprocal
// latency is, the parts are asked for one by one and combined again. Reports are taken after the
// valid calls, which must leave none, and then again after calls that are meant to be refused.
std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

TEST(operators, reciprocal_parameters_by_precision_and_operation) {
    session model{"Talvane"};
    struct row {
        int number;
        std::vector<integer> arguments;
        integer result;
    };
    // The operation is 23 for the reciprocal and 31 for its root. For 23, routine 156 gives one
    // more than 154: 7 and 8, 15 and 16, and 0 and 1 for the format 40/30, which is neither
    // precision and raises no report here.
    const row rows[] = {
        {154, {32, 24, 23}, 7},
        {154, {64, 53, 23}, 15},
        {154, {64, 53, 31}, 14},
        {154, {40, 30, 23}, 0},
        {155, {32, 24}, 3},
        {155, {64, 53}, 7},
        {155, {40, 30}, 0},
        {156, {32, 24, 23}, 8},
        {156, {64, 53, 23}, 16},
        {156, {40, 30, 23}, 1},
        {156, {32, 24, 31}, 28},
        {156, {64, 53, 31}, 56},
        {157, {31}, 1},
        {157, {23}, 0},
        {158, {23, 7, 9}, 5},
        {158, {31, 7, 9}, 9},
        {159, {23, 1, 2, 3, 4}, 7},
        {159, {31, 1, 2, 3, 4}, 5},
        {162, {64, 53, 31}, 9},
        {162, {32, 24, 31}, 0},
        {163, {64, 53, 31}, 17},
        {163, {64, 53, 23}, 0},
        {169, {5}, 1},
    };
    for (const auto& [number, arguments, result] : rows)
        EXPECT_EQ(model.call(package(number), arguments), result) << number << testing::PrintToString(arguments);
    EXPECT_EQ(model.take_reports(), report_list{});

    // Each names the operation that it does not know.
    const std::pair<int, std::vector<integer>> refused[] = {
        {154, {32, 24, 24}}, {156, {32, 24, -7}}, {158, {0, 1, 2}}, {159, {100, 1, 2, 3, 4}}};
    for (const auto& [number, arguments] : refused) {
        // An unknown operation yields 0 and exactly one message.
        EXPECT_EQ(model.call(package(number), arguments), 0);
        const auto said = model.take_messages();
        ASSERT_EQ(said.size(), 1u) << number;
        // The operation is the third argument of 154 and 156 and the first of the other two, so
        // {32, 24, -7} has to give a message that ends in -7.
        EXPECT_TRUE(said[0].ends_with(std::to_string(arguments[number == 154 || number == 156 ? 2 : 0])))
            << said[0];
    }
    frame postprocessing;
    postprocessing.string(44, "ombreth").integers(64, {1, 32, 24, 0, 30});
    EXPECT_EQ(model.call(package(168), postprocessing), 0);
    // Only the last report is compared, so earlier ones from the same call would not fail the
    // test.
    EXPECT_EQ(model.take_reports().back(), (std::pair{severity::error, 70}));

    frame table;
    // Only the first and the last full group of three words are checked in this record of 34.
    const auto steps = model.call_record<std::array<integer, 34>>(package(164), table.integers(44, {64, 53, 31}));
    EXPECT_EQ((std::array{steps[0], steps[1], steps[2]}), (std::array{18, 18, 35}));
    EXPECT_EQ((std::array{steps[30], steps[31], steps[32]}), (std::array{57, 57, 114}));
}

TEST(operators, reciprocal_latency_is_the_longer_path_through_its_groups) {
    session model{"Talvane"};
    const auto latency = [&](int number, std::vector<integer> values) {
        frame arguments;
        return model.call(package(number), arguments.string(44, "ombreth").integers(64, values));
    };
    // Two formats, two operations and two usages make eight combinations.
    for (auto [width, fraction] : {std::pair{32, 24}, {64, 53}})
        for (integer op : {23, 31})
            for (integer usage : {0, 2}) {
                const integer first = latency(161, {usage, width, fraction, op});
                const integer refinement = latency(165, {usage, width, fraction, 0, op});
                const integer reduction = latency(166, {usage, width, fraction, 0, op});
                const integer series = latency(167, {usage, width, fraction, 0, op});
                const integer post = latency(168, {usage, width, fraction, 0, op});
                // Reduction and series follow one another while the refinement runs beside them,
                // so the longer of the two paths counts. The first group, the postprocessing and
                // one more register are added to it.
                EXPECT_EQ(latency(170, {usage, width, fraction, op}),
                          first + std::max(reduction + series, refinement) + post + 1)
                    << width << ' ' << op << ' ' << usage;
                // Only the reciprocal root in double precision has a refinement; for the other
                // combinations that path is 0.
                EXPECT_EQ(refinement == 0, width == 32 || op == 23);
            }
    EXPECT_EQ(model.take_reports(), report_list{});
}

TEST(operators, fused_multiply_add_options) {
    session model{"Talvane"};
    // Each pair sits on a threshold: without slices 15 bits take one stage and 16 take two, and
    // with a usage of 2 the step from three to four comes after 72.
    for (auto [usage, width, stages] : {std::tuple{0, 15, 1}, {0, 16, 2}, {2, 72, 3}, {2, 73, 4}})
        EXPECT_EQ(model.call(package(266), {usage, width}), stages);
    const auto options = [&](std::vector<integer> a_b_c, std::vector<integer> d_w_fw) {
        frame arguments;
        // Three integers come before the family here and three after it, so the usage sits at 76
        // and the format follows it.
        arguments.integers(44, a_b_c).string(56, "ombreth").integers(76, d_w_fw);
        return model.call_record<std::array<integer, 8>>(package(263), arguments);
    };
    const auto rounding_in_slices = options({1, 0, 1}, {3, 32, 24});
    // Some words of the record hold several small fields, so a mask picks out the low byte and
    // leaves the others unchecked.
    EXPECT_EQ(rounding_in_slices[0] & 0xFF, 1);
    EXPECT_EQ(rounding_in_slices[1], 1);
    EXPECT_EQ(rounding_in_slices[2], 1);
    EXPECT_EQ(rounding_in_slices[3], -1);
    // The shift binds tighter than the mask, so this reads the second byte of word 4; the case
    // without slices reads the first.
    EXPECT_EQ(rounding_in_slices[4] >> 8 & 0xFF, 1);
    EXPECT_EQ(rounding_in_slices[5], 31);
    const auto without_slices = options({1, 0, 0}, {0, 32, 24});
    EXPECT_EQ(without_slices[0] & 0xFF, 0);
    EXPECT_EQ(without_slices[4] & 0xFF, 1);
    EXPECT_EQ(without_slices[1], 1);
    EXPECT_EQ(without_slices[2], 2);

    frame has_adder;
    EXPECT_EQ(model.call(package(265), has_adder.string(44, "ombreth").put(64, 1)), 0);
    frame has_adder_high;
    EXPECT_EQ(model.call(package(265), has_adder_high.string(44, "ombreth").put(64, 2)), 1);
    EXPECT_EQ(model.call(package(268), {11, 53}), -41);
    EXPECT_EQ(model.call(package(269), {0, 24}), 47);
    EXPECT_EQ(model.take_reports(), report_list{});
}

TEST(operators, accumulator_slices_and_stages) {
    session model{"Talvane"};
    const auto layout = [&](std::vector<integer> values) {
        frame arguments;
        return model.call_record<std::array<integer, 30>>(package(273),
                                                          arguments.string(44, "ombreth").integers(64, values));
    };
    // usage, mode, operand top, sum top, lowest bit, width, fraction
    const auto one_slice = layout({0, 2, 10, 20, -5, 32, 24});
    EXPECT_EQ((std::array{one_slice[0], one_slice[1], one_slice[2], one_slice[3]}), (std::array{1, 28, 1, 0}));
    EXPECT_EQ(one_slice[28], 5);
    // The entries: fraction bits, width, high and low, shifted so that nothing is negative.
    EXPECT_EQ((std::array{one_slice[17], one_slice[18], one_slice[19], one_slice[20]}), (std::array{5, 28, 27, 0}));
    EXPECT_EQ((std::array{one_slice[23], one_slice[24], one_slice[25], one_slice[26]}), (std::array{5, 27, 26, 0}));
    // Mode 1 is as wide as the aligned operand, from 10 down to -5: 10 + 5 + 1 = 16 bits.
    EXPECT_EQ(layout({0, 1, 10, 20, -5, 16, 11})[1], 16);
    const auto wide = layout({1, 1, 10, 100, -5, 32, 24});
    // The sum runs from 100 down to -5, which is 106 bits, and that fills three slices of 48.
    EXPECT_EQ((std::array{wide[0], wide[1], wide[2]}), (std::array{3, 48, 3}));
    EXPECT_EQ(model.take_reports(), report_list{});
    // An operand top of 21 lies above the sum top of 20, which is reported as a failure. The
    // layout itself is not looked at.
    layout({0, 2, 21, 20, -5, 32, 24});
    EXPECT_EQ(model.take_reports(), (report_list{{severity::failure, 70}}));

    const auto stages_of = [&](std::vector<integer> values) {
        frame arguments;
        arguments.string(60, "ombreth").integers(80, values);
        const auto [stages, bounds] = model.call_array<integer>(package(275), arguments);
        EXPECT_EQ(bounds, to(0, 6));
        return stages;
    };
    // usage, mode, operand width (not read), operand fraction, sum top, operand top, lowest bit, width, fraction
    const auto stages = stages_of({1, 1, 32, 24, 100, 10, -5, 32, 24});
    ASSERT_EQ(stages.size(), 7u);
    EXPECT_EQ(stages[0], 1);
    EXPECT_EQ(stages[2], 9);
    EXPECT_EQ(stages[6], 2);
    // A 16-bit aligned operand, a 107-bit representable sum, and adders in logic.
    EXPECT_EQ((std::array{stages[1], stages[3], stages[4], stages[5]}), (std::array{5, 7, 1, 1}));
    EXPECT_EQ(model.take_reports(), report_list{});
    // In slices, an exponent wider than the slice's adder takes a stage more than the rounding does.
    const auto slow = stages_of({2, 1, 64, 11, 100, 10, -5, 64, 11});
    EXPECT_EQ((std::array{slow[4], slow[5]}), (std::array{2, 3}));
    // The same call also reports a failure, yet it still returns the stages compared above.
    EXPECT_EQ(model.take_reports(), (report_list{{severity::failure, 110}}));
}

} // namespace
} // namespace corvel::test::operators
