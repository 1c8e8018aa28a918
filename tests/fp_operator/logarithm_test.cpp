// The logarithm's iterations, widths and latency, for the two precisions and for a format that is neither.
#include "tests/support/session.hpp"

namespace corvel::test::logarithm {
namespace {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

using alpha_vector = std::vector<integer>;

class logarithm {
public:
    alpha_vector alphas(integer width, integer fraction) {
        const auto [values, bounds] =
            model.call_array<integer>(package(172), frame{}.integers(60, {width, fraction}));
        EXPECT_EQ(bounds, to(0, 8));
        return values;
    }
    /// (W, F, alphas) or, with an iteration count, (W, F, n, alphas).
    integer of(int number, integer width, integer fraction, std::optional<integer> iterations = {}) {
        frame arguments;
        arguments.integers(44, {width, fraction});
        std::size_t at = 52;
        if (iterations) arguments.put(std::exchange(at, 56), *iterations);
        arguments.reference(at, alphas(width, fraction).data(), 36);
        const integer result = model.call(package(number), arguments);
        EXPECT_EQ(arguments.get<array_bounds>(at + 4), to(0, 8)) << number;
        return result;
    }

    session model{"Talvane"};
};

TEST(logarithm, precision_constants_and_widths) {
    logarithm log;
    struct row {
        integer width, fraction;
        integer iterations, prefix_bits, high, ln2_width, guard_in, guard_out, guard_az, g;
    };
    const integer double_prefix = log.of(173, 64, 53);
    const row rows[] = {
        {32, 24, 3, 4, 39, 33, 8, 5, 2, 8},
        {64, 53, 6, double_prefix, 78 + double_prefix, 62, 16, 18, 5, 16},
        {40, 30, 6, 5, 49, 41, 16, 18, 5, 8},
    };
    EXPECT_TRUE(to(5, 8).contains(double_prefix));
    EXPECT_EQ(log.alphas(40, 30), log.alphas(64, 53));
    EXPECT_NE(log.alphas(32, 24), log.alphas(64, 53));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.width);
        EXPECT_EQ(log.model.call(package(171), {r.width, r.fraction}), r.iterations);
        EXPECT_EQ(log.of(173, r.width, r.fraction), r.prefix_bits);
        EXPECT_EQ(log.of(174, r.width, r.fraction), r.high);
        EXPECT_EQ(log.model.call(package(177), {r.width, r.fraction}), r.ln2_width);
        EXPECT_EQ(log.of(182, r.width, r.fraction), r.guard_in);
        EXPECT_EQ(log.of(185, r.width, r.fraction), r.guard_out);
        EXPECT_EQ(log.of(198, r.width, r.fraction), r.guard_az);

        // The squarer's widths, from the bits that the iterations leave as leading zeros.
        const integer n = r.iterations, zeros = log.of(175, r.width, r.fraction, n);
        const alpha_vector a = log.alphas(r.width, r.fraction);
        integer sum = a[0] - (a[0] == 5 ? 1 : 2);
        for (integer i = 1; i < n; ++i) sum += a[i] - 1;
        EXPECT_EQ(zeros, sum);
        const integer reduced = log.of(181, r.width, r.fraction, n);
        const integer odd = (r.high + r.g) % 2;
        EXPECT_EQ(log.of(180, r.width, r.fraction, n), 2 * reduced - r.g - odd);
        EXPECT_EQ(log.of(186, r.width, r.fraction, n), r.high + r.guard_out + 1 - 2 * zeros);
        EXPECT_EQ(log.of(187, r.width, r.fraction, n), log.of(186, r.width, r.fraction, n));

        frame arguments;
        arguments.integers(44, {r.width, r.fraction, n}).reference(56, a.data(), 36);
        const auto record = log.model.call_record<std::array<integer, 8>>(package(197), arguments);
        EXPECT_EQ(record[1], record[5]);
        EXPECT_EQ(record[4], record[6]);
        EXPECT_EQ(record[7], 0);
        EXPECT_EQ(record[0], std::max(reduced, r.fraction - zeros));
        if (r.width != 40) {
            for (int word = 0; word < 7; ++word) EXPECT_GT(record[word], 0) << word;
        }
    }
    EXPECT_EQ(log.of(175, 32, 24, 0), 0);
    EXPECT_EQ(log.of(175, 32, 24, 1), log.alphas(32, 24)[0] - (log.alphas(32, 24)[0] == 5 ? 1 : 2));
    EXPECT_EQ(log.model.take_reports(), report_list{});
    EXPECT_THROW(log.of(175, 32, 24, 10), failed_check);
}

TEST(logarithm, latency_counts_what_it_cannot_build_as_nothing) {
    session model{"Talvane"};
    const auto latency = [&](integer usage, integer width, integer fraction) {
        frame arguments;
        return model.call(package(216), arguments.string(44, "ombreth").integers(64, {usage, width, fraction}));
    };
    for (integer usage : {0, 1, 2, 3}) {
        EXPECT_GT(latency(usage, 32, 24), 0);
        EXPECT_GT(latency(usage, 64, 53), 0);
    }
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_GT(latency(0, 40, 30), 0);
    const auto said = model.take_reports();
    EXPECT_EQ(std::ranges::count(said, std::pair{severity::error, 54}), 1) << testing::PrintToString(said);

    for (auto [usage, width, stages] : {std::tuple{0, 100, 1}, {1, 100, 1}, {2, 48, 2}, {2, 49, 3}})
        EXPECT_EQ(model.call(package(204), frame{}.string(44, "ombreth").integers(64, {usage, width})), stages);
    EXPECT_EQ(model.call(package(214), {77}), 1);
    EXPECT_EQ(model.call(package(212), {63}), 3);
    EXPECT_EQ(model.call(package(212), {2}), 0);
}

} // namespace
} // namespace corvel::test::logarithm
