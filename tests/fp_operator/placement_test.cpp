// Where an operator's registers go: by the latency generic's mask, by a fixed pattern, or spread evenly.
#include "tests/support/session.hpp"

namespace corvel::test::placement {
namespace {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

// A latency from here up is a bit mask plus this offset: mask + 5 names bits 0 and 2. One less,
// mask - 1, is still taken as a plain count.
constexpr integer mask = 1'000'000'000;

// Latency and full latency come first so that a test can write just {5, 10}. Designated
// initializers must name the fields in this order of declaration.
struct request {
    integer latency, full_latency, operation = 4;
    integer width = 32, fraction = 24, usage = 0, arch = 1, extended = 0, exponential = 0;
};

using positions = std::set<int>;

/// The positions that hold a register, of all 200.
positions placed(session& model, const request& r) {
    frame arguments;
    // Fifteen four-byte integers from offset 60 end at 120, which is where the string has to
    // begin. Width and fraction are passed twice.
    arguments
        .integers(60, {r.width, r.fraction, 0, 0, 0, 0, r.width, r.fraction, r.latency, r.full_latency, r.operation,
                       r.extended, r.usage, r.arch, r.exponential})
        .string(120, "ombreth");
    const auto [registers, bounds] = model.call_array<byte>(package(243), arguments);
    EXPECT_EQ(bounds, to(0, 199));
    // A successful call leaves exactly one note. Taking it here also empties the list, so the next
    // call can make the same comparison.
    EXPECT_EQ(model.take_reports(), (report_list{{severity::note, 17}}));
    positions result;
    for (int k = 0; k < int(registers.size()); ++k)
        if (registers[k]) result.insert(k);
    return result;
}

// Both ends are included, and a last position below the first gives the empty set.
positions run(int first, int last) {
    positions result;
    for (int k = first; k <= last; ++k) result.insert(k);
    return result;
}

// Starts from all 200 positions rather than from the pipeline's, so the expected registers run on
// to 199.
positions all_but(const positions& cleared) {
    positions result = run(0, 199);
    for (int k : cleared) result.erase(k);
    return result;
}

TEST(placement, a_mask_names_positions_below_the_full_latency) {
    session model{"Talvane"};
    EXPECT_EQ(placed(model, {mask + 5, 8}), (positions{0, 2}));
    EXPECT_EQ(placed(model, {mask + 255, 4}), run(0, 3));
    EXPECT_EQ(placed(model, {mask, 8}), positions{});
    // From 31 positions on the whole mask counts, and with none it counts nothing.
    EXPECT_EQ(placed(model, {mask + (1 << 30) + 1, 31}), (positions{0, 30}));
    EXPECT_EQ(placed(model, {mask + (1 << 30) + 1, 200}), (positions{0, 30}));
    // Thirty positions end at 29, so bit 30 of the mask is dropped and only bit 0 is left.
    EXPECT_EQ(placed(model, {mask + (1 << 30) + 1, 30}), (positions{0}));
    EXPECT_EQ(placed(model, {mask + 7, 0}), positions{});
    EXPECT_EQ(placed(model, {mask + 7, -5}), positions{});
    EXPECT_EQ(placed(model, {mask + 7, integer_low}), positions{});
    positions highest_mask;
    // The largest integer leaves 1147483647 as its mask, and its set bits are the expected
    // positions. A full latency far above 200 is accepted here, since no position beyond bit 30
    // can be named.
    for (int k = 0; k < 31; ++k)
        if ((integer_high - mask) >> k & 1) highest_mask.insert(k);
    EXPECT_EQ(placed(model, {integer_high, integer_high}), highest_mask);
}

TEST(placement, a_count_is_spread_with_the_last_position_first) {
    session model{"Talvane"};
    // Each row is a count and its positions out of 10. Gaps may differ by one: a count of 4 gives
    // 2, 4, 6 and 9. Counts of 10 or more fill every position, and zero or negative counts fill
    // none.
    const std::pair<integer, positions> spreads[] = {
        {1, {9}},
        {2, {4, 9}},
        {3, {3, 6, 9}},
        {4, {2, 4, 6, 9}},
        {5, {1, 3, 5, 7, 9}},
        {6, {1, 3, 4, 6, 7, 9}},
        {9, run(1, 9)},
        {10, run(0, 9)},
        {11, run(0, 9)},
        {mask - 1, run(0, 9)},
        {0, {}},
        {-3, {}},
    };
    for (const auto& [count, expected] : spreads) EXPECT_EQ(placed(model, {count, 10}), expected) << count;
    EXPECT_EQ(placed(model, {5, 24}), (positions{4, 9, 13, 18, 23}));
    EXPECT_EQ(placed(model, {5, 0}), positions{});
    EXPECT_EQ(placed(model, {200, 200}), run(0, 199));
    // The array ends at 199, so a spread over 201 positions, whose last would be 200, fails a
    // check.
    EXPECT_THROW(placed(model, {5, 201}), failed_check);
}

TEST(placement, fixed_patterns_replace_the_spread_for_their_counts) {
    session model{"Talvane"};
    const request short_adder{.latency = 4, .full_latency = 8, .operation = 0, .arch = 2};
    EXPECT_EQ(placed(model, short_adder), (positions{1, 3, 5, 7}));
    EXPECT_EQ(placed(model, {.latency = 8, .full_latency = 8, .operation = 1, .arch = 2}), run(0, 7));
    // A pattern may be wider than the pipeline.
    EXPECT_EQ(placed(model, {.latency = 7, .full_latency = 8, .operation = 0, .fraction = 30}).size(), 7u);

    // The divider and the square root leave out registers near the end.
    EXPECT_EQ(placed(model, {.latency = 27, .full_latency = 28, .operation = 3}), all_but({24}));
    // Of the first 28 positions 26 keep a register, matching the latency, but 28 to 199 hold
    // registers as well.
    EXPECT_EQ(placed(model, {.latency = 26, .full_latency = 28, .operation = 3}), all_but({26, 24}));
    // At full latency nothing is set beyond the pipeline, unlike in the two cases above.
    EXPECT_EQ(placed(model, {.latency = 28, .full_latency = 28, .operation = 3}), run(0, 27));
    EXPECT_EQ(placed(model, {.latency = 27, .full_latency = 28, .operation = 7}), all_but({26}));
    EXPECT_THROW(placed(model, {.latency = 2, .full_latency = 3, .operation = 3}), failed_check);
    // The failed call had already reported its note, and placed() threw before it could take it.
    // Left in the list, it would make the next call see two notes.
    EXPECT_EQ(model.take_reports(), (report_list{{severity::note, 17}}));

    // The conversions' patterns lie over starting patterns of registers everywhere.
    EXPECT_EQ(placed(model, {.latency = 3, .full_latency = 6, .operation = 5}), all_but({0, 2, 4}));
    // One more stage and the registers beyond the pipeline are gone: only the three positions
    // asked for remain.
    EXPECT_EQ(placed(model, {.latency = 3, .full_latency = 7, .operation = 5}), (positions{2, 4, 6}));
    // A latency of 0 clears the first six positions, while 6 to 199 keep their registers.
    EXPECT_EQ(placed(model, {.latency = 0, .full_latency = 6, .operation = 6, .width = 9}), all_but(run(0, 5)));
    EXPECT_EQ(placed(model, {.latency = 6, .full_latency = 6, .operation = 6, .width = 33}), run(0, 5));

    // The exponential has a pattern for every count.
    const request exponential{.latency = 13, .full_latency = 24, .operation = 7, .extended = 1, .exponential = 1};
    EXPECT_EQ(placed(model, exponential).size(), 13u);
    // Without the exponential flag the same request falls back to the spread that the default
    // operation gets.
    EXPECT_EQ(placed(model, {.latency = 13, .full_latency = 24, .operation = 7, .extended = 1}),
              placed(model, {13, 24}));
}

TEST(placement, the_counter_visits_only_its_run) {
    session model{"Talvane"};
    std::vector<byte> registers(200);
    registers[0] = registers[7] = registers[199] = 1;
    // A scalar function's arguments start at 44. The array takes 20 bytes there, which puts start
    // and length at 64 and 68.
    const auto count = [&](integer start, integer length) {
        frame arguments;
        return model.call(package(242),
                          arguments.reference(44, registers.data(), 200).integers(64, {start, length}));
    };
    EXPECT_EQ(count(0, 200), 3);
    EXPECT_EQ(count(1, 7), 1);
    EXPECT_EQ(count(199, 1), 1);
    EXPECT_EQ(count(198, 1), 0);
    // An empty or negative length visits nothing, so even a start outside the array passes.
    EXPECT_EQ(count(500, 0), 0);
    EXPECT_EQ(count(-7, -1), 0);
    EXPECT_THROW(count(200, 1), failed_check);
    EXPECT_THROW(count(190, 11), failed_check);
    // Start plus length exceeds the largest integer here, and the call must still fail its check
    // rather than wrap round to a valid index.
    EXPECT_THROW(count(integer_high, 2), failed_check);
}

} // namespace
} // namespace corvel::test::placement
