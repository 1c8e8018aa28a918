/*
 * Fills the look-up tables of the two ROMs and the two constant multipliers, and binds the units'
 * processes and subprograms to their numbers and names. Each builder hands `tabulate` a blank
 * table and a function that gets one word from the ROM package; `tabulate` calls it for every
 * address and returns the filled copy. The builders run during elaboration, so the look-up
 * processes need only index the finished tables. The multipliers share one builder and differ in
 * the constants of their unit.
 */
#include "exp_core/rom_stage.hpp"

#include "corvel/subprogram.hpp"

namespace corvel {
namespace {

using rom_tables::single_fraction;

/// Puts `word_at(address)` into the low `data_width` bits of as many words as the address can select.
template <class Table>
Table tabulate(context& cx, Table table, integer address_width, integer data_width, auto word_at) {
    // `alias` renumbers the word to these bounds, so that it lines up with the slice of the
    // table's word.
    const array_bounds low_bits = downto(data_width - 1, 0);
    // An address width of 4 gives 16 words, n = 0 to 15, so the table must have at least that
    // many. Entries beyond them, and bits above `data_width`, keep what the caller's table held.
    for (integer n = 0, words = vakt_vhdl_pow(2, address_width); n < words; ++n) {
        const vector_ref word = word_at(numeric_std::to_unsigned_of_size(cx, n, address_width)).alias(low_bits);
        table[n].view().slice(low_bits).assign(word);
    }
    return table;
}

// `last_stage` is included: 1 adds the widths of stages 0 and 1, 5 adds only stages 0 to 2, and a
// negative value gives 0.
integer total_address_width(context& cx, integer fraction_width, string_ref selector, integer last_stage) {
    constexpr integer most_stages = 3; // beyond them every stage is 0 bits wide
    integer total = 0;
    for (integer stage = 0; stage <= last_stage && stage < most_stages; ++stage)
        total += rom_tables::address_width(cx, fraction_width, selector, stage);
    return total;
}

// Compares the two stages that a multiplier has, one for each half of its address. The 0 keeps the
// result from being negative.
template <class Unit> integer largest_address_width(context& cx) {
    const string_ref selector = cx.constants<typename Unit::constants>().selector;
    return std::max({0, rom_tables::address_width(cx, single_fraction, selector, 0),
                     rom_tables::address_width(cx, single_fraction, selector, 1)});
}

} // namespace

// The widths repeat those of `single_rom<10, 27>`: 1024 words of 27 bits. They must change
// together, as `tabulate` takes them separately from the table's type.
exp_rom::shape::table exp_rom::build(context& cx) {
    return tabulate(cx, shape::table{}, 10, 27,
                    [&](vector_ref address) { return rom_tables::exp_word(cx, single_fraction, address); });
}

// Here there are 64 words of 6 bits, and `residual_word` takes no fraction width.
residual_rom::shape::table residual_rom::build(context& cx) {
    return tabulate(cx, shape::table{}, 6, 6,
                    [&](vector_ref address) { return rom_tables::residual_word(cx, address); });
}

// `blank_table` is passed by value, so the unit's constant stays all zeros and can start the table
// of either stage. `stage` selects which half's words are produced. With a `data_width` below the
// unit's width, as the low half's narrower words allow, the upper bits stay zero.
template <class Set>
auto constant_multiplier<Set>::build(context& cx, integer stage, integer address_width, integer data_width) ->
    typename shape::table {
    const auto& own = cx.constants<constants>();
    return tabulate(cx, own.blank_table, address_width, data_width, [&](vector_ref address) {
        return rom_tables::stage_word(cx, single_fraction, own.selector, stage, address);
    });
}

// The elaboration builds the tables with these.
template auto quotient_unit::build(context&, integer, integer, integer) -> shape::table;
template auto multiple_unit::build(context&, integer, integer, integer) -> shape::table;

// `total_address_width` gets its selector as an argument, so one function serves both multipliers'
// names. `largest_address_width` reads it from the unit's constants and therefore needs one
// instance for each unit.
CORVEL_SUBPROGRAM(fendral_v7_0_a_d0ddaf6_5a6493e6_sub_685, exp_rom::build)
CORVEL_PROCESS(3685, exp_rom, check_precision)
CORVEL_PROCESS(3686, exp_rom, check_generics)
CORVEL_PROCESS(3688, exp_rom, look_up)
CORVEL_PROCESS(3689, exp_rom, copy)
CORVEL_PROCESS(3692, exp_rom, no_register)
CORVEL_PROCESS(3693, exp_rom, stage)
CORVEL_PROCESS(3694, exp_rom, show)

CORVEL_SUBPROGRAM(fendral_v7_0_a_30508f26_5a6493e6_sub_686, residual_rom::build)
CORVEL_PROCESS(3701, residual_rom, look_up)
CORVEL_PROCESS(3702, residual_rom, copy)
CORVEL_PROCESS(3705, residual_rom, no_register)
CORVEL_PROCESS(3706, residual_rom, stage)
CORVEL_PROCESS(3707, residual_rom, show)

CORVEL_SUBPROGRAM(fendral_v7_0_a_6d1cc28b_5a6493e6_sub_380, total_address_width)
CORVEL_SUBPROGRAM(fendral_v7_0_a_6d1cc28b_5a6493e6_sub_381, largest_address_width<quotient_unit>)
CORVEL_SUBPROGRAM(fendral_v7_0_a_6d1cc28b_5a6493e6_sub_382, quotient_unit::build)
CORVEL_SUBPROGRAM(fendral_v7_0_a_31621a54_5a6493e6_sub_443, total_address_width)
CORVEL_SUBPROGRAM(fendral_v7_0_a_31621a54_5a6493e6_sub_444, largest_address_width<multiple_unit>)
CORVEL_SUBPROGRAM(fendral_v7_0_a_31621a54_5a6493e6_sub_445, multiple_unit::build)

#define BOTH(name, in_quotient_unit, in_multiple_unit)    \
    CORVEL_PROCESS(in_quotient_unit, quotient_unit, name) \
    CORVEL_PROCESS(in_multiple_unit, multiple_unit, name)

BOTH(check_precision, 1592, 2012)
BOTH(check_generics, 1593, 2013)
BOTH(start_total, 1594, 2014)
BOTH(look_up_low, 1611, 2031)
BOTH(copy_low, 1612, 2032)
BOTH(pad_low, 1616, 2036)
BOTH(place_low, 1617, 2037)
BOTH(control_low, 1619, 2041)
BOTH(look_up_high, 1813, 2583)
BOTH(copy_high, 1814, 2584)
BOTH(no_register, 1818, 2588)
BOTH(place_high, 1819, 2589)
BOTH(control_high, 1821, 2593)
BOTH(show, 2000, 3135)

} // namespace corvel
