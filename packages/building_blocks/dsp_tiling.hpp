// Two ways to spread a product over DSP slices. For area, slices cover all of it. For speed, at most
// two by two do, and small multipliers in the fabric take the bits that are left over.
#pragma once

#include "packages/building_blocks/multiplier.hpp"

namespace corvel::building_blocks {

/// The widths of a slice's ports and registers.
struct dsp_params {
    integer a_mult, b_mult, product, addend, accumulator, reserved;
};

struct operand_pair {
    integer first_width, second_width;
    signedness first_type, second_type;

    operand first() const { return {first_width, first_type}; }
    operand second() const { return {second_width, second_type}; }
};

/// The first operand goes to the slice's wider input. Widths count signed bits.
struct operand_orientation {
    operand_pair operands;
    bool swapped;
};

/// `saved` is 1 where one slice, turned round, does for the last row, which `along_second` leaves out.
struct slice_tiling {
    integer along_first, along_second, saved, reserved;
};

struct slice_grid {
    integer along_first, along_second;
};

/// How much of each operand the slices take.
struct covered_widths {
    operand first, second;
};

struct fabric_product {
    operand_pair operands;
    integer width;
};

/// The fabric takes the low bits, so the slices' operands and product move up by as many places.
struct fabric_part_single {
    fabric_product product;
    integer product_shift, first_shift, second_shift;
};

struct fabric_part_double {
    fabric_product second_excess, first_excess;
    integer first_product_shift, second_product_shift, first_shift, second_shift;
};

static_assert(sizeof(dsp_params) == 24 && sizeof(operand_orientation) == 20);
static_assert(sizeof(slice_tiling) == 16 && sizeof(covered_widths) == 16);
static_assert(sizeof(fabric_part_single) == 32 && sizeof(fabric_part_double) == 56);

struct tiling_constants {
    static constexpr image_offset offset = pool::building_blocks + 3328;

    // What a record holds before its fields are set.
    static constexpr integer unset = integer_low;
    static constexpr signedness no_type{unset};
    dsp_params params{unset, unset, unset, unset, unset, unset};
    operand_orientation orientation{{unset, unset, no_type, no_type}, false};
    slice_tiling tiling{unset, unset, unset, unset};
    covered_widths covered{{unset, no_type}, {unset, no_type}};

    text<36> no_slices{"No DSP slices are known for family '"};
    text<36> no_slices_effect{"', so no operand order can be found."};
    text<28> bad_grid{"Slice counts must be 1 or 2."};
};

dsp_params dsp_parameters(context&, string_ref family);

/// The order that takes fewer slices, with each width raised to fill at least one.
operand_orientation orient(context&, string_ref family, operand_pair, const dsp_params& limits);
slice_tiling area_tiling(context&, string_ref family, const operand_pair&);

// For speed, the wider operand comes first.
integer first_size_class(context&, string_ref family, const operand_pair&);
integer second_size_class(context&, string_ref family, const operand_pair&);
/// How many of the two operands are too wide for the grid.
integer uncovered_parts(context&, string_ref family, slice_grid, const operand_pair&, const dsp_params& limits);
covered_widths cover(context&, string_ref family, slice_grid, const operand_pair&, integer parts,
                     const dsp_params& limits);
/// Each is all zero unless there are just that many parts.
fabric_part_single one_fabric_part(const operand_pair&, const covered_widths&, integer parts,
                                   const dsp_params& limits);
fabric_part_double two_fabric_parts(const operand_pair&, const covered_widths&, integer parts);

} // namespace corvel::building_blocks
