// The whole design under the kernel, as the host plays it: operands on the first channel, one a cycle, each
// result held to the integer version of the arithmetic bit for bit.
#include "elaboration/elaboration.hpp"
#include "tests/support/exponential_reference.hpp"
#include "tests/support/session.hpp"

#include <random>

namespace corvel::test::talvane_exponential {
namespace {

std::string hex(std::uint32_t word) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", unsigned(word));
    return text;
}

/// The design with its first channel valid. Each operand is applied as the clock falls; its result is on
/// the result channel after the second rising edge that follows.
class exponential_core {
public:
    exponential_core() { design_.set("a_valid", "1"); }

    session& design() { return design_; }

    /// Plays the operands one a cycle and compares each result as it appears.
    void check(const std::vector<std::uint32_t>& operands) {
        for (std::size_t k = 0; k <= operands.size(); ++k) {
            if (k < operands.size()) design_.set_number("a_data", operands[k]);
            design_.cycle();
            if (k == 0) continue;
            const std::uint32_t operand = operands[k - 1];
            ASSERT_EQ(design_.get("result_valid"), "1");
            ASSERT_EQ(hex(std::uint32_t(design_.number("result_data"))), hex(exponential_reference(operand)))
                << "exp of " << hex(operand);
        }
    }

private:
    session design_{"Talvane"};
};

std::uint32_t single(std::uint32_t sign, std::uint32_t field, std::uint32_t mantissa) {
    return sign << 31 | field << 23 | mantissa;
}

TEST(talvane_exponential, gives_the_worked_values) {
    const std::pair<std::uint32_t, std::uint32_t> worked[] = {
        {0x3F800000, 0x402DF854}, {0xBF800000, 0x3EBC5AB2}, {0x41200000, 0x46AC14EF}, {0xB3800000, 0x3F7FFFFF},
        {0x42B17217, 0x7F7FFF84}, {0x42B17218, 0x7F800000}, {0xC2AEAC4F, 0x00800026}, {0xC2AEAC50, 0x00000000}};
    exponential_core core;
    std::vector<std::uint32_t> operands;
    for (const auto& [operand, result] : worked) {
        EXPECT_EQ(hex(exponential_reference(operand)), hex(result)) << "the integer version itself";
        operands.push_back(operand);
    }
    core.check(operands);
}

TEST(talvane_exponential, matches_the_arithmetic_for_every_exponent_field_of_either_sign) {
    std::mt19937 random{23};
    std::vector<std::uint32_t> operands;
    for (std::uint32_t sign = 0; sign < 2; ++sign)
        for (std::uint32_t field = 0; field < 256; ++field)
            for (std::uint32_t mantissa : {0u, 1u, 0x7FFFFFu, 0x400000u, std::uint32_t(random() & 0x7FFFFF)})
                operands.push_back(single(sign, field, mantissa));
    exponential_core{}.check(operands);
}

// Where the conversion drops bits, a value exactly halfway goes to the even neighbour; and the operands
// on either side of each limit of the range.
TEST(talvane_exponential, matches_it_at_ties_and_at_the_limits_of_the_range) {
    std::mt19937 random{29};
    std::vector<std::uint32_t> operands;
    for (std::uint32_t sign = 0; sign < 2; ++sign)
        for (std::uint32_t field = 101; field <= 123; ++field) {
            const std::uint32_t dropped = 124 - field, half = 1u << (dropped - 1);
            for (std::uint32_t lowest_kept : {0u, 1u, 0u, 1u}) {
                // The dropped bits are 100..0; the lowest kept bit, when set, sends the tie up.
                const std::uint32_t kept = random() >> dropped << (dropped + 1) | lowest_kept << dropped;
                operands.push_back(single(sign, field, (kept | half) & 0x7FFFFF));
            }
        }
    for (const std::uint32_t limit : {0x42B17217u, 0xC2AEAC4Fu, 0x42B00000u, 0xC2B00000u})
        for (std::uint32_t step = 0; step < 8; ++step) operands.push_back(limit - 3 + step);
    exponential_core{}.check(operands);
}

TEST(talvane_exponential, matches_it_for_random_operands) {
    std::mt19937 random{31};
    std::vector<std::uint32_t> operands;
    for (int trial = 0; trial < 1500; ++trial) {
        const std::uint32_t word = random();
        // Most in the range where the result is neither 1 nor a limit, some anywhere.
        operands.push_back(trial % 4 ? single(word >> 31, 98 + word % 37, word & 0x7FFFFF) : word);
    }
    exponential_core{}.check(operands);
}

TEST(talvane_exponential, reports_only_its_note_at_time_zero) {
    session design{this_design.elaborate({})};
    EXPECT_EQ(design.take_reports(), (report_list{{severity::note, 231}}));
    design.set("a_valid", "1");
    for (int k = 0; k < 4; ++k) design.cycle();
    EXPECT_EQ(design.take_reports(), report_list{});
}

TEST(talvane_exponential, holds_everything_while_the_clock_is_disabled) {
    exponential_core core;
    session& design = core.design();
    const std::uint32_t first = 0x3F800000, second = 0x40000000, ignored = 0xC0400000;
    design.set_number("a_data", first), design.cycle();
    design.set_number("a_data", second), design.cycle();
    ASSERT_EQ(design.number("result_data"), exponential_reference(first));
    design.set("clock_enable", "0"), design.set_number("a_data", ignored);
    for (int stalled = 0; stalled < 3; ++stalled) {
        design.cycle();
        EXPECT_EQ(design.number("result_data"), exponential_reference(first)) << "cycle " << stalled;
        EXPECT_EQ(design.get("result_valid"), "1");
    }
    design.set("clock_enable", "1"), design.set_number("a_data", first), design.cycle();
    EXPECT_EQ(design.number("result_data"), exponential_reference(second)) << "the operand held through the stall";
    core.check({0x3F000000, 0xBF000000});
}

TEST(talvane_exponential, a_reset_clears_the_valid_and_a_short_one_is_warned_of) {
    exponential_core core;
    session& design = core.design();
    for (int k = 0; k < 3; ++k) design.cycle();
    ASSERT_EQ(design.get("result_valid"), "1");
    // reset_n for each cycle, then result_valid after it.
    const std::pair<const char*, const char*> cycles[] = {{"0", "1"}, {"0", "0"}, {"1", "0"},
                                                          {"1", "0"}, {"1", "1"}, {"1", "1"}};
    for (const auto& [reset_n, valid] : cycles) {
        design.set("reset_n", reset_n), design.cycle();
        EXPECT_EQ(design.get("result_valid"), valid) << "reset_n " << reset_n;
    }
    EXPECT_EQ(design.take_reports(), report_list{}) << "a reset of two cycles";

    for (const char* reset_n : {"0", "1", "1", "1"}) design.set("reset_n", reset_n), design.cycle();
    EXPECT_EQ(design.take_reports(), (report_list{{severity::warning, 74}}));
    core.check({0x3F800000, 0x40490FDB});
}

TEST(talvane_exponential, recovers_from_operands_with_metavalues) {
    exponential_core core;
    session& design = core.design();
    for (const char* operand : {"0011111110000000000000000000000X", "0X111111100000000000000000000000",
                                "X0111111100000000000000000000000", "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU",
                                "0100000001001001000011111101101Z"}) {
        design.set("a_data", operand), design.cycle();
    }
    design.cycle();
    EXPECT_NE(design.get("result_data").find_first_not_of("01"), std::string::npos) << "an unknown result";
    core.check({0x3F800000, 0xBF800000, 0x41200000, 0xC2AEAC4F});
}

} // namespace
} // namespace corvel::test::talvane_exponential
