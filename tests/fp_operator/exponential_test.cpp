// The exponential's fixed-point formats, its stage latencies, and how its registers are cut into stages.
#include "tests/support/session.hpp"

namespace corvel::test::exponential {
namespace {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

using layout = std::array<integer, 108>;
using stage_latencies = std::vector<integer>;
const std::string quotient_tables = "divide_by_ln2", log_multiple_tables = "mul_ln2";

TEST(exponential, formats_of_the_single_preset) {
    session model{"Talvane"};
    // The record is 108 words: four widths, seventeen entries of six words from word 4, and word
    // 106 after them.
    const layout single = model.call_record<layout>(package(251), frame{}.integers(44, {32, 24}));
    EXPECT_EQ((std::array{single[0], single[1], single[2], single[3], single[106]}),
              (std::array<integer, 5>{8, 23, 10, 3, 42}));
    // integer bits, fraction bits, width, high, low
    const std::array<integer, 5> entries[17] = {
        {7, 26, 33, 48, 16},  {7, 3, 10, 48, 39},   {8, 0, 8, 49, 42},    {8, 26, 34, 49, 16},
        {0, 26, 26, 41, 16},  {8, 26, 34, 49, 16},  {0, 10, 10, 41, 32},  {-10, 26, 16, 31, 16},
        {-10, 16, 6, 31, 26}, {1, 26, 27, 42, 16},  {-20, 26, 6, 21, 16}, {-9, 26, 17, 32, 16},
        {1, 16, 17, 42, 26},  {-9, 26, 17, 32, 16}, {-8, 42, 34, 33, 0},  {1, 26, 27, 42, 16},
        {1, 25, 26, 42, 17},
    };
    // Entry 16 starts at word 4 + 6 * 16 = 100. In each row the width is integer plus fraction
    // bits, the low index is 42 less the fraction bits, and the high index is 41 plus the integer
    // bits, 42 being word 106. So {-10, 26} has width 16 and runs from 31 down to 16. The sixth
    // word of an entry is not compared here.
    for (int k = 0; k < 17; ++k) {
        const integer* entry = &single[4 + 6 * k];
        EXPECT_EQ((std::array{entry[0], entry[1], entry[2], entry[3], entry[4]}), entries[k]) << k;
    }
    // The same record must come from a call without arguments and from one given its first four
    // words. These comparisons cover all 108 words, including those not checked one by one above.
    EXPECT_EQ(model.call_record<layout>(package(249), frame{}.integers(44, {})), single);
    EXPECT_EQ(model.call_record<layout>(package(248), frame{}.integers(44, {8, 23, 10, 3})), single);
    EXPECT_EQ(model.take_reports(), report_list{});
}

TEST(exponential, formats_of_the_double_preset_and_of_no_preset) {
    session model{"Talvane"};
    const layout double_layout = model.call_record<layout>(package(251), frame{}.integers(44, {64, 53}));
    EXPECT_EQ(double_layout[106], 103);
    EXPECT_EQ(model.call_record<layout>(package(250), frame{}.integers(44, {})), double_layout);

    // The first four words repeat the arguments of the call below. The record has 48 words, of
    // which the last is not compared.
    const std::array<integer, 47> split = {11, 52, 9,  4,  38, 9,  29, 22, 1,  2,  23, 33, 1,  32, 2,  2,
                                           36, 2,  40, 2,  40, 49, 57, 38, 4,  26, 34, 74, 49, 49, 33, 25,
                                           23, 30, 87, 63, 30, 32, 57, 41, 56, 1,  40, 25, 30, 58, 71};
    const auto record =
        model.call_record<std::array<integer, 48>>(package(252), frame{}.integers(44, {11, 52, 9, 4}));
    // Words 9, 15 and 19 are compared by their low byte only, so the other three bytes may hold
    // anything.
    for (int n = 0; n < 47; ++n)
        EXPECT_EQ(n == 9 || n == 15 || n == 19 ? record[n] & 0xFF : record[n], split[n]) << "word " << n;

    EXPECT_EQ(model.take_reports(), report_list{});
    // A fraction of 23 instead of 24 matches no preset: the record comes back all zero, with a
    // message rather than a failure.
    const layout none = model.call_record<layout>(package(251), frame{}.integers(44, {32, 23}));
    EXPECT_EQ(none, layout{});
    EXPECT_EQ(model.take_messages(),
              std::vector<std::string>{"No exponential exists for a width of 32 and a fraction of 23"});
}

// Holds one session for all its calls, so reports from the latency and look-up functions gather in
// the same list until a test takes them.
class stages {
public:
    // The string starts at 60 and the four integers follow from 80. Whatever the arguments, the
    // result must be indexed 0 to 12, one latency for each stage.
    stage_latencies of(integer usage, integer block_memory, integer width = 32, integer fraction = 24) {
        frame arguments;
        arguments.string(60, "ombreth").integers(80, {usage, block_memory, width, fraction});
        const auto [values, bounds] = model.call_array<integer>(package(254), arguments);
        EXPECT_EQ(bounds, to(0, 12));
        return values;
    }
    // The two flags are single bytes at 92 and 93, so they are put as bytes; an integer at 92
    // would overwrite the second one.
    integer lookup(integer usage, const std::string& tables, bool in_memory, bool registered) {
        frame arguments;
        arguments.string(44, "ombreth").put(64, usage).string(68, tables).put(88, 23);
        return model.call(package(256), arguments.put(92, byte{in_memory}).put(93, byte{registered}));
    }

    session model{"Talvane"};
};

TEST(exponential, stage_latencies_of_single_precision) {
    stages core;
    for (integer usage : {0, 1, 2, 3}) {
        SCOPED_TRACE(usage);
        const stage_latencies s = core.of(usage, 0);
        ASSERT_EQ(s.size(), 13u);
        EXPECT_EQ(s[0], 2);
        EXPECT_EQ(s[1], 6);
        // Stages 2 and 3 are checked against the look-up function itself instead of fixed numbers.
        // The last flag is false for stage 2 and true for stage 3, and the register test below
        // depends on the same pairing.
        EXPECT_EQ(s[2], core.lookup(usage, quotient_tables, false, false));
        EXPECT_EQ(s[3], core.lookup(usage, log_multiple_tables, false, true));
        EXPECT_EQ(s[4], usage <= 1 ? 1 : 2);
        EXPECT_EQ(s[5], usage <= 1 ? 1 : 2);
        EXPECT_EQ(s[6], 1);
        // Stages 7 and 8 are left unchecked for usage 0.
        if (usage != 0) {
            EXPECT_EQ((std::array{s[7], s[8]}), (std::array{4, 0}));
        }
        EXPECT_EQ(s[9], 0);
        EXPECT_EQ(s[10], usage >= 2 ? 3 : 2);
        EXPECT_EQ((std::array{s[11], s[12]}), (std::array{1, 1}));
        // Tables in block memory take a register more at the head; in single precision not at the residual.
        const stage_latencies in_memory = core.of(usage, 1);
        // Stage 5 takes 2 here at every usage, where without block memory it took 1 for usages 0
        // and 1.
        EXPECT_EQ(in_memory[5], 2);
        EXPECT_EQ(in_memory[6], 1);
    }
    EXPECT_EQ(core.model.take_reports(), report_list{});
    // This pair has no format, yet thirteen latencies still come back. The reports before it have
    // to be taken first, or they would mix with the three expected here.
    EXPECT_EQ(core.of(0, 0, 32, 23).size(), 13u);
    // The calculators go on with the empty format, and count the bits of its negative widths.
    EXPECT_EQ(core.model.take_reports(),
              (report_list{{severity::error, 60}, {severity::error, 50}, {severity::error, 50}}));

    // The two flags do not add up: either one raises the delay from 1 to 2, and both together
    // leave it at 2.
    for (auto [a, b, delay] : {std::tuple{0, 0, 1}, {1, 0, 2}, {0, 1, 2}, {1, 1, 2}})
        EXPECT_EQ(core.model.call(package(258), frame{}.put(44, byte(a)).put(45, byte(b))), delay);
    // Five integers from 64 fill the frame up to 84, where the block memory byte follows.
    const auto residual = [&](std::vector<integer> u_e_f_h_g, bool in_memory) {
        frame arguments;
        arguments.string(44, "ombreth").integers(64, u_e_f_h_g).put(84, byte{in_memory});
        return core.model.call(package(259), arguments);
    };
    // With 23 in third place the odd values around it, such as -1 and 99, still give 1. The last
    // two calls pin only the difference that block memory makes, exactly one, and not the latency
    // itself.
    EXPECT_EQ(residual({3, -1, 23, 99, -7}, false), 1);
    EXPECT_EQ(residual({0, 0, 23, 0, 0}, true), 2);
    EXPECT_EQ(residual({0, 8, 30, 3, 10}, true), 0);
    EXPECT_GT(residual({2, 11, 52, 4, 9}, false), 1);
    EXPECT_EQ(residual({2, 11, 52, 4, 9}, true), residual({2, 11, 52, 4, 9}, false) + 1);

    // A table in block memory skips the address test.
    for (integer usage : {0, 2}) {
        const integer in_memory = core.lookup(usage, quotient_tables, true, false);
        const integer in_logic = core.lookup(usage, quotient_tables, false, false);
        // Either difference is accepted: a latency of 5 in block memory would allow 3 or 4 in
        // logic.
        EXPECT_TRUE(in_logic == in_memory - 2 || in_logic == in_memory - 1) << usage;
    }
}

TEST(exponential, registers_are_cut_into_stages) {
    stages core;
    const stage_latencies s = core.of(0, 0);
    std::vector<byte> registers(200);
    // Ones at 0, 3, 6 and so on make a run that is copied one or two places off show up in the
    // comparison.
    for (int k = 0; k < 200; k += 3) registers[k] = 1;
    frame arguments;
    arguments.string(76, "ombreth").integers(96, {0, 0, 32, 24}).reference(112, registers.data(), 200);
    const auto [rows, bounds] = core.model.call_rows<byte>(package(255), arguments);
    ASSERT_EQ(bounds, (two_levels{to(0, 12), to(0, 199)}));
    // The bounds of the registers passed by reference are read back after the call and must be
    // unchanged.
    EXPECT_EQ(arguments.get<array_bounds>(116), to(0, 199));
    ASSERT_EQ(rows.size(), 13u);

    // A row holds its run from index 0 and zeros up to 199. The run must lie inside the 200
    // registers, since the indexing is unchecked.
    const auto expect_run = [&](int row, int start, int length) {
        for (int k = 0; k < 200; ++k)
            EXPECT_EQ(rows[row][k], k < length ? registers[start + k] : 0) << "row " << row << ", " << k;
    };
    // A look-up stage's row is placed afresh for as many registers as its run holds.
    const auto expect_lookup = [&](int row, int start, int length) {
        frame lookup;
        lookup.string(60, "ombreth").put(80, 0).string(84, row == 2 ? quotient_tables : log_multiple_tables);
        lookup.put(104, 23).put(108, byte{0}).put(109, byte{row == 3});
        // Only the number of ones in the run is passed on, not where they stood. A run of five
        // from register 6 would hold ones at 6 and 9 and so ask for two.
        lookup.put(112, integer(std::count(&registers[start], &registers[start + length], 1)));
        const std::vector<byte> placed = core.model.call_array<byte>(package(257), lookup).value;
        EXPECT_TRUE(std::ranges::equal(rows[row], placed)) << "row " << row;
    };
    int start = 0;
    for (int stage = 1; stage <= 12; ++stage) {
        // Stages 5 and 6 read the same registers: both start at the same place and take the longer
        // of the two latencies, and start moves on only after stage 6.
        const int length = stage == 5 || stage == 6 ? std::max(s[5], s[6]) : s[stage];
        // By now start is the sum of the runs of stages 1 to 11, so row 0 must hold every register
        // before the last stage's.
        if (stage == 12) expect_run(0, 0, start);
        if (stage == 2 || stage == 3) expect_lookup(stage, start, length);
        else expect_run(stage, start, length);
        if (stage != 5) start += length;
    }
    EXPECT_EQ(core.model.take_reports(), report_list{});
}

TEST(exponential, a_lookup_stage_places_the_registers_it_is_asked_for) {
    stages core;
    // Gives the indices of the ones in the placed vector, so that a test can state positions
    // instead of 200 elements.
    const auto place = [&](integer usage, integer registers, bool in_memory = false,
                           std::string_view family = "ombreth") {
        frame arguments;
        arguments.string(60, family).put(80, usage).string(84, quotient_tables).put(104, 23);
        arguments.put(108, byte{in_memory}).put(109, byte{0}).put(112, registers);
        const auto [vector, bounds] = core.model.call_array<byte>(package(257), arguments);
        EXPECT_EQ(bounds, to(0, 199));
        std::set<int> placed;
        for (int k = 0; k < 200; ++k)
            if (vector[k]) placed.insert(k);
        return placed;
    };
    const integer latency = core.lookup(0, quotient_tables, false, false);
    EXPECT_EQ(place(0, 0), std::set<int>{});
    // A single register goes to the last position of the stage, not the first.
    EXPECT_EQ(place(0, 1), std::set<int>{latency - 1});
    EXPECT_EQ(core.model.take_reports(), report_list{});
    // Exactly as many registers as positions is still accepted without a report; one more, below,
    // is the first to cause a message.
    const auto all = place(0, latency);
    EXPECT_TRUE(all.contains(latency - 1));
    EXPECT_FALSE(all.contains(latency));
    EXPECT_EQ(core.model.take_reports(), report_list{});
    place(0, latency + 1);
    const auto said = core.model.take_messages();
    ASSERT_EQ(said.size(), 1u);
    // The fixed text has 118 characters and the two numbers add their digits: a latency of 9 would
    // give 118 + 2 + 1 = 121.
    EXPECT_EQ(said[0].size(), 118 + std::to_string(latency + 1).size() + std::to_string(latency).size());
    EXPECT_EQ(said[0], "A look-up stage of the exponential is asked to accept " + std::to_string(latency + 1) +
                           " registers, but only provides " + std::to_string(latency) +
                           " positions; the rest are left out.");

    // With slices for its adders the stage has four positions for them and one or two for its tables:
    // the adders' are filled first, then the first table position, or the second one in block memory.
    struct row {
        bool in_memory;
        integer registers;
        std::set<int> positions;
        bool too_many = false;
    };
    // The adders' positions fill from the last one down: in logic 4, 3, 2, 1 and then 0 for the
    // table. In block memory they are 5 to 2, a fifth register marks 0, and a sixth marks 1 with 0
    // left empty. A request beyond the positions keeps the adders' four, brings one warning, and
    // in logic leaves position 0 empty.
    const row rows[] = {
        {false, 0, {}},
        {false, 1, {4}},
        {false, 3, {2, 3, 4}},
        {false, 4, {1, 2, 3, 4}},
        {false, 5, {0, 1, 2, 3, 4}},
        {false, 6, {1, 2, 3, 4}, true},
        {true, 1, {5}},
        {true, 4, {2, 3, 4, 5}},
        {true, 5, {0, 2, 3, 4, 5}},
        {true, 6, {1, 2, 3, 4, 5}},
        {true, 7, {1, 2, 3, 4, 5}, true},
    };
    const report_list warned{{severity::warning, 120}};
    for (const auto& [in_memory, registers, positions, too_many] : rows) {
        EXPECT_EQ(place(2, registers, in_memory), positions) << in_memory << ' ' << registers;
        // Reports are taken after each row, so a warning counts against the row that caused it.
        EXPECT_EQ(core.model.take_reports(), too_many ? warned : report_list{}) << in_memory << ' ' << registers;
    }
    // Only a stage that fills its adders' positions asks after the family, and notes one that it does not know.
    EXPECT_EQ(place(2, 3, false, "quorrel"), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(core.model.take_reports(), report_list{});
    // The fourth register fills the last adder position, which is what brings the note; the
    // positions are the same as for the known family.
    EXPECT_EQ(place(2, 4, false, "quorrel"), (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(core.model.take_reports(), (report_list{{severity::note, 27}}));
}

} // namespace
} // namespace corvel::test::exponential
