// How deep a multiplier's pipeline must be, by its operands and by what it is built from.
#pragma once

#include "corvel/context.hpp"

namespace corvel::building_blocks {

/// The value is also what an operand needs beyond its width on a signed multiplier.
enum signedness : integer { is_signed, is_unsigned };

struct operand {
    integer width;
    signedness type;

    integer signed_width() const { return width + type; }
};

enum class multiplier_kind : integer { fabric, dsp, constant };
/// Named for what they mean on DSP slices. In the fabric, `area` asks for a tree of two-input adders.
enum class multiplier_goal : integer { speed, area };
/// What holds or computes the multiples of a constant.
enum class coefficient_style : integer { luts, block_memory, dsp, shift_and_add };

/// In clock cycles. `coefficient` is `b` as '0' and '1' characters; only a constant multiplier reads it.
/// A family without DSP slices is reported as an error, whatever the kind.
integer multiplier_latency(context&, string_ref family, operand a, operand b, multiplier_kind, multiplier_goal,
                           coefficient_style = {}, string_ref coefficient = {nullptr, to(1, 0)});

struct multiplier_constants {
    static constexpr image_offset offset = pool::building_blocks + 2048;

    text<106> no_slices_for_speed{"A multiplier optimised for speed cannot be built on DSP slices, since this "
                                  "device family has none of them."};
    text<98> no_slices_for_area{
        "A multiplier optimised for area cannot be built on DSP slices, since the device family lacks them."};
    text<94> no_slices_for_constant{
        "A constant multiplier cannot be built on DSP slices, since the device family has none of them."};
    text<93> unsupported_style{
        "Constant multipliers of style 3 (shift and add) are not supported; the latency is taken as 0."};
    text<78> unknown_style{"The style of a constant multiplier is not valid; it must be one of 0, 1 and 2."};
    text<78> unknown_kind{"The multiplier kind must be 0 (fabric), 1 (DSP slices) or 2 (constant factor)."};
};

} // namespace corvel::building_blocks
