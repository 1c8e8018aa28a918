#include "tests/support/exponential_reference.hpp"

#include "elaboration/talvane/rom_words.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <memory>

namespace corvel::test {
namespace {

/// The words of a ROM, read as unsigned numbers.
template <class Block> std::array<std::int64_t, Block::size> numbers(const Block& rom) {
    std::array<std::int64_t, Block::size> values{};
    for (int address = 0; address < Block::size; ++address)
        for (logic bit : rom.words[address]) values[address] = 2 * values[address] + (bit == '1');
    return values;
}

/// The words as the elaboration computes them for the snapshot. Below, X is |x| in units of 2^-26, and r is
/// the reduced argument.
struct tables {
    explicit tables(const rom_tables::constants& c)
        : quotient_low(numbers(c.narrow_single_0)), quotient_high(numbers(c.narrow_single_1)),
          multiple_low(numbers(c.wide_single_0)), multiple_high(numbers(c.wide_single_1)),
          exp_head(numbers(c.exp_single)), exp_rest(numbers(c.residual)) {}

    /// (i + 1/2) / ln 2 and 32 j / ln 2, for the low five bits i of |x| in eighths and its high five j. Their
    /// sum is 8 |x| / ln 2, taken in the middle of the step of an eighth.
    std::array<std::int64_t, 32> quotient_low, quotient_high;
    /// i ln 2 and 16 j ln 2 in units of 2^-28, for the low and high four bits of n: L = n ln 2.
    std::array<std::int64_t, 16> multiple_low, multiple_high;
    /// e^a in units of 2^-26, for the leading ten bits of r, a signed number of 1024ths, plus the mean of what
    /// the product leaves out by not seeing the word's ten low bits.
    std::array<std::int64_t, 1024> exp_head;
    /// e^z - 1 - z in units of 2^-26, for the rest z of r, in the middle of each step of 2^-16.
    std::array<std::int64_t, 64> exp_rest;
};

const tables& words() {
    static const tables computed = [] {
        const auto c = std::make_unique<rom_tables::constants>();
        talvane::compute_rom_words(*c);
        return tables{*c};
    }();
    return computed;
}

/// m / 2^places, rounded to nearest with ties to even. Places below zero multiply.
std::int64_t divided_to_nearest_even(std::int64_t m, int places) {
    if (places <= 0) return m << -places;
    const std::int64_t kept = m >> places, rest = m - (kept << places), half = std::int64_t{1} << (places - 1);
    return kept + (rest > half || (rest == half && kept & 1));
}

constexpr std::uint32_t quiet_nan = 0x7FC00000, positive_infinity = 0x7F800000, one = 0x3F800000;

} // namespace

std::uint32_t exponential_reference(std::uint32_t operand) {
    const tables& table = words();
    const bool negative = operand >> 31;
    const int field = operand >> 23 & 0xFF;
    const std::int64_t fraction = operand & 0x7FFFFF, mantissa = fraction | 1 << 23;
    if (field == 0xFF && fraction) return quiet_nan;
    if (field > 133) return negative ? 0 : positive_infinity;
    if (field < 101) return one;

    const std::int64_t X = divided_to_nearest_even(mantissa, 124 - field); // |x| 2^26
    const std::int64_t eighths = X >> 23;
    // e^x = 2^n e^r, with n about |x| / ln 2 and the reduced argument r = |x| - n ln 2, or n ln 2 - |x| for a
    // negative operand.
    const std::int64_t n = (4 + table.quotient_low[eighths & 31] + table.quotient_high[eighths >> 5]) >> 3;
    const std::int64_t L = table.multiple_low[n & 15] + table.multiple_high[n >> 4];
    const std::int64_t Y = (negative ? ((2 + L) >> 2) - X : ((2 - L) >> 2) + X) & ((1 << 26) - 1);

    // Y is r in units of 2^-26, in two's complement. e^r is the product of the exponentials of its leading ten
    // bits, A, and of the rest, Z.
    const std::int64_t A = Y >> 16, Z = Y & 0xFFFF;
    const std::int64_t head = table.exp_head[A];
    const std::int64_t power = ((head << 16) + 6144 + (Z + table.exp_rest[Z >> 10]) * (head >> 10)) >> 17;
    // The power is e^r in units of 2^-25. Rounding it half up to 24 bits may carry into the exponent.
    const std::int64_t below_one = 1 - (power >> 25);
    const std::int64_t significand = ((power >> (1 - below_one)) + 1) >> 1;
    const std::int64_t carry = significand >> 24;
    const std::int64_t exponent = 127 - below_one + carry + (negative ? -n : n);
    if (exponent >= 255) return positive_infinity;
    if (exponent <= 0) return 0;
    return std::uint32_t(exponent << 23 | (significand & 0x7FFFFF));
}

exponential_accuracy accuracy_of(std::uint32_t operand, std::uint32_t result) {
    const long double exact = std::exp(static_cast<long double>(std::bit_cast<float>(operand)));
    // Taken by its bits, as a 32-bit target may keep a float in a wider register.
    const auto nearest = std::bit_cast<std::uint32_t>(float(exact));
    if (nearest == positive_infinity) return {true, result == positive_infinity, 0};
    if (nearest >> 23 == 0) return {true, result == 0, 0};

    const int field = result >> 23 & 0xFF;
    if (field == 0 || field == 0xFF) return {false, false, INFINITY};
    const long double value = std::bit_cast<float>(result);
    return {false, result == nearest, std::fabs(value - exact) / std::ldexp(1.0L, field - 150)};
}

} // namespace corvel::test
