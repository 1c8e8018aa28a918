// The small package whose functions the exponential core calls as it runs.
#include "tests/support/session.hpp"

namespace corvel::test::vector_helpers {
namespace {

std::string helper(int number) { return "fendral_v7_0_p_734c196d_sub_" + std::to_string(number); }

TEST(vector_helpers, align_left_fills_or_cuts_on_the_right) {
    session model{"Talvane"};
    struct row {
        const char* bits;
        array_bounds bounds;
        integer width;
        text_result aligned;
    };
    // Ends in H and L to show that symbols are copied as they are, not turned into 1 and 0. It
    // must outlive the rows, which keep only a pointer to its characters.
    const std::string fraction = "1011001110001111000011HL";
    const row rows[] = {
        {fraction.c_str(), downto(23, 0), 34, {fraction + "0000000000", downto(33, 0)}},
        {"10X1", downto(3, 0), 4, {"10X1", downto(3, 0)}},
        {"10X1", downto(3, 0), 2, {"10", downto(1, 0)}},
        {"10X1", downto(3, 0), 0, {"", downto(-1, 0)}},
        {"10X1", downto(3, 0), -2, {"", downto(-3, 0)}},
        {"", downto(-1, 0), 3, {"000", downto(2, 0)}},
        // A wider field takes any argument; a narrower one only a slice that it can name.
        {"1Z", to(5, 6), 3, {"1Z0", downto(2, 0)}},
    };
    // Comparing the whole result checks the bounds too. They are width - 1 downto 0 even when
    // nothing is left: a width of -2 gives an empty vector with bounds -3 downto 0.
    for (const auto& [bits, bounds, width, aligned] : rows) {
        frame arguments;
        arguments.vector(60, bits, bounds).put(80, width);
        EXPECT_EQ(model.call_vector(helper(276), arguments), aligned) << bits << " to " << width;
    }
    // The width of 2 is below the length of 3, so the argument must be cut, and a downward slice
    // cannot be taken from a vector that counts upward.
    frame upward;
    EXPECT_THROW(model.call_vector(helper(276), upward.vector(60, "1Z0", to(0, 2)).put(80, 2)), failed_check);
    // Counting downward is not enough: 9 downto 7 fails where the cuts from 3 downto 0 above
    // succeed.
    frame elsewhere;
    EXPECT_THROW(model.call_vector(helper(276), elsewhere.vector(60, "1Z0", downto(9, 7)).put(80, 2)),
                 failed_check);
}

TEST(vector_helpers, reverse_if_reindexes_and_may_reverse) {
    session model{"Talvane"};
    const auto reversed = [&](const char* bits, array_bounds bounds, bool reverse) {
        frame arguments;
        return model.call_vector(helper(277), arguments.vector(60, bits, bounds).put(80, byte{reverse}));
    };
    EXPECT_EQ(reversed("1100", downto(3, 0), true), (text_result{"0011", downto(3, 0)}));
    // Without reversal the argument's own indices do not matter: 4 to 7 is renumbered to 3 downto
    // 0 with the symbols in the same order.
    EXPECT_EQ(reversed("1HX0", to(4, 7), false), (text_result{"1HX0", downto(3, 0)}));
    EXPECT_EQ(reversed("", downto(-1, 0), true), (text_result{"", downto(-1, 0)}));
    // Reversal goes by index: an argument that counts upward is stored in the order of the result already.
    EXPECT_EQ(reversed("1HX0", to(0, 3), true), (text_result{"1HX0", downto(3, 0)}));
    // Reversal needs indices 0 to 3 in the argument, and 7 downto 4 has none of them.
    EXPECT_THROW(reversed("1HX0", downto(7, 4), true), failed_check);
}

TEST(vector_helpers, nor_follows_the_logic_tables) {
    session model{"Talvane"};
    // A single 1 or H decides the result as 0 whatever else is present. Failing that, U outweighs
    // X, and L counts as 0. An empty vector gives 1, since nothing in it is set.
    const std::pair<const char*, char> rows[] = {{"", '1'},     {"0L00", '1'}, {"0X01", '0'},
                                                 {"0X00", 'X'}, {"0XU0", 'U'}, {"ZWH-", '0'}};
    for (const auto& [bits, expected] : rows) {
        frame arguments;
        EXPECT_EQ(model.call<logic>(helper(278), arguments.vector(44, bits)), logic(expected)) << bits;
    }
}

TEST(vector_helpers, selectors_return_the_chosen_argument) {
    session model{"Talvane"};
    // The integers lie at 44 and 48, so the flag that chooses between them goes at 52.
    EXPECT_EQ(model.call(helper(279), frame{}.integers(44, {7, -3}).put(52, byte{1})), 7);
    EXPECT_EQ(model.call(helper(279), frame{}.integers(44, {7, -3}).put(52, byte{0})), -3);
    const auto chosen = [&](bool first) {
        frame arguments;
        // The two arguments differ in length and in bounds, so the result shows that the bounds
        // come along with the chosen text. Each takes 20 bytes, which puts the flag at 100.
        arguments.array(60, std::vector<char>{'f', 'i', 'r', 's', 't'}, to(5, 9)).string(80, "second");
        return model.call_string(helper(280), arguments.put(100, byte{first}));
    };
    EXPECT_EQ(chosen(true), (text_result{"first", to(5, 9)}));
    EXPECT_EQ(chosen(false), (text_result{"second", to(1, 6)}));
}

} // namespace
} // namespace corvel::test::vector_helpers
