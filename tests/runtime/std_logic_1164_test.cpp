#include "tests/support/session.hpp"

namespace corvel::test {
namespace {

std::string ieee_1164(int number) { return "ieee_p_9a7ef1cb_sub_" + std::to_string(number); }

/// The operators from first principles: a dominant value wins, then 'U', then any other metavalue.
char by_rule(char l, char r, char dominant, bool (*truth)(bool, bool)) {
    const auto level = [](char c) { return c == 'L' ? '0' : c == 'H' ? '1' : c; };
    l = level(l), r = level(r);
    if (l == dominant || r == dominant) return dominant;
    if (l == 'U' || r == 'U') return 'U';
    return (l | 1) == '1' && (r | 1) == '1' ? char('0' + truth(l == '1', r == '1')) : 'X';
}

TEST(std_logic_1164, scalar_operators_follow_the_standard_for_all_values) {
    session model{"Talvane"};
    for (char l : std::string_view{logic::symbols}) {
        for (char r : std::string_view{logic::symbols}) {
            const auto result = [&](int n) {
                return model.call<logic>(ieee_1164(n), frame{}.put(44, logic(l)).put(45, logic(r))).symbol();
            };
            SCOPED_TRACE((std::string{l, r}));
            EXPECT_EQ(result(1), by_rule(l, r, '0', [](bool a, bool b) { return a && b; }));
            EXPECT_EQ(result(2), by_rule(l, r, '1', [](bool a, bool b) { return a || b; }));
            EXPECT_EQ(result(3), by_rule(l, r, 0, [](bool a, bool b) { return a != b; }));
            EXPECT_EQ(result(4), by_rule(l, r, 0, [](bool a, bool b) { return a == b; }));
            EXPECT_EQ(result(5), by_rule(l, l, 0, [](bool a, bool) { return !a; }));
            EXPECT_EQ(result(14), l == 'U' ? 'X' : by_rule(l, l, 0, [](bool a, bool) { return a; }));
        }
    }
    EXPECT_EQ(model.call<logic>(ieee_1164(15), {1}).symbol(), '1');
    EXPECT_THROW(model.call(ieee_1164(5), {9}), failed_check);
}

TEST(std_logic_1164, both_models_resolve_drivers) {
    for (const char* name : {"Talvane", "Rostemar"}) {
        session model{name};
        for (auto [drivers, expected] : {std::pair{"", 'Z'},
                                         {"-", '-'},
                                         {"--", 'X'},
                                         {"01", 'X'},
                                         {"LH", 'W'},
                                         {"ZH0", '0'},
                                         {"1U", 'U'},
                                         {"ZL", 'L'}})
            EXPECT_EQ(model.call<logic>(ieee_1164(0), frame{}.vector(44, drivers)).symbol(), expected) << drivers;
    }
}

TEST(std_logic_1164, vectors_pair_by_position_and_report_unequal_lengths) {
    session model{"Talvane"};
    for (auto [number, expected, message] : {std::tuple{6, "0001", 65}, {7, "0111", 64}, {8, "0110", 65}}) {
        EXPECT_EQ(model.call_vector(ieee_1164(number), frame{}.vector(60, "001H").vector(80, "L101", to(0, 3))),
                  (text_result{expected, to(1, 4)}));
        EXPECT_EQ(model.call_vector(ieee_1164(number), frame{}.vector(60, "").vector(80, "")),
                  (text_result{"", {1, 0, 0, 1}}));
        EXPECT_EQ(model.take_reports(), report_list{});
        EXPECT_EQ(model.call_vector(ieee_1164(number), frame{}.vector(60, "011").vector(80, "0110")),
                  (text_result{"UUU", to(1, 3)}));
        EXPECT_EQ(model.take_reports(), (report_list{{severity::failure, message}}));
    }
}

TEST(std_logic_1164, conversions_give_their_own_bounds) {
    session model{"Talvane"};
    for (int number : {9, 10})
        EXPECT_EQ(model.call_vector(ieee_1164(number), frame{}.vector(60, "U0HZ")),
                  (text_result{"U10X", to(1, 4)}));
    EXPECT_EQ(model.call_array<byte>(ieee_1164(11), frame{}.vector(60, "ZHL", to(4, 6)).put(80, byte{1})),
              (array_result<std::vector<byte>>{{1, 1, 0}, downto(2, 0)}));
    EXPECT_EQ(model.call_vector(ieee_1164(12), frame{}.array<byte>(60, {1, 0}, to(0, 1))),
              (text_result{"10", downto(1, 0)}));
    EXPECT_EQ(model.call_vector(ieee_1164(13), frame{}.vector(60, "W-1", to(1, 3))),
              (text_result{"W-1", downto(2, 0)}));
    EXPECT_EQ(model.call_vector(ieee_1164(13), frame{}.vector(60, "", to(1, 0))),
              (text_result{"", {-1, 0, 0, -1}}));
}

} // namespace
} // namespace corvel::test
