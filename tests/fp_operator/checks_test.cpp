#include "tests/fp_operator/settings.hpp"
#include "tests/support/session.hpp"

#include <numeric>

namespace corvel::test::checks {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

report_list notes(const std::vector<int>& lengths) {
    report_list list;
    for (int length : lengths) list.emplace_back(severity::note, length);
    return list;
}

struct format_case {
    integer width, fraction_width;
    std::vector<int> lengths;
};

TEST(format_checks, floating_point) {
    session model{"Talvane"};
    const auto check = [&](integer width, integer fraction_width) {
        return model.call<bool>(package(235), frame{}.integers(48, {width, fraction_width}).string(56, "a"));
    };
    const format_case cases[] = {{32, 24, {}},   {9, 5, {}},      {8, 4, {}},           {80, 64, {}},
                                 {10, 6, {285}}, {81, 64, {153}}, {69, 65, {285, 141}}, {6, 3, {285, 151, 139}}};
    for (const auto& [width, fraction_width, lengths] : cases) {
        EXPECT_EQ(check(width, fraction_width), lengths.empty());
        EXPECT_EQ(model.take_reports(), notes(lengths)) << width << ", " << fraction_width;
    }

    // A negative fraction cannot be counted: once for the rule, and once more for its message.
    EXPECT_FALSE(check(-3, -3));
    report_list expected = notes({285, 151, 140});
    expected.insert(expected.begin(), 2, {severity::error, 50});
    EXPECT_EQ(model.take_reports(), expected);
}

TEST(format_checks, fixed_point) {
    session model{"Talvane"};
    const format_case cases[] = {{4, 0, {}},           {64, 63, {}},       {4, -1, {125}}, {64, 64, {140}},
                                 {64, 65, {126, 141}}, {2, 3, {141, 112}}, {3, 0, {112}},  {65, 0, {114}}};
    for (const auto& [width, fraction_width, lengths] : cases) {
        frame arguments;
        arguments.integers(44, {width, fraction_width}).string(52, "result");
        EXPECT_EQ(model.call<bool>(package(236), arguments), lengths.empty());
        EXPECT_EQ(model.take_reports(), notes(lengths)) << width << ", " << fraction_width;
    }
}

TEST(format_checks, exponent_range) {
    session model{"Talvane"};
    for (auto [width, fraction_width, widest, length] : {std::array{32, 24, 125, 401}, {64, 53, 1021, 403}}) {
        for (integer fixed_width : {widest, widest + 1}) {
            const bool fits = fixed_width == widest;
            frame arguments;
            arguments.integers(44, {width, fraction_width, fixed_width, 0}).string(60, "a").string(80, "result");
            EXPECT_EQ(model.call<bool>(package(233), arguments), fits);
            EXPECT_EQ(model.call<bool>(package(234), arguments), fits);
            EXPECT_EQ(model.take_reports(), fits ? notes({}) : notes({length}));
        }
    }
}

// clang-format off
/// The integer parameters of the generic checker, in order.
enum generic {
    add, subtract, multiply, divide, square_root, compare, to_float, to_fixed, reformat, reciprocal, reciprocal_root,
    absolute, logarithm, exponential, multiply_add, multiply_subtract, accumulate, accumulate_negated,
    a_width, a_fraction, b_width, b_fraction, c_width, c_fraction, result_width, result_fraction,
    compare_select, latency, arch_choice, dsp_usage, rate_factor, extra_1, extra_2, extra_3,
    status_1, status_2, status_3, status_4, status_5, status_6, option_1, option_2, interface_mode,
    a_sideband, a_marker, has_b, b_sideband, b_marker, has_c, c_sideband, c_marker,
    has_operation, operation_sideband, operation_marker, result_sideband, result_marker, marker_source,
    a_data, a_side_width, b_data, b_side_width, c_data, c_side_width, operation_data, operation_side_width,
    result_data, result_side_width, generic_count
};
// clang-format on

using changes = settings<generic>;
using record = std::array<integer, 66>;

/// Starts from sound single-precision settings that lack only an operation.
record check_generics(session& model, const changes& list) {
    std::vector<integer> values(generic_count);
    for (generic width : {a_width, b_width, c_width, result_width, a_data, b_data, c_data, result_data})
        values[width] = 32;
    for (generic fraction : {a_fraction, b_fraction, c_fraction, result_fraction}) values[fraction] = 24;
    for (auto [which, value] :
         changes{arch_choice, rate_factor, {latency, 1000}, {interface_mode, 3}, {operation_data, 8}} + list)
        values[which] = value;
    return model.call_record<record>(package(237), frame{}.string(44, "any").integers(64, values));
}

struct rule_case {
    changes list;
    std::vector<int> lengths;
};

/// Any note must be followed by the closing failure.
void expect_notes(const std::vector<rule_case>& cases) {
    session model{"Talvane"};
    for (int row = 0; const auto& [list, lengths] : cases) {
        SCOPED_TRACE(row++);
        check_generics(model, list);
        report_list expected = notes(lengths);
        if (!lengths.empty()) expected.emplace_back(severity::failure, 65);
        EXPECT_EQ(model.take_reports(), expected);
    }
}

const changes all_channels{multiply_add, multiply_subtract, has_b, has_c, has_operation};
const changes double_precision{{a_width, 64},      {a_fraction, 53},      {a_data, 64},
                               {result_width, 64}, {result_fraction, 53}, {result_data, 64}};
const changes comparison{compare, has_b, result_width, {result_data, 8}};

// clang-format off
TEST(generic_checks, every_operation_has_a_configuration_that_passes) {
    std::vector<rule_case> cases{
        {{add, subtract, has_b, has_operation}, {}},
        {all_channels, {}},
        {{accumulate, accumulate_negated, has_operation}, {}},
        {comparison, {}},
        {comparison + changes{{compare_select, 7}, {result_width, 4}}, {}},
        {comparison + changes{{compare_select, 8}, has_operation}, {}},
        {{to_float, {a_fraction, 0}}, {}},
        {{to_fixed, {result_fraction, 0}}, {}},
        {{reformat, {result_fraction, 20}}, {}},
    };
    for (generic op : {add, subtract, multiply, divide}) cases.push_back({{op, has_b}, {}});
    for (generic op : {multiply_add, multiply_subtract}) cases.push_back({{op, has_b, has_c}, {}});
    for (generic op : {square_root, reciprocal, reciprocal_root, absolute, logarithm, exponential, accumulate,
                       accumulate_negated})
        cases.push_back({{op, {b_width, 0}}, {}});
    expect_notes(cases);
}

TEST(generic_checks, operations_and_designs) {
    std::vector<rule_case> cases{
        {{}, {82}},
        {{add, multiply, has_b}, {107}},
        {{add, subtract, multiply, has_b, has_operation}, {107}},
        {{add, subtract, has_b, has_operation, {arch_choice, 3}, {a_fraction, 0}}, {92, 107}},
        {{exponential, {arch_choice, 2}}, {209}},
        {{accumulate, {arch_choice, 2}, {a_fraction, 0}}, {}},
        {{add, has_b, {arch_choice, 2}, {a_width, 25}}, {}},
        {{subtract, has_b, {arch_choice, 2}, {a_fraction, 23}}, {180}},
        {{multiply, has_b, {arch_choice, 2}}, {168}},
        {double_precision + changes{multiply, has_b, {arch_choice, 2}}, {}},
    };
    for (int op = add; int length : {43, 48, 48, 46, 44, 47, 50, 50, 50, 45, 50, 48, 49, 51, 43, 43, 53, 53})
        cases.push_back({{{generic(op++), 2}}, {43 + length, 82}});
    expect_notes(cases);
}

TEST(generic_checks, formats) {
    expect_notes({
        {{to_float, {a_width, 128}, {a_data, 128}, {result_fraction, 28}}, {110, 401, 300}},
        {{to_fixed, {a_fraction, 28}, {result_fraction, 32}}, {285, 140, 401}},
        {{reformat, {a_fraction, 28}, {result_fraction, 28}}, {285, 300}},
        {{logarithm, {result_fraction, 23}}, {187}},
        {{add, has_b, {b_fraction, 23}}, {280}},
        {{add, has_b, {result_width, 31}}, {280}},
        {comparison + changes{{compare_select, 7}}, {88}},
        {comparison + changes{{compare_select, 9}, {result_width, 4}}, {88, 114}},
        {comparison + changes{{compare_select, -1}}, {115}},
    });
}

TEST(generic_checks, timing) {
    expect_notes({
        {{exponential, {dsp_usage, 3}, {latency, 1'000'000'000}}, {}},
        {{exponential, {dsp_usage, 4}, {latency, 1001}, {rate_factor, 2}}, {114, 128, 129}},
        {{exponential, {dsp_usage, -1}, {latency, 999'999'999}}, {115, 128}},
        {{exponential, {interface_mode, 1}, {latency, 1}, option_1, option_2}, {}},
        {{exponential, {interface_mode, 1}, {latency, 0}, option_1, option_2}, {114, 84, 85}},
        {{exponential, {interface_mode, 2}, {latency, 3}}, {}},
        {{exponential, {interface_mode, 2}, {latency, 2}}, {115}},
        {{exponential, {interface_mode, 3}, {latency, 0}}, {}},
        {{exponential, {interface_mode, 3}, {latency, -1}}, {122}},
        {{exponential, {interface_mode, 4}, {latency, 1}}, {}},
        {{exponential, {interface_mode, 4}, {latency, 0}}, {115}},
        {{absolute, {interface_mode, 2}, {latency, -1}}, {}},
        {{divide, has_b, {rate_factor, 28}}, {}},
        {{divide, has_b, {rate_factor, 0}}, {96}},
        {{square_root, {rate_factor, 29}}, {101}},
    });

    session model{"Talvane"};
    check_generics(model, {absolute, {interface_mode, 0}});
    EXPECT_EQ(model.take_reports(),
              (report_list{{severity::note, 78}, {severity::failure, 94}, {severity::failure, 65}}));
}

TEST(generic_checks, channels) {
    changes all_twos = all_channels;
    for (generic flag : {option_1, option_2, status_1, status_2, status_3, status_4, status_5, status_6, a_sideband,
                         a_marker, b_sideband, b_marker, c_sideband, c_marker, operation_sideband, operation_marker,
                         result_sideband, result_marker})
        all_twos.push_back({flag, 2});
    const changes all_sidebands = all_channels + changes{
        a_sideband, b_sideband, c_sideband, operation_sideband, status_1, status_2, status_3,
        {a_side_width, 4}, {b_side_width, 8}, {c_side_width, 16}, {operation_side_width, 32}};
    expect_notes({
        {all_twos, {89, 90, 92, 91, 93, 97, 103, 97, 90, 90, 90, 90, 90, 90, 98, 98, 95, 95}},
        {all_channels + changes{{has_b, 2}, {has_c, -1}, {has_operation, 2}, {b_marker, 2}, {c_data, 0}},
         {84, 84, 92}},
        {{multiply_add, multiply_subtract}, {155, 122, 193}},
        {{square_root, has_b, has_c, has_operation}, {227, 232, 402}},
        {all_channels + changes{{a_data, 8}, {b_data, 8}, {c_width, 97}, {operation_data, 6}, {result_data, 8}},
         {135, 135, 136, 134, 145}},
        {all_sidebands + changes{status_4, status_5, status_6},
         {134, 118, 124, 97, 97, 97, 105, 99, 98, 100, 104, 104, 110}},
        {all_sidebands + changes{result_sideband, {result_side_width, 63}}, {}},
        {all_sidebands + changes{result_sideband, {result_side_width, 64}}, {145}},
        {{logarithm, status_4, b_sideband, {b_side_width, 9}, result_sideband, result_side_width}, {}},
        {{accumulate, status_4, status_5, status_6, has_b, result_sideband, {result_side_width, 2}}, {}},
        {{exponential, {marker_source, 5}}, {79}},
        {{exponential, {a_marker, 2}, result_marker}, {90, 154}},
    });
}
// clang-format on

TEST(generic_checks, the_result_takes_its_marker_from_a_channel_that_has_one) {
    // By the marked channels: A is bit 0, the operation bit 3.
    const int lengths[] = {0, 103, 103, 128, 103, 128, 128, 139, 111, 136, 136, 144, 136, 144, 144, 151};
    std::vector<rule_case> cases;
    for (int marked = 0; marked < 16; ++marked) {
        for (integer source : {0, 1, 2, 3, 4, 5, 16, 17}) {
            const bool allowed = source >= 16 ? marked & (marked - 1) : marked << 1 >> source & 1;
            rule_case each{all_channels + changes{result_marker, {marker_source, source}}, {}};
            for (int bit = 0; generic marker : {a_marker, b_marker, c_marker, operation_marker})
                each.list.push_back({marker, marked >> bit++ & 1});
            if (source == 5) each.lengths.push_back(79);
            if (marked == 15 ? source == 0 : marked != 0 && !allowed) each.lengths.push_back(lengths[marked]);
            cases.push_back(each);
        }
    }
    expect_notes(cases);
}

TEST(generic_checks, the_record_keeps_what_is_present_and_zeroes_the_rest) {
    session model{"Talvane"};
    // Every generic has a value of its own, and so no flag is set.
    changes distinct;
    for (int n = 0; n < generic_count; ++n) distinct.push_back({generic(n), 100 + n});
    record passed{};
    std::iota(&passed[0], &passed[9], 100);
    std::iota(&passed[10], passed.end(), 111);

    const auto expect = [&](const changes& list, const std::vector<int>& zeros, const changes& forced = {}) {
        record expected = passed;
        for (auto [which, value] : list + forced) expected[which - 1] = value;
        for (int position : zeros) expected[position] = 0;
        EXPECT_EQ(check_generics(model, distinct + list), expected);
    };
    const changes plain{{accumulate, 0}, {accumulate_negated, 0}};
    const changes sidebands{a_sideband, b_sideband, c_sideband, operation_sideband, result_sideband};
    expect(plain + sidebands + changes{has_b, has_c, has_operation, result_marker}, {});
    expect(plain + changes{has_b, has_c, has_operation}, {55, 57, 59, 61, 63, 65});
    expect(plain + sidebands, {45, 46, 48, 49, 51, 52, 55, 58, 59, 60, 61, 62, 63});
    expect(sidebands + changes{{accumulate, 0}, has_b, has_c, has_operation},
           {36, 44, 45, 46, 47, 48, 49, 58, 59, 60, 61}, {a_marker, result_marker, marker_source});
}

TEST(generic_checks, pieces_join_into_sentences) {
    session model{"Talvane"};
    check_generics(model, {to_fixed, {result_width, 2}, {result_fraction, 0}, a_marker, result_marker});
    const std::string prefix = "In the floating-point operator's generics, ";
    EXPECT_EQ(
        model.take_messages(),
        (std::vector<std::string>{
            "The given fixed-point format's total length of 2, determined by result_width,\r"
            "is below the allowed minimum of 4.",
            prefix + "result_data_width must cover the fewest bytes that hold result_width bits, so its value "
                     "needs to be 8",
            prefix + "result_marker_source takes 1 if only that operand is marked.",
            "The floating-point operator cannot be built using these generics."}));
}

} // namespace corvel::test::checks
