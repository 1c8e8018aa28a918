// The shared calculators: shifter depths, the rounding stage, and the adders' and multiplier's latencies.
#include "tests/support/session.hpp"

namespace corvel::test::calculators {
namespace {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

/// A call with integer arguments and its result.
struct row {
    int number;
    std::vector<integer> arguments;
    integer result;
};

void expect_rows(session& model, std::initializer_list<row> rows) {
    for (const auto& [number, arguments, result] : rows)
        EXPECT_EQ(model.call(package(number), arguments), result) << number << testing::PrintToString(arguments);
}

TEST(calculators, shifter_depths_and_conversions) {
    session model{"Talvane"};
    expect_rows(model, {
                           {151, {32, 24}, 1},
                           {151, {32, 23}, 0},
                           {152, {64, 53}, 1},
                           {151, {64, 53}, 0},
                           {139, {32, 9, 0, 1}, 5},
                           {139, {32, 9, 1, 1}, 4},
                           {139, {32, 9, 2, 1}, 4},
                           {139, {32, 9, 6, 1}, 0},
                           {139, {9, 32, 0, 0}, 5},
                           {143, {25, 32}, 3},
                           {143, {1, 1}, 0},
                           {142, {2}, 0},
                           {142, {63}, 3},
                           {147, {32, 3}, 6},
                           {147, {9, 2}, 5},
                           {148, {32, 24, 64, 53}, 2},
                           {148, {64, 53, 32, 24}, 3},
                           {148, {32, 24, 32, 24}, 2},
                           {146, {0, 24, 40, 0}, 6},
                           {136, {1, 0}, 3},
                           {136, {0, 16}, 2},
                           {136, {0, 15}, 1},
                           {135, {1}, 1},
                           {135, {0}, 0},
                       });
    EXPECT_EQ(model.take_reports(), report_list{});

    EXPECT_EQ(model.call(package(147), {32, 4}), 0);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::note, 83}}));

    frame normalizing;
    EXPECT_EQ((model.call_record<std::array<integer, 4>>(package(144), normalizing.integers(44, {32, 1}))),
              (std::array<integer, 4>{3, 1, 1, 2}));

    // The aligning shifter still plans itself when its positions and result differ.
    for (integer result_width : {34, 35}) {
        frame aligning;
        const auto plan = model.call_record<std::array<integer, 60>>(
            package(145), aligning.integers(44, {32, 34, result_width, 2}));
        EXPECT_EQ(plan[0], 33);
        EXPECT_EQ(plan[1], 34);
        EXPECT_EQ(plan[2], result_width);
        EXPECT_EQ(plan[5], plan[9]);
        EXPECT_EQ(plan[6], plan[9]);
        EXPECT_EQ(model.take_reports(), (result_width == 34 ? report_list{} : report_list{{severity::error, 71}}));
    }
}

TEST(calculators, rounding_stage_and_multiplier_kinds) {
    session model{"Talvane"};
    // On the multiplier's path, without slices: a rounding stage of logic that counts for one.
    frame config;
    config.integers(44, {1, 0, 1}).string(56, "ombreth").integers(76, {0, 32, 24});
    const auto record = model.call_record<std::array<byte, 32>>(package(134), config);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(load<integer>(&record[4]), 1);
    EXPECT_EQ(load<integer>(&record[8]), 2);
    EXPECT_EQ(record[16], 1);

    // At the highest level the multiplier's last slice rounds in two formats, if the family has slices.
    struct highest_level {
        const char* family;
        integer arch, width, fraction;
        byte inside;
        integer position, exponent_delay, rounding_stages;
    };
    for (const auto& r : {highest_level{"ombreth", 2, 64, 53, 1, 38, 1, 1},
                          {"ombreth", 1, 32, 24, 1, 31, -1, 1},
                          {"ombreth", 1, 64, 53, 0, 0, 2, 3},
                          {"murnip", 2, 64, 53, 0, 0, 2, 3}}) {
        frame arguments;
        arguments.integers(44, {1, 0, r.arch}).string(56, r.family).integers(76, {3, r.width, r.fraction});
        const auto highest = model.call_record<std::array<byte, 32>>(package(134), arguments);
        EXPECT_EQ((std::tuple{highest[0], load<integer>(&highest[4]), load<integer>(&highest[8]),
                              load<integer>(&highest[12]), highest[16], highest[17], load<integer>(&highest[20])}),
                  (std::tuple{byte{1}, r.rounding_stages, 1, r.exponent_delay, byte{0}, r.inside, r.position}))
            << r.family << ' ' << r.arch << ' ' << r.width;
    }

    const auto kind = [&](std::vector<integer> p_q_r_s) {
        frame arguments;
        return model.call(package(149), arguments.string(44, "ombreth").integers(64, p_q_r_s));
    };
    EXPECT_EQ(kind({0, 100, 90, 200}), 0);
    EXPECT_EQ(kind({1, 30, 17, 48}), 1);
    EXPECT_EQ(kind({1, 58, 17, 49}), 2);
    EXPECT_EQ(kind({1, 59, 17, 49}), 3);
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_EQ(kind({1, 17, 24, 60}), 3);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 63}}));

    // The generator's latency, and a register more unless the sum is narrow.
    const auto latency = [&](std::vector<integer> p_q_r_s, bool split) {
        frame arguments;
        return model.call(package(150), arguments.string(44, "ombreth").integers(64, p_q_r_s).put(80, byte{split}));
    };
    EXPECT_EQ(latency({1, 30, 17, 60}, false), latency({1, 30, 17, 48}, false) + 1);
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_EQ(latency({1, 30, 17, 48}, true), latency({1, 30, 17, 48}, false));
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 53}}));
}

TEST(calculators, adder_and_multiplier_latencies) {
    session model{"Talvane"};
    const auto with_family = [&](int number, std::vector<integer> values, const char* family = "ombreth") {
        frame arguments;
        return model.call(package(number), arguments.string(44, family).integers(64, values));
    };
    // A single-precision adder with slices takes twelve stages on any family that has them.
    EXPECT_EQ(with_family(218, {1, 32, 24}), 12);
    EXPECT_EQ(with_family(217, {1, 32, 24}), 1);
    EXPECT_EQ(with_family(217, {0, 32, 24}), 0);

    // Without slices: alignment, an adder of two stages, normalization, rounding of two, and the output.
    for (auto [width, fraction] : {std::pair{64, 53}, {32, 24}}) {
        const auto aligning = model.call_record<std::array<integer, 60>>(
            package(145), frame{}.integers(44, {fraction, fraction + 2, fraction + 2, 2}));
        const auto normalizing =
            model.call_record<std::array<integer, 4>>(package(144), frame{}.integers(44, {fraction + 3, 2}));
        EXPECT_EQ(with_family(218, {0, width, fraction}), aligning[9] + 2 + 2 + normalizing[0] + 2 + 1);
    }

    // The two-path adder: its far path aligns, its near path normalizes, and the longer decides.
    for (auto [to_float, width, fraction] : {std::tuple{0, 32, 24}, {1, 32, 24}, {0, 64, 53}}) {
        const integer a = to_float ? width : fraction;
        frame plan_arguments;
        plan_arguments.string(44, "ombreth").integers(64, {2, 1, 0, to_float, 0, width, fraction});
        const auto plan = model.call_record<std::array<integer, 30>>(package(228), plan_arguments);
        const auto normalizing =
            model.call_record<std::array<integer, 4>>(package(144), frame{}.integers(44, {a + 1, 2}));
        const auto aligning =
            model.call_record<std::array<integer, 60>>(package(145), frame{}.integers(44, {a, a + 2, a + 2, 2}));
        const integer near = normalizing[0] + 2, far = aligning[9] + 3;
        EXPECT_EQ(plan[0], a);
        EXPECT_EQ((std::array{plan[1], plan[2], plan[3], plan[4]}),
                  (std::array{normalizing[2], normalizing[1], 1, 2}));
        EXPECT_EQ((std::array{plan[5], plan[6], plan[7], plan[8], plan[9]}),
                  (std::array{far, far - 1, near, 2, near}));
        EXPECT_EQ(plan[10], 2 + normalizing[3]);
        EXPECT_EQ((std::array{plan[11], plan[15], plan[17], plan[18]}),
                  (std::array{std::max(near, far), std::max(near, far) + 1, std::max(near, far) + 2,
                              std::max(near, far) + 3}));
    }
    EXPECT_EQ(with_family(217, {1, 64, 53}), 0);

    // The multiplier's type, by architecture, usage and format; and its placement class.
    const auto multiplier = [&](int number, integer arch, integer usage, integer width, integer fraction) {
        return with_family(number, {arch, usage, width, fraction});
    };
    EXPECT_EQ(multiplier(219, 1, 0, 32, 24), 1);
    EXPECT_EQ(multiplier(219, 2, 2, 64, 53), 2);
    EXPECT_EQ(multiplier(219, 1, 2, 64, 53), 3);
    EXPECT_EQ(multiplier(219, 1, 3, 32, 24), 5);
    EXPECT_EQ(multiplier(219, 1, 2, 32, 24), 0);
    EXPECT_EQ(multiplier(223, 1, 2, 64, 53), 3);
    EXPECT_EQ(multiplier(223, 2, 2, 64, 53), 6);
    EXPECT_EQ(multiplier(223, 1, 3, 32, 24), 2);
    EXPECT_EQ(multiplier(223, 1, 0, 32, 24), 1);

    // A family with wide slices has multipliers of its own in double precision; one without has none.
    EXPECT_EQ(with_family(219, {1, 2, 64, 53}, "drazhun"), 4);
    EXPECT_EQ(with_family(219, {2, 2, 64, 53}, "drazhun"), 2);
    EXPECT_EQ(with_family(223, {1, 2, 64, 53}, "drazhun"), 4);
    EXPECT_EQ(with_family(223, {2, 3, 64, 53}, "murnip"), 0);
    EXPECT_EQ(with_family(219, {1, 2, 64, 53}, "murnip"), 0);
    EXPECT_EQ(with_family(218, {1, 32, 24}, "murnip"), with_family(218, {0, 32, 24}));
    EXPECT_EQ(model.take_reports(), report_list{});
    frame logic_multiplier;
    logic_multiplier.integers(44, {32, 24}).string(52, "ombreth").integers(72, {1, 0});
    EXPECT_EQ(model.call(package(224), logic_multiplier), 8);

    const auto fraction_multiplier = [&](integer arch, integer usage, integer width, integer fraction,
                                         const char* family = "ombreth") {
        frame arguments;
        arguments.string(44, family).integers(64, {arch, usage, width, fraction});
        return model.call_record<std::array<integer, 6>>(package(222), arguments);
    };
    EXPECT_EQ(fraction_multiplier(1, 0, 32, 24)[3], 6);
    EXPECT_EQ(fraction_multiplier(2, 2, 64, 53)[3], 8);
    EXPECT_EQ(fraction_multiplier(1, 3, 32, 24)[3], 4);
    EXPECT_EQ(fraction_multiplier(1, 2, 32, 40)[3], 9);
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_EQ(fraction_multiplier(1, 2, 32, 70)[3], 0);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 103}}));
    EXPECT_EQ(fraction_multiplier(1, 1, 32, 40)[3], 0);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 86}}));
    // Built from slices that the family lacks: the latency stays as it started.
    EXPECT_EQ(fraction_multiplier(1, 2, 32, 40, "murnip")[3], 0);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 74}}));

    frame rounding_in_slices;
    rounding_in_slices.string(44, "ombreth").integers(64, {1, 3, 32, 24});
    EXPECT_EQ((model.call_record<std::array<integer, 18>>(package(225), rounding_in_slices)[8]), 3);

    for (auto [fraction, usage, kind] :
         {std::tuple{24, 0, 1}, {24, 1, 6}, {53, 1, 7}, {53, 0, 1}, {24, 2, 6}, {53, 3, 6}}) {
        frame arguments;
        EXPECT_EQ(model.call(package(220), arguments.put(44, fraction).string(48, "ombreth").put(68, usage)), kind)
            << fraction << ' ' << usage;
    }
    frame unknown_usage;
    EXPECT_EQ(model.call(package(220), unknown_usage.put(44, 24).string(48, "ombreth").put(68, 4)), 0);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::error, 62}}));
    EXPECT_EQ(model.call(package(221), {3}), 1);
    EXPECT_EQ(model.call(package(221), {0}), 0);
}

} // namespace
} // namespace corvel::test::calculators
