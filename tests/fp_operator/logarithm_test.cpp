// The logarithm's iterations, widths and latency, for the two precisions and for a format that is neither.
#include "tests/support/session.hpp"

namespace corvel::test::logarithm {
namespace {

// Checks how the model plans a logarithm: how many iterations a format takes, how wide the words
// between them are and how many registers it all costs. The alphas that the model returns for a
// width and fraction feed most of the later calls, so a change in them spreads to the widths, the
// iteration table and the latencies. The tests recompute these from the alphas, by formulas or row
// by row in expected_table, and compare. A third format, 40/30, belongs to neither precision; it
// gets answers too, but asking for its latency raises an error.
std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

using alpha_vector = std::vector<integer>;

class logarithm {
public:
    alpha_vector alphas(integer width, integer fraction) {
        const auto [values, bounds] =
            model.call_array<integer>(package(172), frame{}.integers(60, {width, fraction}));
        // Bounds of 0 to 8 mean nine integers of four bytes, which is the 36 bytes passed wherever
        // the alphas are handed on by reference.
        EXPECT_EQ(bounds, to(0, 8));
        return values;
    }
    /// (W, F, alphas) or, with an iteration count, (W, F, n, alphas).
    integer of(int number, integer width, integer fraction, std::optional<integer> iterations = {}) {
        frame arguments;
        arguments.integers(44, {width, fraction});
        std::size_t at = 52;
        // The count takes offset 52 and pushes the alphas on to 56; std::exchange returns the old
        // offset while it stores the new one.
        if (iterations) arguments.put(std::exchange(at, 56), *iterations);
        arguments.reference(at, alphas(width, fraction).data(), 36);
        const integer result = model.call(package(number), arguments);
        // Since at has already moved if a count was given, at + 4 is the bounds slot of the alphas
        // in both layouts.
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
    // This value is read from the model and not fixed here. The test asks only that it lies within
    // 5 to 8 and that the high bound is 78 more than it.
    const integer double_prefix = log.of(173, 64, 53);
    const row rows[] = {
        {32, 24, 3, 4, 39, 33, 8, 5, 2, 8},
        {64, 53, 6, double_prefix, 78 + double_prefix, 62, 16, 18, 5, 16},
        {40, 30, 6, 5, 49, 41, 16, 18, 5, 8},
    };
    EXPECT_TRUE(to(5, 8).contains(double_prefix));
    // The odd format borrows the alphas of double precision, although its widths are its own.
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
        // The first iteration leaves alpha[0] - 2 zeros, or 4 when alpha[0] is 5, and each later
        // one adds its alpha less one.
        integer sum = a[0] - (a[0] == 5 ? 1 : 2);
        for (integer i = 1; i < n; ++i) sum += a[i] - 1;
        EXPECT_EQ(zeros, sum);
        const integer reduced = log.of(181, r.width, r.fraction, n);
        // The correction makes up for an odd sum: in single precision 39 + 8 = 47, so the width is
        // 2 * reduced - 8 - 1.
        const integer odd = (r.high + r.g) % 2;
        EXPECT_EQ(log.of(180, r.width, r.fraction, n), 2 * reduced - r.g - odd);
        // In single precision this is 39 + 5 + 1 = 45 less twice the zeros, because squaring
        // doubles the leading zeros.
        EXPECT_EQ(log.of(186, r.width, r.fraction, n), r.high + r.guard_out + 1 - 2 * zeros);
        EXPECT_EQ(log.of(187, r.width, r.fraction, n), log.of(186, r.width, r.fraction, n));

        frame arguments;
        arguments.integers(44, {r.width, r.fraction, n}).reference(56, a.data(), 36);
        const auto record = log.model.call_record<std::array<integer, 8>>(package(197), arguments);
        EXPECT_EQ(record[1], record[5]);
        EXPECT_EQ(record[4], record[6]);
        EXPECT_EQ(record[7], 0);
        EXPECT_EQ(record[0], std::max(reduced, r.fraction - zeros));
        // Positive widths are asked of the two real precisions only. Word 7 is left out because it
        // has to be 0.
        if (r.width != 40) {
            for (int word = 0; word < 7; ++word) EXPECT_GT(record[word], 0) << word;
        }
    }
    // Without iterations there are no zeros, and a single iteration gives the first term of the
    // sum alone.
    EXPECT_EQ(log.of(175, 32, 24, 0), 0);
    EXPECT_EQ(log.of(175, 32, 24, 1), log.alphas(32, 24)[0] - (log.alphas(32, 24)[0] == 5 ? 1 : 2));
    EXPECT_EQ(log.model.take_reports(), report_list{});
    // Ten iterations would read alpha[9], past the nine entries, and the model's check throws. The
    // reports are taken beforehand, so they cover the valid calls only.
    EXPECT_THROW(log.of(175, 32, 24, 10), failed_check);
}

using iteration_table = std::array<std::array<integer, 20>, 8>;

/// The iteration table as the design describes it, row by row.
iteration_table expected_table(const alpha_vector& alpha, integer fraction, integer iterations, integer high,
                               integer guard) {
    // Rows past the last iteration stay zero, and so does the last of the 20 words in each row,
    // since only 19 fields are copied.
    iteration_table table{};
    // The two truncation counts live outside the loop, so a row that drops nothing repeats those
    // of the row before.
    integer a = alpha[0] - (alpha[0] == 5 ? 1 : 2), b = 0, trunc1 = 0, trunc2 = 0;
    for (integer i = 1; i < iterations; ++i) {
        // With alpha[0] = 5, a starts at 4, and a fraction of 24 gives b = 23 + 5 + 1 - 4 = 25.
        if (i == 1 && alpha[0] == 5) b = fraction - 1 + alpha[0] + 1 - a;
        const integer c = a + b, d = alpha[i], e = b - d;
        integer s1 = d + b, g1 = a + d + c;
        // An overlong word is cut in two steps, first to high plus the guard bits and then to
        // high. With high 39 and guard 2, a g1 of 50 loses 9 and then 2.
        for (integer kept : {guard, 0}) {
            if (g1 <= high) continue;
            const integer t = g1 - high - kept;
            s1 -= t, g1 -= t;
            (kept ? trunc1 : trunc2) = t;
        }
        const integer m = 2 * a + (i == 1), k = std::min(m, a + d + 1);
        // What the minimum takes from k is given to q, so k + q is m + a + b + 1 either way. With
        // a = 4 and b = 25 in the first row that is 9 + 30 = 39, and u is 38.
        integer q = a + b + 1 + (m - k), cut = 0, u = k + q - 1;
        const integer s2 = k + q;
        // The sum s2 is taken before this cut and keeps its full width; only q and u shrink.
        if (u > high) q -= u - high, cut = u - high, u = high;
        const integer x = u > c ? e + u - c : e, z = q + 1, y = u > g1 ? s1 + u - g1 : s1;
        auto& row = table[i - 1];
        // The old a and b are stored before the next lines replace them. The new b depends on the
        // new a, so that order matters as well.
        row[7] = a, row[8] = b;
        a = alpha[i] + a - 1;
        b = k + z - 2 - a - (i == 1);
        const std::array<integer, 19> fields{b,  d, e, high - m, s1, q, z,      row[7], row[8], g1,
                                             s2, u, c, x,        u,  y, trunc1, trunc2, cut};
        std::copy(fields.begin(), fields.end(), row.begin());
    }
    return table;
}

TEST(logarithm, iteration_tables_follow_the_alphas) {
    logarithm log;
    for (auto [width, fraction] : {std::pair{32, 24}, {64, 53}, {40, 30}}) {
        const alpha_vector alphas = log.alphas(width, fraction);
        const integer n = log.model.call(package(171), {width, fraction});
        frame arguments;
        arguments.integers(60, {width, fraction, n}).reference(72, alphas.data(), 36);
        const auto [rows, bounds] = log.model.call_array<std::array<integer, 20>>(package(199), arguments);
        EXPECT_EQ(bounds, to(1, 8));
        // The loop below reads eight rows, so any other size ends the test here.
        ASSERT_EQ(rows.size(), 8u);
        // The high bound and the guard come from the model, so this test checks the table against
        // them and leaves their values to the test above.
        const iteration_table expected =
            expected_table(alphas, fraction, n, log.of(174, width, fraction), log.of(198, width, fraction));
        for (int row = 0; row < 8; ++row) EXPECT_EQ(rows[row], expected[row]) << width << ", row " << row + 1;
    }
}

TEST(logarithm, latency_counts_what_it_cannot_build_as_nothing) {
    logarithm log;
    session& model = log.model;
    const auto latency = [&](integer usage, integer width, integer fraction) {
        frame arguments;
        return model.call(package(216), arguments.string(44, "ombreth").integers(64, {usage, width, fraction}));
    };
    for (integer usage : {0, 1, 2, 3}) {
        EXPECT_GT(latency(usage, 32, 24), 0);
        EXPECT_GT(latency(usage, 64, 53), 0);
    }
    // A fixed part, the iterations and the squarer.
    for (integer usage : {0, 3}) {
        const alpha_vector alphas = log.alphas(32, 24);
        frame iterations, squarer;
        iterations.string(44, "ombreth").integers(64, {usage, 32, 24}).reference(76, alphas.data(), 36);
        // Three iterations, and an operand one bit wider than the fraction: 24 + 1 = 25.
        iterations.integers(96, {3, 25});
        // The squarer's input is 8 + 39 = 47 bits, the g and high of the single-precision row in
        // the widths test.
        squarer.string(44, "ombreth").integers(64, {usage, 32, 24, 8 + 39}).reference(80, alphas.data(), 36);
        squarer.put(100, 3);
        EXPECT_EQ(latency(usage, 32, 24),
                  6 + model.call(package(209), iterations) + model.call(package(210), squarer));
    }
    EXPECT_EQ(model.take_reports(), report_list{});

    // The iterations one by one: row 0 multiplies by the first factor, the others are rows of the table.
    for (auto [usage, width, fraction] : {std::tuple{0, 32, 24}, {3, 32, 24}, {1, 64, 53}}) {
        const alpha_vector alphas = log.alphas(width, fraction);
        const integer n = model.call(package(171), {width, fraction}), operand = fraction + 1;
        frame planned;
        planned.integers(60, {width, fraction, n}).reference(72, alphas.data(), 36);
        auto table = model.call_array<std::array<integer, 20>>(package(199), planned).value;
        frame all;
        all.string(44, "ombreth").integers(64, {usage, width, fraction}).reference(76, alphas.data(), 36);
        integer sum = 0;
        for (integer row = 0; row < n; ++row) {
            frame one;
            one.string(44, "ombreth").integers(64, {usage, width, fraction}).reference(76, alphas.data(), 36);
            // The table is eight rows of 20 integers of four bytes, 640 bytes in all.
            one.put(96, operand).reference(100, table.data(), 640).put(120, row);
            const integer latency = model.call(package(207), one);
            EXPECT_EQ(one.get<array_bounds>(104), to(1, 8));
            // Row 0 has no entry in the table, so routine 208, which gets no alphas, can be
            // compared from row 1 on.
            if (row > 0) {
                frame by_row;
                by_row.string(44, "ombreth").integers(64, {usage, width, fraction});
                by_row.reference(76, table.data(), 640).put(96, row);
                EXPECT_EQ(model.call(package(208), by_row), latency) << usage << ", row " << row;
            }
            sum += latency;
        }
        // The routine for all iterations has to equal the sum of the single ones, with no register
        // between them.
        EXPECT_EQ(model.call(package(209), all.integers(96, {n, operand})), sum) << usage;
    }
    EXPECT_EQ(model.take_reports(), report_list{});
    // The reports were emptied just before, so what is taken next comes from this call alone. The
    // latency is still positive although the format raises an error.
    EXPECT_GT(latency(0, 40, 30), 0);
    const auto said = model.take_reports();
    EXPECT_EQ(std::ranges::count(said, std::pair{severity::error, 54}), 1) << testing::PrintToString(said);

    // With a usage of 2 the step comes after 48 bits: 48 takes two stages and 49 takes three.
    // Usages 0 and 1 need one stage even for 100 bits.
    for (auto [usage, width, stages] : {std::tuple{0, 100, 1}, {1, 100, 1}, {2, 48, 2}, {2, 49, 3}})
        EXPECT_EQ(model.call(package(204), frame{}.string(44, "ombreth").integers(64, {usage, width})), stages);
    EXPECT_EQ(model.call(package(214), {77}), 1);
    EXPECT_EQ(model.call(package(212), {63}), 3);
    EXPECT_EQ(model.call(package(212), {2}), 0);
}

} // namespace
} // namespace corvel::test::logarithm
