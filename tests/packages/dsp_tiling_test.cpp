#include "tests/packages/names.hpp"

namespace corvel::test::dsp_tiling {

template <std::size_t Count> using words = std::array<integer, Count>;
using pair = words<4>; ///< two widths, then two types

constexpr integer unset = integer_low;
constexpr words<6> limits{25, 18, 43, 48, 48, unset};

TEST(dsp_tiling, parameters_follow_the_family) {
    session model{"Talvane"};
    EXPECT_EQ(model.call_record<words<6>>(mordane(122), frame{}.string(44, "ombreth")), limits);
    EXPECT_EQ(model.call_record<words<6>>(mordane(122), frame{}.string(44, "phoskel")),
              (words<6>{27, 18, 45, 48, 48, unset}));
}

TEST(dsp_tiling, operands_are_swapped_only_to_save_slices) {
    session model{"Talvane"};
    const auto orient = [&](const char* family, pair operands) {
        auto record = model.call_record<words<5>>(
            mordane(100), frame{}.string(44, family).put(64, operands).reference(80, limits));
        record[4] &= 0xFF;
        return record;
    };
    EXPECT_EQ(orient("ombreth", {20, 30, 0, 1}), (words<5>{25, 31, 0, 1, false}));
    EXPECT_EQ(orient("ombreth", {10, 40, 0, 1}), (words<5>{41, 18, 1, 0, true}));
    EXPECT_EQ(orient("ombreth", {40, 40, 2, 0}), (words<5>{25, 40, 2, 0, false}));
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_EQ(orient("murnip", {40, 40, 0, 0}), (words<5>{25, 18, unset, unset, false}));
    EXPECT_EQ(model.take_messages().at(0).substr(36, 6), "murnip");
}

TEST(dsp_tiling, area_tiling_saves_slices_in_three_windows) {
    session model{"Talvane"};
    for (auto [family, input, has_dsp] :
         {std::tuple{"ombreth", 25, true}, {"drazhun", 27, true}, {"murnip", 25, false}}) {
        for (integer a : {1, input, input + 1, input + 17, input + 18, input + 34, input + 35}) {
            for (integer b = 17; b < 81; ++b) {
                SCOPED_TRACE(testing::Message() << family << ' ' << a << " x " << b);
                const words<2> widths{a, b};
                const integer columns = std::max((a - input + 33) / 17, 1), rows = (b + 15) / 17;
                const bool saved = has_dsp && a > input &&
                                   ((a <= input + 17 && 35 < b && b <= input + 17) ||
                                    (a <= input + 34 && 52 < b && b <= input + 34));
                EXPECT_EQ(model.call(mordane(101), frame{}.string(44, family).reference(64, widths)), columns);
                EXPECT_EQ(model.call(mordane(102), frame{}.reference(44, widths)), rows);
                EXPECT_EQ(
                    model.call_record<words<4>>(mordane(96), frame{}.string(44, family).reference(64, widths)),
                    (words<4>{columns, rows - saved, saved, unset}));
            }
        }
    }
}

TEST(dsp_tiling, speed_tiling_leaves_the_excess_to_the_fabric) {
    const struct {
        pair operands;
        words<2> grid;
        integer parts;
        words<4> covered;
        words<8> one_part = {};
        words<14> two_parts = {};
    } cases[] = {
        {{20, 10, 1, 1}, {1, 1}, 0, {20, 1, 10, 1}},
        {{25, 10, 1, 0}, {1, 1}, 1, {24, 1, 10, 0}, {1, 10, 1, 0, 11, 1, 1, 0}},
        {{20, 18, 0, 1}, {1, 1}, 1, {20, 0, 17, 1}, {20, 1, 0, 1, 21, 1, 0, 1}},
        {{34, 18, 0, 0}, {1, 1}, 1, {25, 0, 18, 0}, {9, 18, 1, 0, 27, 9, 9, 0}},
        {{34, 10, 1, 1}, {1, 2}, 0, {34, 1, 24, 1}},
        {{40, 30, 0, 0}, {1, 2}, 2, {35, 0, 25, 0}, {}, {35, 5, 0, 1, 40, 5, 30, 1, 0, 35, 5, 5, 5, 5}},
        {{41, 30, 0, 1}, {1, 2}, 2, {35, 0, 24, 1}, {}, {35, 6, 0, 1, 41, 6, 30, 1, 1, 36, 6, 6, 6, 6}},
        {{41, 17, 1, 1}, {2, 1}, 0, {41, 1, 17, 1}},
        {{42, 34, 0, 0}, {2, 1}, 1, {42, 0, 18, 0}, {42, 16, 0, 1, 58, 16, 0, 16}},
        {{42, 34, 0, 1}, {2, 2}, 0, {42, 0, 34, 1}},
        {{50, 38, 1, 0}, {2, 2}, 2, {41, 1, 35, 0}, {}, {41, 3, 1, 1, 44, 9, 38, 1, 0, 47, 9, 3, 9, 3}},
    };
    session model{"Talvane"};
    for (const auto& [operands, grid, parts, covered, one_part, two_parts] : cases) {
        SCOPED_TRACE(testing::PrintToString(operands));
        frame by_family, by_grid, by_cover;
        by_family.string(44, "ombreth").reference(64, operands);
        EXPECT_EQ((words<2>{model.call(mordane(103), by_family), model.call(mordane(104), by_family)}), grid);

        by_grid.string(44, "ombreth").put(64, grid).reference(72, operands);
        EXPECT_EQ(model.call(mordane(105), by_grid.reference(76, limits)), parts);
        EXPECT_EQ(model.call_record<words<4>>(mordane(106), by_grid.put(76, parts).reference(80, limits)), covered);

        by_cover.reference(44, operands).reference(48, covered).put(52, parts).reference(56, limits);
        EXPECT_EQ(model.call_record<words<8>>(mordane(107), by_cover), one_part);
        EXPECT_EQ(model.call_record<words<14>>(mordane(108), by_cover), two_parts);
    }
}

TEST(dsp_tiling, speed_tiling_takes_what_the_size_classes_never_give) {
    session model{"Talvane"};
    frame bad_grid;
    bad_grid.string(44, "ombreth").integers(64, {3, 1}).reference(72, pair{}).reference(76, limits);
    EXPECT_EQ(model.call(mordane(105), bad_grid), 99);
    EXPECT_EQ(model.call_record<words<4>>(mordane(106), bad_grid.reference(80, limits)),
              (words<4>{unset, unset, unset, unset}));
    EXPECT_EQ(model.take_reports(), (report_list{{severity::failure, 28}}));

    const auto two_parts = [&](pair operands) {
        return model.call_record<words<14>>(
            mordane(108), frame{}.reference(44, operands).reference(48, words<4>{35, 0, 25, 1}).put(52, 2));
    };
    EXPECT_EQ(two_parts({30, 37, 0, 0}), (words<14>{25, 2, 0, 1, 27, 5, 37, 1, 1, 42, 5, 2, 5, 2}));
    EXPECT_EQ(two_parts({30, 30, 0, 0}), words<14>{});
}

} // namespace corvel::test::dsp_tiling
