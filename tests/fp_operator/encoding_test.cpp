// The operation field that a core's datapath reads, and the integer helpers of every calculator.
#include "tests/support/session.hpp"

namespace corvel::test::encoding {
namespace {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

/// Eighteen flags, with those named set to 1 or to the value given.
std::vector<integer> flags(std::initializer_list<std::pair<int, integer>> set) {
    // Flags are numbered from 1, so flag 14 is stored at index 13, and at() throws for a number
    // outside 1 to 18.
    std::vector<integer> values(18);
    for (auto [number, value] : set) values.at(number - 1) = value;
    return values;
}

TEST(encoding, the_first_operation_selected_names_the_field) {
    session model{"Talvane"};
    struct row {
        std::vector<integer> flags;
        const char* field;
    };
    // Only the value 1 selects, so flag 3 decides the row whose flags 1 and 2 hold 2 and -1. Flags
    // 3 and 4 together give flag 3's field, while flag 8 changes what flag 7 gives from 110 to
    // 101.
    const row rows[] = {
        {flags({}), "000"},
        {flags({{14, 1}}), "111"},
        {flags({{5, 1}, {6, 1}}), "100"},
        {flags({{7, 1}, {8, 1}}), "101"},
        {flags({{7, 1}}), "110"},
        {flags({{3, 1}, {4, 1}}), "010"},
        {flags({{4, 1}, {5, 1}}), "011"},
        {flags({{17, 1}}), "111"},
        {flags({{18, 1}}), "111"},
        {flags({{15, 1}}), "000"},
        {flags({{16, 1}}), "001"},
        {flags({{2, 1}, {16, 1}}), "001"},
        {flags({{1, 2}, {2, -1}, {3, 1}}), "010"},
        {flags({{1, 2}}), "000"},
    };
    for (int n = 9; n <= 13; ++n)
        EXPECT_EQ(model.call_vector(package(131), frame{}.integers(60, flags({{n, 1}}))).value, "111") << n;
    for (const auto& [values, field] : rows) {
        EXPECT_EQ(model.call_vector(package(131), frame{}.integers(60, values)), (text_result{field, downto(2, 0)}))
            << testing::PrintToString(values);
        // The expected count uses the same rule as the field: a row holding 2, -1 and 1 counts as
        // one operation, not three.
        const integer selected = integer(std::ranges::count(values, 1));
        EXPECT_EQ(model.call(package(130), frame{}.integers(44, values)), selected);
    }
    EXPECT_EQ(model.call(package(130), frame{}.integers(44, std::vector<integer>(18, 1))), 18);
    EXPECT_EQ(model.take_reports(), report_list{});
}

TEST(encoding, a_field_of_a_code_outside_the_eight_keeps_its_initial_value) {
    session model{"Talvane"};
    // A width other than 3 is reported but does not stop the encoding, so code 5 with width 4
    // still gives 101.
    const auto field = [&](integer code, integer width) {
        return model.call_vector(package(128), frame{}.integers(60, {code, width}));
    };
    EXPECT_EQ(field(6, 3), (text_result{"110", downto(2, 0)}));
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_EQ(field(5, 4), (text_result{"101", downto(2, 0)}));
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 61}}));
    // These are the first code above the range, the first below it and the lowest integer.
    for (integer code : {8, -1, integer_low}) {
        EXPECT_EQ(field(code, 3), (text_result{"UUU", downto(2, 0)}));
        EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 70}}));
    }
    // Both arguments are wrong here, which also fixes the order of the reports: the width's comes
    // before the code's.
    EXPECT_EQ(field(9, 0), (text_result{"UUU", downto(2, 0)}));
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 61}, {severity::error, 70}}));
}

TEST(encoding, integer_helpers) {
    session model{"Talvane"};
    struct row {
        int number;
        std::vector<integer> arguments;
        integer result;
    };
    // For 123, 32 - 24 leaves 8 bits and 2^7 - 1 is 127. 124 counts the bits of a value, so 7
    // needs 3 and 8 needs 4. 125 adds one to the bits of the magnitude, which gives -4 four bits
    // although two's complement could hold it in three. 126 takes the larger argument and 127 the
    // smaller.
    const row rows[] = {
        {123, {32, 24}, 127},
        {123, {64, 53}, 1023},
        {124, {0}, 0},
        {124, {1}, 1},
        {124, {7}, 3},
        {124, {8}, 4},
        {124, {integer_high}, 31},
        {125, {0}, 1},
        {125, {1}, 2},
        {125, {3}, 3},
        {125, {-3}, 3},
        {125, {-4}, 4},
        {126, {5, 5}, 5},
        {126, {-2, 3}, 3},
        {127, {5, 5}, 5},
        {127, {-2, 3}, -2},
        {129, {}, 2},
    };
    for (const auto& [number, arguments, result] : rows)
        EXPECT_EQ(model.call(package(number), arguments), result) << number << testing::PrintToString(arguments);
    EXPECT_EQ(model.take_reports(), report_list{});
    // A negative value yields 0 and one error per call, so these calls come after the check that
    // the rows reported nothing.
    EXPECT_EQ(model.call(package(124), {-3}), 0);
    EXPECT_EQ(model.call(package(124), {integer_low}), 0);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 50}, {severity::error, 50}}));
}

} // namespace
} // namespace corvel::test::encoding
