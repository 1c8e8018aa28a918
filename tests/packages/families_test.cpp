#include "packages/building_blocks/families.hpp"
#include "tests/packages/names.hpp"

namespace corvel::test::families {

using building_blocks::family_constants;

std::string entry(int index) {
    const auto name = family_constants{}.family_table.at(index);
    return {name.begin(), name.end()};
}

bool descends(int index, int ancestor) {
    static const std::map<int, std::set<int>> children{{0, {1, 5, 13, 21}},
                                                       {1, {2, 3, 4, 25, 29, 30, 31, 32}},
                                                       {5, {6, 7, 8, 9, 10, 11, 12, 33, 37, 38, 39, 40}},
                                                       {13, {14, 15, 16, 17, 18, 19, 20, 41, 45}},
                                                       {21, {22, 23, 24}},
                                                       {2, {26}},
                                                       {3, {27}},
                                                       {4, {28}},
                                                       {6, {34}},
                                                       {7, {35}},
                                                       {8, {36}},
                                                       {14, {42}},
                                                       {15, {43}},
                                                       {16, {44}},
                                                       {18, {46}},
                                                       {19, {47}},
                                                       {20, {48}}};
    return index == ancestor ||
           (children.contains(ancestor) &&
            std::ranges::any_of(children.at(ancestor), [&](int child) { return descends(index, child); }));
}

TEST(families, every_entry_derives_from_just_itself_and_its_ancestors) {
    session model{"Talvane"};
    for (int a = 0; a < 49; ++a)
        for (int b = 0; b < 49; ++b)
            EXPECT_EQ(model.call(utils(28), frame{}.string(44, entry(a)).string(64, entry(b))), descends(a, b))
                << a << " from " << b;
}

TEST(families, case_is_ignored_only_on_the_retry) {
    for (const char* design : both_models) {
        either_model model{design};
        const auto derives = [&](const std::string& a, const std::string& b, bool retry) {
            return model.call(model.copy_of(29), frame{}.string(44, a).string(64, b).put(84, retry));
        };
        EXPECT_TRUE(derives("yvek_fen  ", "yvek", false));
        EXPECT_FALSE(derives("YVEK_fen", "yvek", false));
        EXPECT_TRUE(derives("YVEK_fen", "Yvek", true));
        EXPECT_TRUE(model.call(model.copy_of(28), frame{}.string(44, "YVEK_fen").string(64, "Yvek")));
        EXPECT_FALSE(derives("stranger", "stranger", true));
        EXPECT_FALSE(derives("", "any_family", true));
        EXPECT_THROW(derives("yvek", std::string(21, ' '), true), failed_check);
    }
}

TEST(families, properties_follow_from_the_ancestry) {
    const struct {
        const char* family;
        std::string root;
        integer dsp_class;
        bool in_the_six_lines;
    } cases[] = {
        {"ombreth_fen_end", "ombreth", 1, true}, {"TESHMOR", "teshmor", 1, true},
        {"wyldra_garth_end", "wyldra", 1, true}, {"yvek_wold", "yvek", 1, true},
        {"Drazhun", "drazhun", 2, true},         {"phoskel", "phoskel", 2, true},
        {"murnip", "murnip", 0, true},           {"any_family", "unclassified_family", 0, false},
        {"", "unclassified_family", 0, false},
    };
    for (const char* design : both_models) {
        either_model model{design};
        for (const auto& [family, root, dsp_class, in_lines] : cases) {
            SCOPED_TRACE(family);
            const auto ask = [&](const std::string& name) { return model.call(name, frame{}.string(44, family)); };
            EXPECT_EQ(model.call_string(model.copy_of(30), frame{}.string(60, family)),
                      (text_result{root, to(1, integer(root.size()))}));
            for (auto [number, expected] : {std::pair<int, integer>{31, dsp_class == 1},
                                            {32, dsp_class == 2},
                                            {33, in_lines},
                                            {34, dsp_class},
                                            {35, dsp_class == 2}})
                EXPECT_EQ(ask(model.copy_of(number)), expected) << number;
            if (model.second) continue;

            const integer input = dsp_class == 2 ? 27 : 25;
            for (auto [number, expected] : {std::pair<int, integer>{36, in_lines},
                                            {37, 2 * in_lines},
                                            {38, 0},
                                            {39, 2 * in_lines},
                                            {40, input},
                                            {41, input}})
                EXPECT_EQ(ask(utils(number)), expected) << number;
        }
        EXPECT_EQ(model.take_reports(), report_list{});
    }
}

TEST(families, only_six_exact_names_have_a_code) {
    session model{"Talvane"};
    const auto code = [&](const char* family) { return model.call(utils(42), frame{}.string(44, family)); };
    for (integer expected = 0;
         const char* family : {"ombreth", "teshmor", "wyldra", "yvek", "drazhun", "phoskel"}) {
        EXPECT_EQ(code(family), expected);
        EXPECT_EQ(model.call(utils(43), {expected++}), 6);
    }
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_EQ(code("YVEK"), 0);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::note, 27}}));
    EXPECT_THROW(code("teshmor_fen_end"), failed_check);
    EXPECT_THROW(model.call(utils(42), frame{}.string(44, "yvek").put(48, to(2, 5))), failed_check);
}

} // namespace corvel::test::families
