/*
 * Answers questions about the shape of the exponential's lookup tables and reads words out of
 * them. Questions about a table set pass through one selection step, which matches the selector
 * first and the precision second and yields up to three ROM views. A view with zero widths stands
 * for a missing ROM, so width queries come out as 0 without tests of their own, while word queries
 * fall back to a filler word. The exponential's own table is chosen by precision alone, and the
 * residual table needs no choice. The bindings at the end give each function, table and constant
 * its symbol.
 */
#include "fp_tables/rom_tables.hpp"

#include "corvel/subprogram.hpp"

namespace corvel::rom_tables {
namespace {

/// The stages of one set in one precision.
struct chain {
    // Stages that an initializer leaves out have zero widths and null pointers. Only the narrow
    // set in double precision fills all three.
    rom stages[3];

    // The unsigned comparison turns a negative stage into a huge number, so one test refuses both
    // -1 and 3.
    rom operator[](integer stage) const { return unsigned(stage) < std::size(stages) ? stages[stage] : rom{}; }
};

// `own_names` picks the calling function's own copy of the set names. An unknown selector or
// fraction width gives an empty chain.
chain select_chain(context& cx, set_names constants::*own_names, integer fraction_field_width,
                   string_ref selector) {
    const constants& tables = cx.constants<constants>();
    const set_names& names = tables.*own_names;
    // Padding brings both sides to 25 characters before they are compared, so "mul_ln2" gains 18
    // blanks and trailing blanks in a selector make no difference.
    const set_names::name name = names.selector_pad.with_start(selector);
    const auto by_precision = [=](const chain& for_single, const chain& for_double) {
        return fraction_field_width == single_fraction   ? for_single
               : fraction_field_width == double_fraction ? for_double
                                                         : chain{};
    };
    // The views point into the constants rather than copying them, so a chain is cheap to return
    // but relies on the constants staying in place.
    if (name == names.wide_set_name)
        return by_precision({tables.wide_single_0.view(), tables.wide_single_1.view()},
                            {tables.wide_double_0.view(), tables.wide_double_1.view()});
    // The stages' address widths add up to 5 + 5 = 10 bits in single precision and 5 + 5 + 4 = 14
    // in double.
    if (name == names.narrow_set_name)
        return by_precision(
            {tables.narrow_single_0.view(), tables.narrow_single_1.view()},
            {tables.narrow_double_0.view(), tables.narrow_double_1.view(), tables.narrow_double_2.view()});
    return {};
}

// Declared without a body, because it serves only inside `decltype`, to recover a ROM's type from
// a pointer to its member.
template <class Block> Block block_type(Block constants::*);

/// The function of one ROM.
template <auto Block>
vector_ref look_up(context& cx, const typename decltype(block_type(Block))::address& address) {
    // The parameter's type already fixes the address width. When no key matches, `read` stops at
    // index `size` and so lands on `others`, which must stay directly behind `words` in
    // `rom_block`.
    return (cx.constants<constants>().*Block).view().read(address);
}

// Wraps a compile-time value in a function, so that a plain constant can be bound to a symbol as
// well.
template <auto Value> auto constant() { return Value; }

} // namespace

integer stage_count(context& cx, integer fraction_field_width, string_ref selector) {
    const chain set = select_chain(cx, &constants::stage_count_names, fraction_field_width, selector);
    // A nonzero data width marks a stage that exists, so the narrow set counts 3 in double
    // precision and an unknown set 0.
    return integer(std::ranges::count_if(set.stages, &rom::data_width));
}

integer address_width(context& cx, integer fraction_field_width, string_ref selector, integer stage) {
    return select_chain(cx, &constants::address_width_names, fraction_field_width, selector)[stage].address_width;
}

integer data_width(context& cx, integer fraction_field_width, string_ref selector, integer stage) {
    return select_chain(cx, &constants::data_width_names, fraction_field_width, selector)[stage].data_width;
}

integer largest_data_width(context& cx, integer fraction_field_width, string_ref selector, integer stage) {
    const chain set = select_chain(cx, &constants::largest_data_width_names, fraction_field_width, selector);
    // The stage is tested first, since the maximum runs over the whole set. The wide set in double
    // precision has words of 65 and 70 bits: stages 0 and 1 both give 70, stage 2 gives 0. Empty
    // stages cannot win the maximum.
    return set[stage].data_width ? std::ranges::max(set.stages, {}, &rom::data_width).data_width : 0;
}

storage stage_storage(context& cx, integer fraction_field_width, string_ref selector, integer) {
    select_chain(cx, &constants::stage_storage_names, fraction_field_width, selector); // refuses a long selector
    // The answer is the same for every set and stage, even for one that does not exist.
    return storage::logic_cells;
}

vector_ref stage_word(context& cx, integer fraction_field_width, string_ref selector, integer stage,
                      vector_ref address) {
    const rom table = select_chain(cx, &constants::stage_word_names, fraction_field_width, selector)[stage];
    // The width must be tested before reading, because an empty view has null keys and words.
    return table.data_width ? table.read(address) : cx.constants<constants>().no_stage_word;
}

// The widths come from the table types, so resizing a ROM in `constants` changes these answers
// too.
integer exp_data_width(integer fraction_field_width) {
    if (fraction_field_width == single_fraction) return decltype(constants::exp_single)::data_width;
    if (fraction_field_width == double_fraction) return decltype(constants::exp_double)::data_width;
    return 0;
}

storage exp_storage(integer fraction_field_width) {
    // A width of 0 means that there is no table for this precision, and then logic cells are the
    // answer.
    return exp_data_width(fraction_field_width) ? storage::memory_block : storage::logic_cells;
}

// The single table compares the first 10 elements of the address and the double one the first 9;
// any further elements are ignored.
vector_ref exp_word(context& cx, integer fraction_field_width, vector_ref address) {
    const constants& tables = cx.constants<constants>();
    if (fraction_field_width == single_fraction) return tables.exp_single.view().read(address);
    if (fraction_field_width == double_fraction) return tables.exp_double.view().read(address);
    return tables.no_exp_word;
}

vector_ref residual_word(context& cx, vector_ref address) {
    return cx.constants<constants>().residual.view().read(address);
}

// Several symbols can share one function: 64 and 65 both bind `exp_data_width`. The last three
// entries list the coefficients' fraction bits from index 2 down to 0, against the ascending order
// before them.
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_48, stage_storage)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_49, largest_data_width)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_50, data_width)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_51, stage_word)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_52, address_width)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_53, stage_count)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_54, look_up<&constants::narrow_single_0>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_55, look_up<&constants::narrow_single_1>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_56, look_up<&constants::wide_single_0>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_57, look_up<&constants::wide_single_1>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_58, look_up<&constants::narrow_double_0>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_59, look_up<&constants::narrow_double_1>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_60, look_up<&constants::narrow_double_2>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_61, look_up<&constants::wide_double_0>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_62, look_up<&constants::wide_double_1>)

CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_63, exp_storage)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_64, exp_data_width)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_65, exp_data_width)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_66, exp_word)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_67, look_up<&constants::exp_single>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_68, look_up<&constants::exp_double>)

CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_69, constant<residual_storage>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_70, constant<decltype(constants::residual)::address_width>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_71, constant<decltype(constants::residual)::data_width>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_72, residual_word)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_73, look_up<&constants::residual>)

CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_74, constant<coefficients[0].integer_bits>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_75, constant<coefficients[0].kept_in>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_76, constant<coefficients[0].width>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_77, constant<coefficients[1].integer_bits>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_78, constant<coefficients[1].kept_in>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_79, constant<coefficients[1].width>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_80, constant<coefficients[2].integer_bits>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_81, constant<coefficients[2].kept_in>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_82, constant<coefficients[2].width>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_83, constant<coefficients[2].fraction_bits>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_84, constant<coefficients[1].fraction_bits>)
CORVEL_SUBPROGRAM(fendral_v7_0_p_6f1d3dd8_sub_85, constant<coefficients[0].fraction_bits>)

} // namespace corvel::rom_tables
