// The exponential core's arithmetic in plain integers, bit for bit, and how far a result lies from the true
// exponential. It shares the ROM package's words with the design, and nothing else.
#pragma once

#include <cstdint>

namespace corvel::test {

/// e^x of a single-precision operand, as the core computes it.
std::uint32_t exponential_reference(std::uint32_t operand);

/// A result against e^x of its operand, computed in long double.
struct exponential_accuracy {
    /// e^x overflows or underflows a float: the arithmetic defines +infinity or +0, and no error in ulp.
    bool beyond_range;
    /// The result is e^x rounded to nearest, or the defined result beyond the range.
    bool correctly_rounded;
    /// |result - e^x| in units of the last place of the result; infinite for +infinity or +0 within the range.
    long double error;
};

exponential_accuracy accuracy_of(std::uint32_t operand, std::uint32_t result);

} // namespace corvel::test
