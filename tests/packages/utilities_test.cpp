#include "tests/packages/names.hpp"

namespace corvel::test::utilities {

TEST(utilities, text_becomes_a_right_justified_vector) {
    const std::pair failure{severity::failure, 67}, note{severity::note, 64}, warning{severity::warning, 92};
    const struct {
        const char* text;
        integer width;
        logic pad;
        const char* expected;
        report_list reports = {};
    } cases[] = {
        {"101", 5, '0', "00101"},
        {"1x0uXU", 6, 'Z', "1X0UXU"},
        {"", 4, '1', "1111"},
        {"?!110", 3, '0', "110", {note}},
        {"01aZ1", 4, 'H', "1HH1", {note, warning, warning}},
        {"", 0, '0', "", {failure}},
        {"1", integer_low, '0', "", {failure, note}},
    };
    for (const char* design : both_models) {
        either_model model{design};
        for (const auto& [text, width, pad, expected, reports] : cases) {
            EXPECT_EQ(model.call_vector(model.copy_of(22), frame{}.string(60, text).put(80, width).put(84, pad)),
                      (text_result{expected, to(1, width)}));
            EXPECT_EQ(model.take_reports(), reports) << text;
        }
        EXPECT_EQ(
            model.call_vector(model.copy_of(23), frame{}.array<char>(60, {'1', 'q'}, downto(7, 6)).put(80, 3)),
            (text_result{"010", to(1, 3)}));
        EXPECT_EQ(model.take_messages().at(0).back(), 'q');
    }
}

TEST(utilities, a_vector_becomes_text_from_its_left) {
    session model{"Talvane"};
    EXPECT_EQ(model.call_string(utils(24), frame{}.vector(60, "1LU0XZWH-")),
              (text_result{{"1\0U0XZ\0\0\0", 9}, to(1, 9)}));
    EXPECT_EQ(model.call_string(utils(24), frame{}.vector(60, "")), (text_result{"", {1, 0, 0, 1}}));
}

TEST(utilities, lower_casing_keeps_each_character_at_its_index) {
    for (const char* design : both_models) {
        either_model model{design};
        EXPECT_EQ(model.call_string(model.copy_of(27), frame{}.string(60, "@Ab-Z[9\xC4").put(64, to(3, 10))),
                  (text_result{"@ab-z[9\xC4", to(3, 10)}));
        EXPECT_EQ(model.call_string(model.copy_of(27), frame{}.string(60, "ABc").put(64, downto(5, 3))),
                  (text_result{"cba", to(3, 5)}));
    }
}

TEST(utilities, integer_helpers) {
    session model{"Talvane"};
    EXPECT_EQ(model.call(utils(25), {3, -4}), -4);
    EXPECT_EQ(model.call(utils(25), {3, 4}), 3);
    for (auto [a, b, quotient] :
         {std::array{7, 2, 4}, {8, 2, 4}, {0, 5, 0}, {-5, 2, -1}, {integer_low, -1, integer_low}})
        EXPECT_EQ(model.call(utils(26), {a, b}), quotient) << a << " / " << b;
    for (auto [width, rounded] : {std::pair{1, 8}, {8, 8}, {9, 16}, {0, 0}, {-14, 0}, {-15, -8}})
        EXPECT_EQ(model.call("pimsel_v2_0_p_4f3a5aaa_sub_44", {width}), rounded) << width;
    EXPECT_THROW(model.call(utils(26), {1, 0}), failed_check);
}

} // namespace corvel::test::utilities
