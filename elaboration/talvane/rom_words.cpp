#include "elaboration/talvane/rom_words.hpp"

#include <stdexcept>

namespace corvel::talvane {
namespace {

/// 113 bits, which leaves over 40 to spare for rounding the widest word.
using quad = __float128;

quad two_to(int power) { return quad(std::uint64_t{1} << power / 2) * quad(std::uint64_t{1} << (power + 1) / 2); }

/// By its series, for |x| <= 1/2.
quad exp(quad x) {
    quad sum = 1;
    for (int n = 30; n > 0; --n) sum = 1 + sum * x / n;
    return sum;
}

/// The sum of 1 / (n 2^n).
quad log_of_2() {
    quad sum = 0;
    for (int n = 120; n > 0; --n) sum = (sum + quad(1) / n) / 2;
    return sum;
}

template <class Word> Word nearest_word(quad value) {
    quad rest = (value + 0.5) / two_to(Word::bounds.length);
    if (rest < 0 || rest >= 1) throw std::range_error("a value does not fit its ROM's words");
    Word word;
    for (logic& bit : word) {
        rest *= 2;
        bit = logic::of_bit(rest >= 1);
        rest -= bit == '1';
    }
    return word;
}

template <class Block> void fill(Block& rom, auto value_at) {
    for (int address = 0; address < Block::size; ++address) {
        rom.keys[address] = Block::address::of_number(address);
        rom.words[address] = nearest_word<typename Block::word>(value_at(address));
    }
    rom.others = Block::word::all('X');
}

/// An address of `bits` bits as a fraction in two's complement, from -1/2 up to 1/2.
quad signed_fraction(int address, int bits) {
    const quad fraction = address / two_to(bits);
    return fraction < 0.5 ? fraction : fraction - 1;
}

} // namespace

void compute_rom_words(rom_tables::constants& tables) {
    const quad ln2 = log_of_2();
    const auto multiples_of = [](quad step) { return [=](int i) { return i * step; }; };

    // The bits below the first stage's are not looked at, so it takes the middle of their range.
    for (auto* rom : {&tables.narrow_single_0, &tables.narrow_double_0})
        fill(*rom, [=](int i) { return (i + 0.5) / ln2; });
    for (auto* rom : {&tables.narrow_single_1, &tables.narrow_double_1}) fill(*rom, multiples_of(32 / ln2));
    fill(tables.narrow_double_2, multiples_of(1024 / ln2));

    fill(tables.wide_single_0, multiples_of(ln2 * two_to(28)));
    fill(tables.wide_single_1, multiples_of(16 * ln2 * two_to(28)));
    fill(tables.wide_double_0, multiples_of(ln2 * two_to(59)));
    fill(tables.wide_double_1, multiples_of(64 * ln2 * two_to(59)));

    // The multiplier does not see the word's ten low bits; the second term makes up for their mean product.
    fill(tables.exp_single, [](int i) {
        const quad value = exp(signed_fraction(i, 10)) * two_to(26);
        return value + quad(int(value + 0.5) % 1024) / 2048;
    });
    fill(tables.exp_double, [](int i) { return exp(signed_fraction(i, 9)) * two_to(56); });

    fill(tables.residual, [](int i) {
        const quad z = (i + 0.5) / two_to(16);
        return (exp(z) - 1 - z) * two_to(26);
    });
}

} // namespace corvel::talvane
