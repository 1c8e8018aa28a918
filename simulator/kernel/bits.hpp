// Vectors as binary numbers. Up to 64 elements of '0' and '1', which is nearly always the case, go
// through a machine word eight at a time; anything else is read digit by digit.
#pragma once

#include "corvel/logic.hpp"

#include <optional>

namespace corvel::kernel {

inline constexpr std::uint64_t every_byte = 0x0101010101010101, all_zeros = every_byte * logic('0').code;
/// Multiplying by this gathers the low bit of every byte, first byte highest, or spreads a byte likewise.
inline constexpr std::uint64_t bit_shuffle = 0x8040201008040201;

/// A vector that is read as a number, leftmost element highest, and extended as far as needed.
struct operand {
    vector_ref elements;
    bool is_signed;

    integer width() const { return elements.length(); }
    bool known() const { return std::ranges::all_of(elements, &logic::known); }
    bool bit(integer n) const {
        if (n < width()) return elements.data[width() - 1 - n].code & 1;
        return is_signed && width() > 0 && (elements.data[0].code & 1);
    }

    /// The number modulo 2^64, if it has 1 to 64 clean elements.
    std::optional<std::uint64_t> word() const {
        if (width() < 1 || width() > 64) return {};
        std::uint64_t value = 0, stray = 0;
        const logic* next = elements.begin();
        for (; elements.end() - next >= 8; next += 8) {
            const auto eight = load<std::uint64_t>(next) ^ all_zeros;
            stray |= eight;
            value = value << 8 | eight * bit_shuffle >> 56;
        }
        for (; next != elements.end(); ++next) {
            stray |= next->code ^ logic('0').code;
            value = value << 1 | (next->code & 1);
        }
        if (stray & ~every_byte) return {};
        const int spare = 64 - width();
        return is_signed ? std::uint64_t(std::int64_t(value << spare) >> spare) : value;
    }
};

/// Writes the low bits of `value` to at most 64 elements.
inline void write_word(array_view<logic> result, std::uint64_t value) {
    logic* end = result.end();
    for (; end - result.begin() >= 8; end -= 8, value >>= 8)
        store_at(end - 8, ((value & 0xFF) * bit_shuffle >> 7 & every_byte) | all_zeros);
    for (; end != result.begin(); value >>= 1) *--end = logic::of_bit(value & 1);
}

/// Writes `digit(n)` to bit n, from the lowest bit up.
void write_digits(array_view<logic> result, auto digit) {
    for (integer n = 0; n < result.length(); ++n) result.data[result.length() - 1 - n] = logic::of_bit(digit(n));
}

} // namespace corvel::kernel
