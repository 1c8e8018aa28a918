// The units that look values up. Each holds its tables as constants, which its own builder fills from the
// ROM package during elaboration.
#pragma once

#include "corvel/native.hpp"
#include "corvel/process.hpp"
#include "fp_tables/rom_tables.hpp"

namespace corvel {

template <int AddressWidth, int Width> struct rom_shape {
    using word = logic_vector<Width>;
    using table = fixed_array<word, downto((1 << AddressWidth) - 1, 0)>;

    /// The low `Bits` of the word that the address selects.
    template <int Bits = Width>
    static logic_vector<Bits> read(context& cx, const table& words, vector_ref address) {
        return slice<Bits - 1, 0>(words[numeric_std::unsigned_to_integer(cx, address)]);
    }
};

template <int AddressWidth, int Width> struct single_rom : instance_block {
    using shape = rom_shape<AddressWidth, Width>;
    static constexpr int address_width = AddressWidth;

    in<any_width> address;
    out<Width> data;
    wire_of<typename shape::table> table;
    wire<Width> word, word_copy, output_stage;

    CORVEL_CONCURRENT(look_up, word <<= of(shape::template read<>, cx, table, address));
    CORVEL_CONCURRENT(copy, word_copy <<= word);
    CORVEL_SEQUENTIAL(no_register, drives(), on()) { vakt_calloca(0); }
    CORVEL_CONCURRENT(stage, via<drive::range>(output_stage) <<= word_copy);
    CORVEL_CONCURRENT(show, via<drive::transport>(data) <<= output_stage);
};

/// exp(a), for the ten leading bits a of the reduced argument.
struct exp_rom : single_rom<10, 27> {
    static shape::table build(context&);

    // Both checks of its generics pass, so all that remains of them is the wait.
    CORVEL_SEQUENTIAL(check_precision, drives(), on()) { self.wait_forever(); }
    CORVEL_SEQUENTIAL(check_generics, drives(), on()) { self.wait_forever(); }
};

/// exp(z) - 1 - z, for the six leading bits of the rest.
struct residual_rom : single_rom<6, 6> {
    static shape::table build(context&);
};

/// Multiplies by a constant: `rounding`, plus or minus a table word for each half of the address. Two add/sub
/// units carry the running total from element 0 of `totals` to element 2, whose top bits are the product.
template <class Set> struct constant_multiplier : instance_block {
    static constexpr int width = Set::width, low_width = Set::low_width, address_width = Set::address_width;
    using shape = rom_shape<address_width, width>;

    struct constants {
        static constexpr image_offset offset = Set::offset;

        std::remove_const_t<decltype(Set::selector)> selector = Set::selector;
        typename shape::table blank_table;
        typename shape::word rounding = shape::word::of_number(1 << (Set::dropped_bits - 1));
        logic_vector<width - low_width> low_padding = logic_vector<width - low_width>::all('0');

        constants() { blank_table.view().fill(shape::word::all('0')); }
    };
    static typename shape::table build(context&, integer stage, integer address_width, integer data_width);

    in<any_width> address; ///< its halves reach `low_address` and `high_address` through lines
    in<> low_sign, high_sign;
    out<width - Set::dropped_bits> product;
    wire<address_width> low_address, high_address;
    wire_of<typename shape::table> low_table, high_table;
    wire_of<fixed_array<typename shape::word, to(0, 2)>> totals; ///< elements 1 and 2 come from the adders
    wire<low_width> low_word, low_copy;
    wire<width> low_term, high_word, high_copy, high_term;
    wire<> subtract_low, subtract_high;

    CORVEL_SEQUENTIAL(check_precision, drives(), on()) { self.wait_forever(); }
    CORVEL_SEQUENTIAL(check_generics, drives(), on()) { self.wait_forever(); }
    CORVEL_CONCURRENT(start_total, element<0>(totals) <<= cx.constants<constants>().rounding);

    CORVEL_CONCURRENT(look_up_low, low_word <<= of(shape::template read<low_width>, cx, low_table, low_address));
    CORVEL_CONCURRENT(copy_low, low_copy <<= low_word);
    CORVEL_CONCURRENT(pad_low, slice<width - 1, low_width>(low_term) <<= cx.constants<constants>().low_padding);
    CORVEL_CONCURRENT(place_low, slice<low_width - 1, 0>(low_term) <<= low_copy);
    CORVEL_CONCURRENT(control_low, subtract_low <<= Set::subtracts(low_sign));
    unused<608> before_high_stage; ///< room that the image keeps there, so that each control lies where its sign's
                                   ///< routine wakes it

    CORVEL_CONCURRENT(look_up_high, high_word <<= of(shape::template read<>, cx, high_table, high_address));
    CORVEL_CONCURRENT(copy_high, high_copy <<= high_word);
    CORVEL_SEQUENTIAL(no_register, drives(), on()) { vakt_calloca(0); }
    CORVEL_CONCURRENT(place_high, via<drive::range>(high_term) <<= high_copy);
    CORVEL_CONCURRENT(control_high, subtract_high <<= Set::subtracts(high_sign));

    CORVEL_CONCURRENT(show, product <<= slice<width - 1, Set::dropped_bits>(element<2>(totals)));
};

/// The quotient by ln 2, rounded: (4 + first + second) / 8.
struct by_inverse_ln2 {
    static constexpr int address_width = 5, low_width = 6, width = 11, dropped_bits = 3;
    static constexpr image_offset offset = 1108405;
    static constexpr auto selector = rom_tables::narrow_set;
    static logic subtracts(const in<>&) { return '0'; }
};

/// A multiple of ln 2, with the opposite sign of the operand: (2 -+ first -+ second) / 4.
struct by_ln2 {
    static constexpr int address_width = 4, low_width = 32, width = 36, dropped_bits = 2;
    static constexpr image_offset offset = 1109414;
    static constexpr auto selector = rom_tables::wide_set;
    static auto subtracts(const in<>& negative) { return ~negative; }
};

using quotient_unit = constant_multiplier<by_inverse_ln2>;
using multiple_unit = constant_multiplier<by_ln2>;

} // namespace corvel
