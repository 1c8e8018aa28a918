// The bit patterns of the special values, and a fixed-point value as text.
#include "tests/support/session.hpp"

namespace corvel::test::special_values {
namespace {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

TEST(special_values, follow_the_standard_encodings_in_every_width) {
    session model{"Talvane"};
    // The two integers fill 60 to 67, so the sign goes at 68. The bounds are checked on each
    // successful call, which lets callers compare the bits alone.
    const auto value = [&](int number, integer width, integer fraction, char sign = '0') {
        frame arguments;
        arguments.integers(60, {width, fraction}).put(68, logic(sign));
        const auto [bits, bounds] = model.call_vector(package(number), arguments);
        EXPECT_EQ(bounds, downto(width - 1, 0));
        return bits;
    };
    // The fraction counts the hidden bit: 24 means 23 stored bits, which with the sign leaves 32 -
    // 24 = 8 for the exponent. The first row fixes the tuple type for the other two.
    for (auto [width, fraction, nan, infinity, one] :
         {std::tuple{32, 24, 0x7FC0'0000ull, 0x7F80'0000ull, 0x3F80'0000ull},
          {64, 53, 0x7FF8'0000'0000'0000ull, 0x7FF0'0000'0000'0000ull, 0x3FF0'0000'0000'0000ull},
          {16, 11, 0x7E00ull, 0x7C00ull, 0x3C00ull}}) {
        EXPECT_EQ(value(238, width, fraction), binary(nan, width));
        EXPECT_EQ(value(239, width, fraction), binary(infinity, width));
        EXPECT_EQ(value(239, width, fraction, '1'), '1' + binary(infinity, width).substr(1));
        EXPECT_EQ(value(240, width, fraction), std::string(width, '0'));
        EXPECT_EQ(value(240, width, fraction, '1'), '1' + std::string(width - 1, '0'));
        EXPECT_EQ(value(241, width, fraction), binary(one, width));
    }
    // Formats at the edges of what each pattern can hold.
    EXPECT_EQ(value(239, 8, 8, 'X'), "X0000000");
    // NaN sets the bits from width - 2 down to fraction - 2. Here that is bit 6 alone, and with a
    // fraction of 2 it is 6 down to 0.
    EXPECT_EQ(value(238, 8, 8), "01000000");
    EXPECT_EQ(value(238, 8, 2), "01111111");
    EXPECT_EQ(value(239, 8, 1, 'U'), "U1111111");
    // One sets its bits from width - 3 down to fraction - 1, here 5 down to 0, so the top exponent
    // bit stays clear.
    EXPECT_EQ(value(241, 8, 1), "00111111");
    EXPECT_EQ(value(240, 1, 70, 'Z'), "Z");
    // A fraction that reaches the sign clears it.
    EXPECT_EQ(value(239, 8, 9, '1'), "00000000");
    // NaN clears from fraction - 3 down, one bit less than infinity, so it takes a fraction of 10
    // rather than 9 to reach bit 7.
    EXPECT_EQ(value(238, 8, 10), "00000000");
    EXPECT_EQ(model.take_reports(), report_list{});

    // The kernel is told of the first element or slice that lies outside.
    const std::tuple<int, std::array<integer, 2>, std::string> refused[] = {
        {238, {0, 0}, "index -1 lies outside -1 downto 0"},
        {238, {8, 1}, "6 downto -1 is not a slice of 7 downto 0"},
        {238, {8, 11}, "8 downto 0 is not a slice of 7 downto 0"},
        {239, {8, 0}, "6 downto -1 is not a slice of 7 downto 0"},
        {239, {8, 10}, "8 downto 0 is not a slice of 7 downto 0"},
        {240, {0, 5}, "index -1 lies outside -1 downto 0"},
        {241, {1, 1}, "index -1 lies outside 0 downto 0"},
        {241, {8, 0}, "5 downto -1 is not a slice of 7 downto 0"},
        {241, {8, 10}, "8 downto 0 is not a slice of 7 downto 0"},
        {241, {-4, 2}, "index -5 lies outside -5 downto 0"},
    };
    // The messages follow from the same slices: infinity with format {8, 0} sets 8 - 2 down to 0 -
    // 1, hence "6 downto -1".
    for (const auto& [number, format, refusal] : refused) {
        try {
            value(number, format[0], format[1]);
            // Reached only if the call did not throw. It records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << number << ' ' << format[0] << ' ' << format[1] << " is accepted";
        } catch (const failed_check& failure) {
            EXPECT_EQ(failure.what(), refusal) << number << ' ' << format[0] << ' ' << format[1];
        }
    }
}

TEST(special_values, a_binary_point_goes_below_its_bit) {
    session model{"Talvane"};
    const auto shown = [&](const char* bits, integer point, array_bounds bounds) {
        frame arguments;
        return model.call_string(package(261), arguments.vector(60, bits, bounds).put(80, point)).value;
    };
    EXPECT_EQ(shown("1011", 2, downto(3, 0)), "10.11");
    EXPECT_EQ(shown("1011", 0, downto(3, 0)), "1011.");
    EXPECT_EQ(shown("1011", -5, downto(3, 0)), "1011.");
    // Six places after the point but only four bits: the two missing places are filled with U.
    EXPECT_EQ(shown("1011", 6, downto(3, 0)), ".UU1011");
    EXPECT_EQ(shown("1011", 4, downto(3, 0)), ".1011");
    // The point is counted by index, not by length. Places 7 down to 2 follow it, and the argument
    // has only 5 down to 2, so 7 and 6 show as U.
    EXPECT_EQ(shown("XZU1", 8, downto(5, 2)), ".UUXZU1");
    EXPECT_EQ(shown("XZU1", 3, downto(5, 2)), "XZU.1");
    // H and - come out as the character with code 0. The explicit length of 5 is needed because a
    // plain literal would end at the first of them.
    EXPECT_EQ(shown("1H0-", 2, downto(3, 0)), std::string("1\0.0\0", 5));
    EXPECT_EQ(shown("", 0, downto(-1, 0)), ".");
    // An argument that counts upward fails a check, although the same bits counting downward are
    // accepted.
    EXPECT_THROW(shown("1011", 2, to(0, 3)), failed_check);
}

} // namespace
} // namespace corvel::test::special_values
