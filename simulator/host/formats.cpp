/*
 * Converts between the text in a vector table and the elements of a port, with the leftmost
 * element as the most significant bit. Each entry of the table of formats joins a suffix and the
 * widths it suits to a parser, a printer and a description for error messages. A caller looks an
 * entry up once and must check the port's width against it, since the numeric conversions work in
 * 64 bits and do not check that themselves.
 */
#include "simulator/host/formats.hpp"

#include <bit>
#include <charconv>
#include <optional>

namespace corvel::host {
namespace {

using elements = std::span<const logic>;

/// As in numeric_std, 'L' and 'H' count as digits.
std::optional<std::uint64_t> number_in(elements value) {
    // Higher bits would be shifted out unnoticed beyond 64 elements, which is why the numeric
    // formats stop at that width.
    std::uint64_t number = 0;
    for (logic each : value) {
        if (!each.known()) return {};
        number = number << 1 | (each.code & 1);
    }
    return number;
}

/// False if the number does not fit.
bool set_number(std::uint64_t number, std::span<logic> value) {
    // Fills from the right and shifts the number down, so whatever remains did not fit. Writing 9
    // into three elements stores "001" and leaves 1, which gives false.
    for (auto each = value.rbegin(); each != value.rend(); ++each, number >>= 1) *each = logic::of_bit(number & 1);
    return number == 0;
}

template <class Number> bool read_all(std::string_view text, Number& number, auto... base) {
    // The whole text must be consumed, so "12x" is refused although from_chars reads 12 from it.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number, base...);
    return error == std::errc{} && end == text.end();
}

template <int Base> bool parse_unsigned(std::string_view text, std::span<logic> value) {
    std::uint64_t number;
    // The number is set only if reading succeeds, so the order of the two calls matters.
    return read_all(text, number, Base) && set_number(number, value);
}

bool parse_float(std::string_view text, std::span<logic> value) {
    // from_chars takes no leading plus, so one is dropped here. In "+-1" it stays, and the text is
    // refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    float number;
    return read_all(text, number) && set_number(std::bit_cast<std::uint32_t>(number), value);
}

bool parse_symbols(std::string_view text, std::span<logic> value) {
    if (text.size() != value.size()) return false;
    std::ranges::copy(text, value.begin());
    // The copy turns any character into an element, so validity can be judged only afterwards.
    return std::ranges::all_of(value, &logic::valid);
}

void print_symbols(elements value, std::string& line) {
    for (logic each : value) line += each.valid() ? each.symbol() : '?';
}

void print_hex(elements value, std::string& line) {
    for (std::size_t bits; !value.empty(); value = value.subspan(bits)) {
        // The leftmost digit takes the odd bits, so that the rest fall into fours: ten elements
        // are split into 2, 4 and 4.
        bits = (value.size() - 1) % 4 + 1;
        // A group with a metavalue selects entry 16, the 'X', and leaves the other digits
        // readable.
        line += "0123456789ABCDEFX"[number_in(value.first(bits)).value_or(16)];
    }
}

template <class Number, class Bits> void print_as(elements value, std::string& line) {
    char text[32];
    if (const auto number = number_in(value))
        line.append(text, std::to_chars(text, std::end(text), std::bit_cast<Number>(Bits(*number))).ptr);
    else line += 'X';
}

const format formats[] = {
    {"", 1, SIZE_MAX, parse_symbols, print_symbols,
     [](std::size_t width) { return std::to_string(width) + " of the characters " + logic::symbols; }},
    {":hex", 1, 64, parse_unsigned<16>, print_hex,
     [](std::size_t width) { return "a hexadecimal number of at most " + std::to_string(width) + " bits"; }},
    {":dec", 1, 64, parse_unsigned<10>, print_as<std::uint64_t, std::uint64_t>,
     [](std::size_t width) {
         // The largest number is all ones shifted down to the width: 255 for 8. A width of 0 would
         // shift by 64, which is undefined, so the entry starts at 1.
         return "a decimal number from 0 to " + std::to_string(~std::uint64_t{} >> (64 - width));
     }},
    {":float", 32, 32, parse_float, print_as<float, std::uint32_t>,
     [](std::size_t) { return std::string("a decimal number within single precision, inf or nan"); }},
};

} // namespace

const format* find_format(std::string_view suffix) {
    const format* found = std::ranges::find(formats, suffix, &format::suffix);
    return found == std::end(formats) ? nullptr : found;
}

} // namespace corvel::host
