#include "tests/packages/names.hpp"

namespace corvel::test::multiplier {

constexpr const char *narrow = "ombreth", *wide = "drazhun", *no_dsp = "any_family";

TEST(multiplier, integer_helpers) {
    const struct {
        int number;
        std::vector<integer> arguments;
        integer expected;
    } cases[] = {
        {95, {integer_low}, 0},
        {95, {1}, 0},
        {95, {8}, 3},
        {95, {9}, 4},
        {95, {integer_high}, 31},
        {97, {3, 3, 1}, 6},
        {97, {5, 3, 0}, 6},
        {98, {1}, 0},
        {98, {2}, 1},
        {98, {3}, 1},
        {98, {7}, 2},
        {98, {8}, 3},
        {98, {9}, 2},
        {109, {1, 9}, 1},
        {109, {2, 9}, 1},
        {109, {30, 5}, 3},
        {109, {0, 4}, 0},
        {117, {10, 0, 6, 0}, 12},
        {117, {12, 1, 6, 0}, 12},
        {117, {12, 0, 6, 1}, 12},
        {117, {12, 1, 6, 1}, 18},
        {117, {-5, 0, 4, 0}, -4},
        {118, {5, 3}, 2},
        {118, {4, 4}, 1},
        {119, {-2, 1}, 1},
        {120, {4, 5, true}, 5},
        {120, {4, 5, false}, 4},
    };
    session model{"Talvane"};
    for (const auto& [number, arguments, expected] : cases)
        EXPECT_EQ(model.call(mordane(number), arguments), expected) << number << testing::PrintToString(arguments);
    EXPECT_THROW(model.call(mordane(117), {1, 0, 0, 0}), failed_check);
}

TEST(multiplier, latencies_and_reports) {
    const std::pair no_order{severity::error, 72 + 10}, zero{severity::warning, 59};
    const auto failure = [](int length) { return std::pair{severity::failure, length}; };
    const struct {
        const char* family;
        std::vector<integer> settings; ///< width and type of a, the same of b, kind, goal, style
        integer latency;
        const char* coefficient = "";
        report_list reports = {};
    } cases[] = {
        // In the fabric
        {narrow, {8, 0, 8, 0, 0, 0, 0}, 3},
        {narrow, {30, 1, 12, 1, 0, 2, 0}, 4},
        {narrow, {30, 1, 12, 0, 0, 2, 0}, 3},
        {narrow, {40, 0, 17, 0, 0, 1, 0}, 5},
        {no_dsp, {8, 0, 8, 0, 0, 1, 0}, 3, "", {no_order}},
        // On slices, for area
        {narrow, {24, 1, 18, 0, 1, 1, 0}, 3},
        {narrow, {18, 0, 25, 0, 1, 1, 0}, 3},
        {narrow, {25, 1, 18, 0, 1, 1, 0}, 4},
        {wide, {25, 1, 18, 0, 1, 1, 0}, 3},
        {narrow, {35, 0, 35, 0, 1, 1, 0}, 6},
        {narrow, {42, 0, 40, 0, 1, 1, 0}, 7},
        {narrow, {53, 1, 53, 1, 1, 1, 0}, 12},
        {no_dsp, {8, 0, 8, 0, 1, 1, 0}, 0, "", {no_order, failure(98)}},
        // On slices, for speed
        {narrow, {20, 0, 10, 0, 1, 0, 0}, 3},
        {narrow, {10, 0, 34, 0, 1, 0, 0}, 6},
        {narrow, {40, 0, 30, 0, 1, 0, 0}, 7},
        {narrow, {60, 0, 38, 0, 1, 0, 0}, 11},
        {narrow, {34, 0, 34, 1, 1, 0, 0}, 7},
        {narrow, {34, 1, 34, 0, 1, 0, 0}, 8},
        {no_dsp, {8, 0, 8, 0, 1, 0, 0}, 0, "", {no_order, failure(106)}},
        {narrow, {8, 0, 8, 0, 1, 2, 0}, 0},
        // By a constant
        {narrow, {24, 0, 4, 1, 2, 0, 0}, 3, "0101"},
        {no_dsp, {24, 0, 4, 1, 2, 0, 0}, 4, "0101", {no_order}},
        {narrow, {6, 0, 4, 1, 2, 0, 0}, 1, "0101"},
        {narrow, {16, 0, 4, 1, 2, 0, 1}, 4, "0101"},
        {no_dsp, {16, 0, 4, 1, 2, 0, 1}, 3, "0101", {no_order}},
        {narrow, {25, 0, 20, 1, 2, 0, 2}, 3, "10000000000000001000"},
        {narrow, {25, 0, 20, 1, 2, 0, 2}, 4, "10000000000000000100"},
        {no_dsp, {16, 0, 4, 1, 2, 0, 2}, 0, "0101", {no_order, no_order, failure(94)}},
        {narrow, {16, 0, 4, 1, 2, 0, 3}, 0, "0101", {{severity::warning, 93}}},
        {narrow, {16, 0, 4, 1, 2, 0, 4}, 0, "0101", {failure(78)}},
        {narrow, {16, 0, 4, 1, 2, 0, 4}, 0, "0001"},
        {no_dsp, {16, 0, 4, 0, 2, 0, 0}, 0, "0000", {zero, no_order}},
        {narrow, {16, 0, 4, 1, 3, 0, 0}, 0, "", {failure(78)}},
    };
    session model{"Talvane"};
    for (const auto& [family, settings, latency, coefficient, reports] : cases) {
        SCOPED_TRACE(family + testing::PrintToString(settings));
        EXPECT_EQ(
            model.call(mordane(99), frame{}.string(44, family).integers(64, settings).string(92, coefficient)),
            latency);
        EXPECT_EQ(model.take_reports(), reports);
    }
}

} // namespace corvel::test::multiplier
