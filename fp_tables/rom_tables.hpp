// The ROM-table package: the constant tables of the exponential's datapath, and queries about their shapes.
// A precision is named by the width of its stored fraction field. The words are computed in
// elaboration/talvane/rom_words.cpp.
#pragma once

#include "corvel/context.hpp"
#include "fp_tables/rom.hpp"

namespace corvel::rom_tables {

inline constexpr integer single_fraction = 23, double_fraction = 52;

/// A table set multiplies by a constant: each stage looks up the product for a few bits of the operand.
/// These are the selectors of the two sets, for an elaboration to put among a caller's constants.
inline constexpr text<13> narrow_set{"divide_by_ln2"};
inline constexpr text<7> wide_set{"mul_ln2"};

/// A selector is compared after padding.
struct set_names {
    using name = text<25>;

    name selector_pad{"                         "};
    name narrow_set_name = selector_pad.with_start(narrow_set);
    name wide_set_name = selector_pad.with_start(wide_set);
};

/// The answer where no ROM is selected. It is as wide as no ROM's word, so it fails the caller's size check.
struct no_table_word : fixed_array<logic, to(0, 2)> {
    no_table_word() { view().fill('X'); }
};

struct constants {
    static constexpr image_offset offset = pool::rom_tables;

    // Each function that takes a selector has its own copy of the names.
    set_names stage_storage_names, largest_data_width_names, data_width_names, stage_word_names;
    no_table_word no_stage_word;
    set_names address_width_names, stage_count_names;

    rom_block<5, 6> narrow_single_0;
    rom_block<5, 11> narrow_single_1;
    rom_block<4, 32> wide_single_0;
    rom_block<4, 36> wide_single_1;
    rom_block<5, 6> narrow_double_0;
    rom_block<5, 11> narrow_double_1;
    rom_block<4, 15> narrow_double_2;
    rom_block<6, 65> wide_double_0;
    rom_block<5, 70> wide_double_1;

    no_table_word no_exp_word;
    rom_block<10, 27> exp_single;
    rom_block<9, 57> exp_double;

    rom_block<6, 6> residual;
};

/// What a table is best built from.
enum class storage : integer { logic_cells = 2, memory_block = 3 };

// The table sets. A query about a set, a precision or a stage that does not exist gives 0.
integer stage_count(context&, integer fraction_field_width, string_ref selector);
integer address_width(context&, integer fraction_field_width, string_ref selector, integer stage);
integer data_width(context&, integer fraction_field_width, string_ref selector, integer stage);
/// Of all the stages of the set, provided that `stage` is one of them.
integer largest_data_width(context&, integer fraction_field_width, string_ref selector, integer stage);
storage stage_storage(context&, integer fraction_field_width, string_ref selector, integer stage);
vector_ref stage_word(context&, integer fraction_field_width, string_ref selector, integer stage,
                      vector_ref address);

// exp(a), for the leading bits a of the reduced argument.
integer exp_data_width(integer fraction_field_width);
storage exp_storage(integer fraction_field_width);
vector_ref exp_word(context&, integer fraction_field_width, vector_ref address);

// exp(z) - 1 - z, for the bits z that follow them.
inline constexpr storage residual_storage = storage::logic_cells;
vector_ref residual_word(context&, vector_ref address);

/// In double precision a polynomial takes the place of that last table. The package gives only the formats
/// of its three coefficients.
struct coefficient_format {
    integer integer_bits;
    storage kept_in;
    integer width, fraction_bits;
};
inline constexpr coefficient_format coefficients[] = {
    {1, storage::logic_cells, 33, 32}, {2, storage::logic_cells, 36, 40}, {1, storage::logic_cells, 23, 22}};

} // namespace corvel::rom_tables
