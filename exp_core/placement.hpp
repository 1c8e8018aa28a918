// Where the image holds the processes that update routines wake but that no offset fixes: those of the
// small units whose place the elaboration chooses. The elaboration anchors each unit so that these hold.
#pragma once

#include "dsp_slice/slice.hpp"
#include "exp_core/core_top.hpp"
#include "exp_core/delay_line.hpp"
#include "exp_core/outer_top.hpp"

namespace corvel::placement {

/// The outer top's two delay lines follow it.
inline constexpr image_offset valid_line_block = round_up(outer_top_block + sizeof(outer_top), 8);
inline constexpr image_offset result_line_block = round_up(valid_line_block + sizeof(valid_line), 8);

/// The registers that the other offsets leave no room for lie after the last of the datapath's units.
inline constexpr image_offset quotient_register_block = 930000; ///< `register_8`, n
inline constexpr image_offset result_register_block = 932000;   ///< `register_32`
inline constexpr image_offset flag_register_block = 934000;     ///< `flag_register_2`
inline constexpr image_offset class_register_block = 936000;    ///< `class_register_2`, the classifier's
inline constexpr image_offset sign_register_block = 938000;     ///< `register_1`, the classifier's

inline constexpr image_offset dsp_clock_buffer = dsp_slice::offset + offsetof(dsp_slice, buffer_clock);

/// The classifier's sign copy lies just before its class process, and the operand detector's mantissa
/// placement, mantissa comparison, reduction and exponent tests follow one another.
inline constexpr image_offset sign_copy = 403788;
inline constexpr image_offset mantissa_placement = 404400, zero_exponent_test = 404720, ones_exponent_test = 404820;

static_assert(result_line_block + sizeof(line_32) <= core_top_block, "the outer top's lines reach the core");
static_assert(dsp_clock_buffer == dsp_slice::offset + 0x3500);

} // namespace corvel::placement
