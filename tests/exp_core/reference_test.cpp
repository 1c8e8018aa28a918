/*
 * Checks the software model of the exponential, first against fixed pairs of bit patterns and then
 * against a measure of accuracy. Both tests hand single-precision patterns to
 * exponential_reference; the second passes operand and result on to accuracy_of, which tells the
 * error and whether the operand is beyond the range. No design is simulated here.
 */
#include "tests/support/exponential_reference.hpp"

#include <gtest/gtest.h>
#include <random>

namespace corvel::test::exponential {

TEST(exponential_reference, worked_values_and_the_classes_beyond_the_range) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0x3F800000, 0x402DF854},
        {0xBF800000, 0x3EBC5AB2},
        {0x41200000, 0x46AC14EF},
        {0xB3800000, 0x3F7FFFFF},
        {0x42B17217, 0x7F7FFF84},
        {0x42B17218, 0x7F800000},
        {0xC2AEAC4F, 0x00800026},
        {0xC2AEAC50, 0x00000000},
        // NaNs of either sign come out quiet and positive.
        {0x7F800001, 0x7FC00000},
        {0xFFFFFFFF, 0x7FC00000},
        {0x7F800000, 0x7F800000},
        {0xFF800000, 0x00000000},
        {0x43000000, 0x7F800000},
        {0xC3000000, 0x00000000},
        // Below 2^-26 the result is 1.0, whatever the sign; zeros and subnormals are among them.
        {0x00000000, 0x3F800000},
        {0x80000001, 0x3F800000},
        {0x327FFFFF, 0x3F800000},
        {0xB27FFFFF, 0x3F800000},
        {0x32800000, 0x3F800000},
        {0xB2800000, 0x3F800000},
    };
    for (auto [operand, result] : cases) EXPECT_EQ(exponential_reference(operand), result) << std::hex << operand;
}

TEST(exponential_reference, stays_within_one_ulp_of_the_exponential) {
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
    // lambda that returns the error.
    const auto error_at = [](std::uint32_t operand) {
        const exponential_accuracy accuracy = accuracy_of(operand, exponential_reference(operand));
        EXPECT_FALSE(accuracy.beyond_range) << std::hex << operand;
        return accuracy.error;
    };
    EXPECT_NEAR(error_at(0x420A901B), 0.9963, 0.00005);

    // The fixed seed repeats the same operands on each run. Fields 98 to 134 span magnitudes from
    // 2^-29 to just below 2^8, so the sweep runs from results of 1.0 into overflow and underflow.
    std::mt19937 random{2026};
    long double worst = 0;
    for (std::uint32_t field = 98; field <= 134; ++field)
        for (std::uint32_t sign : {0u, 1u})
            for (int n = 0; n < 8192; ++n) {
                // Sign 1 and field 127 give 0xBF800000 with a random 23-bit mantissa below it.
                const std::uint32_t operand = sign << 31 | field << 23 | (random() & 0x7FFFFF);
                const exponential_accuracy accuracy = accuracy_of(operand, exponential_reference(operand));
                if (accuracy.beyond_range) ASSERT_TRUE(accuracy.correctly_rounded) << std::hex << operand;
                else ASSERT_LT(accuracy.error, 1) << std::hex << operand;
                worst = std::max(worst, accuracy.error);
            }
    EXPECT_GT(worst, 0.5);
}

} // namespace corvel::test::exponential
