// Nine-valued logic, its vectors of fixed width, and the IEEE 1164 operators as processes expand them.
#pragma once

#include "corvel/array.hpp"

#include <concepts>
#include <functional>

namespace corvel {

/// A `std_ulogic` value, written as in VHDL: `logic enable = '1'`.
struct logic {
    static constexpr char symbols[] = "UX01ZWLH-";
    static constexpr byte values = 9;

    byte code;

    logic() = default;
    /// Any other character gives a code that is not `valid`.
    constexpr logic(std::same_as<char> auto symbol) : code(codes[static_cast<unsigned char>(symbol)]) {}
    // Codes are looked up at compile time even where nothing is optimized, since these run per element.
    static constexpr logic of_bit(bool bit) {
        constexpr logic zero = '0';
        logic value = zero;
        value.code |= bit;
        return value;
    }

    constexpr char symbol() const { return symbols[code]; }
    constexpr bool valid() const { return code < values; }
    /// Exactly '0' or '1', whose codes differ only in the lowest bit.
    constexpr bool clean() const {
        constexpr logic one = '1';
        return (code | 1) == one.code;
    }
    /// '0', '1', 'L' or 'H'. The lowest bit of the code is then the value.
    constexpr bool known() const {
        constexpr logic high = 'H';
        return (code | 5) == high.code;
    }

    friend constexpr auto operator<=>(logic, logic) = default;

private:
    /// The code of each character, so that code that is not optimized converts one in a single load.
    static constexpr std::array<byte, 256> codes = [] {
        std::array<byte, 256> table;
        table.fill(byte(-1));
        for (byte position = 0; position < values; ++position)
            table[static_cast<unsigned char>(symbols[position])] = position;
        return table;
    }();
};

using vector_ref = array_view<const logic>;

/// `std_logic_vector (Width - 1 downto 0)`, written as in VHDL: `logic_vector<4> mode = "0101"`.
template <int Width> struct logic_vector : fixed_array<logic, downto(Width - 1, 0)> {
    logic_vector() = default;
    constexpr logic_vector(const char (&literal)[Width + 1]) { std::copy_n(literal, Width, this->begin()); }

    static constexpr logic_vector all(logic value) {
        logic_vector result;
        result.elements.fill(value);
        return result;
    }
    static constexpr logic_vector of_number(std::uint64_t number) {
        logic_vector result;
        for (int position = Width - 1; position >= 0; --position, number >>= 1)
            result.elements[position] = logic::of_bit(number & 1);
        return result;
    }

    /// The predefined relations, which compare codes from the left.
    friend bool operator==(const logic_vector& a, const logic_vector& b) {
        return same_bytes(&a.begin()->code, &b.begin()->code, Width);
    }
    friend bool operator>(const logic_vector& a, const logic_vector& b) { return a.elements > b.elements; }
};
template <std::size_t Size> logic_vector(const char (&)[Size]) -> logic_vector<int(Size) - 1>;

/// The number of bytes that a value of a type takes in a signal.
template <class T> inline constexpr int width_of = sizeof(T);
template <> inline constexpr int width_of<logic_vector<0>> = 0;

/// One entry for each code; a two-operand table has one such row for each left operand.
using logic_row = logic_vector<logic::values>;
using logic_table = std::array<logic_row, logic::values>;

namespace ieee_tables {
// clang-format off
inline constexpr logic_table resolution{{
    "UUUUUUUUU", "UXXXXXXXX", "UX0X0000X", "UXX11111X", "UX01ZWLHX", "UX01WWWWX", "UX01LWLWX", "UX01HWWHX", "UXXXXXXXX"}};
inline constexpr logic_table conjunction{{
    "UU0UUU0UU", "UX0XXX0XX", "000000000", "UX01XX01X", "UX0XXX0XX", "UX0XXX0XX", "000000000", "UX01XX01X", "UX0XXX0XX"}};
inline constexpr logic_table disjunction{{
    "UUU1UUU1U", "UXX1XXX1X", "UX01XX01X", "111111111", "UXX1XXX1X", "UXX1XXX1X", "UX01XX01X", "111111111", "UXX1XXX1X"}};
inline constexpr logic_table difference{{
    "UUUUUUUUU", "UXXXXXXXX", "UX01XX01X", "UX10XX10X", "UXXXXXXXX", "UXXXXXXXX", "UX01XX01X", "UX10XX10X", "UXXXXXXXX"}};
// clang-format on
inline constexpr logic_row negation = "UX10XX10X";
inline constexpr logic_row x01 = "XX01XX01X";
} // namespace ieee_tables

constexpr logic operator&(logic a, logic b) { return ieee_tables::conjunction[a.code].elements[b.code]; }
constexpr logic operator|(logic a, logic b) { return ieee_tables::disjunction[a.code].elements[b.code]; }
constexpr logic operator^(logic a, logic b) { return ieee_tables::difference[a.code].elements[b.code]; }
constexpr logic operator~(logic a) { return ieee_tables::negation.elements[a.code]; }

/// Applies an operator by position. Clean operands, the usual case, need no table: the operator works on
/// the codes themselves, in a loop that the compiler turns into a few vector instructions.
template <int Width>
logic_vector<Width> elementwise(const logic_vector<Width>& a, const logic_vector<Width>& b, auto operation) {
    constexpr byte zero = logic('0').code;
    logic_vector<Width> result;
    byte stray = 0;
    for (int i = 0; i < Width; ++i) {
        stray |= (a.elements[i].code ^ zero) | (b.elements[i].code ^ zero);
        result.elements[i].code = operation(a.elements[i].code, b.elements[i].code) | zero;
    }
    if (stray > 1) [[unlikely]]
        std::transform(a.begin(), a.end(), b.begin(), result.begin(), operation);
    return result;
}

template <int Width> auto operator&(const logic_vector<Width>& a, const logic_vector<Width>& b) {
    return elementwise(a, b, std::bit_and{});
}
template <int Width> auto operator|(const logic_vector<Width>& a, const logic_vector<Width>& b) {
    return elementwise(a, b, std::bit_or{});
}
template <int Width> auto operator^(const logic_vector<Width>& a, const logic_vector<Width>& b) {
    return elementwise(a, b, std::bit_xor{});
}
template <int Width> auto operator~(const logic_vector<Width>& a) { return a ^ logic_vector<Width>::all('1'); }

/// Bits `High downto Low`, checked at compile time.
template <int High, int Low, int Width> auto slice(const logic_vector<Width>& whole) {
    static_assert(0 <= Low && Low <= High && High < Width);
    return load<logic_vector<High - Low + 1>>(whole.begin() + (Width - 1 - High));
}
template <int Index, int Width> logic bit(const logic_vector<Width>& whole) {
    return slice<Index, Index>(whole).elements[0];
}

} // namespace corvel
