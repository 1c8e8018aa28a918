#include "tests/packages/names.hpp"

namespace corvel::test::coefficients {

TEST(coefficients, counts_and_tests) {
    // Pairs are for a signed and an unsigned coefficient.
    const struct {
        std::string bits;
        integer needed[2], redundant[2], power_of_two[2], trailing_zeros, output_shift;
    } cases[] = {
        {"0001", {1, 1}, {2, 3}, {0, 1}, 0, 0},  {"0010", {2, 2}, {1, 2}, {0, 1}, 1, 1},
        {"0111", {1, 3}, {0, 1}, {0, 0}, 0, 0},  {"0101", {3, 3}, {0, 1}, {0, 0}, 0, 0},
        {"0110", {2, 3}, {0, 1}, {0, 0}, 1, 1},  {"1011", {4, 4}, {0, 0}, {0, 0}, 0, 0},
        {"1101", {3, 4}, {0, 0}, {0, 0}, 0, 0},  {"1000", {4, 4}, {0, 0}, {0, 1}, 3, 3},
        {"1110", {2, 4}, {0, 0}, {0, 0}, 1, 0},  {"0000", {1, 1}, {3, 4}, {1, 0}, 0, 4},
        {"11X10", {3, 5}, {1, 0}, {0, 0}, 1, 1}, {"X01X0", {2, 4}, {1, 2}, {0, 0}, 1, 2},
        {"0", {1, 1}, {0, 1}, {1, 0}, 0, 0},     {"", {1, 1}, {0, 0}, {0, 0}, 0, 0},
    };
    session model{"Talvane"};
    for (const auto& each : cases) {
        for (bool descending : {false, true}) {
            SCOPED_TRACE(each.bits + (descending ? " descending" : ""));
            const auto call = [&](int number, const std::vector<integer>& rest) {
                frame arguments;
                if (!descending) arguments.string(44, each.bits);
                else
                    arguments.array<char>(44, {each.bits.rbegin(), each.bits.rend()},
                                          downto(integer(each.bits.size()), 1));
                return model.call(mordane(number), arguments.integers(64, rest));
            };
            for (integer type : {0, 1}) {
                EXPECT_EQ(call(115, {type}), each.needed[type]);
                EXPECT_EQ(call(121, {77, type, false}), each.needed[type]);
                EXPECT_EQ(call(111, {type, 2}), each.redundant[type]);
                EXPECT_EQ(call(113, {type, 2}), each.power_of_two[type]);
            }
            EXPECT_EQ(call(116, {1}), each.trailing_zeros);
            EXPECT_EQ(call(110, {0, 2}), each.output_shift);
            EXPECT_EQ(call(121, {77, 0, true}), 77);
            // Nothing is counted for another kind of multiplier.
            EXPECT_EQ(call(116, {0}) | call(110, {0, 1}) | call(111, {1, 1}), 0);
            EXPECT_EQ(call(113, {1, 1}), each.bits.size() == 1);
        }
    }
}

TEST(coefficients, a_zero_is_warned_of) {
    session model{"Talvane"};
    const auto is_zero = [&](const char* bits, integer width) {
        return model.call(mordane(112), frame{}.string(44, bits).put(64, width));
    };
    EXPECT_FALSE(is_zero("0001", 4));
    EXPECT_FALSE(is_zero("01", 9));
    EXPECT_FALSE(is_zero("00", 0));
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_TRUE(is_zero("0X001", 4));
    EXPECT_EQ(model.take_reports(), (report_list{{severity::warning, 59}}));
    EXPECT_THROW(is_zero("00", 3), failed_check);
}

TEST(coefficients, resizing_keeps_the_low_end) {
    session model{"Talvane"};
    const auto resize = [&](const char* bits, integer type, integer width) {
        return model.call_string(mordane(114), frame{}.string(60, bits).integers(80, {99, type, width}));
    };
    EXPECT_EQ(resize("1011", 0, 6), (text_result{"111011", to(1, 6)}));
    EXPECT_EQ(resize("1011", 2, 6), (text_result{"001011", to(1, 6)}));
    EXPECT_EQ(resize("110010", 0, 4), (text_result{"0010", to(1, 4)}));
    EXPECT_EQ(resize("", 1, 2), (text_result{"00", to(1, 2)}));
    EXPECT_EQ(resize("1", 0, -3), (text_result{"", {1, -3, 0, 1}}));
    EXPECT_THROW(resize("", 0, 2), failed_check);
}

} // namespace corvel::test::coefficients
