// Where the image holds the processes that update routines wake but that no offset fixes: those of the
// small units whose place the elaboration chooses. The elaboration anchors each unit so that these hold.
#pragma once

#include "dsp_slice/slice.hpp"
#include "exp_core/add_sub.hpp"
#include "exp_core/alignment.hpp"
#include "exp_core/classifier.hpp"
#include "exp_core/core_top.hpp"
#include "exp_core/delay_line.hpp"
#include "exp_core/outer_top.hpp"
#include "exp_core/result_stage.hpp"
#include "exp_core/rom_stage.hpp"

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

/// The records that routines wake by their offsets alone, in the units that the elaboration places.
/// The two exponent comparators: the processes that read the field, their chains' output processes, which
/// read the slices' carries, and their flip-flops' main processes.
inline constexpr image_offset above_range_extend = 408780, below_range_extend = 417124;
inline constexpr image_offset above_range_chain_output = 410704, below_range_chain_output = 418944;
inline constexpr image_offset above_range_capture = 414392, below_range_capture = 422632;
/// The copies into the conversion's two wrapped lines.
inline constexpr image_offset shift_copy_in = 447576, exactness_copy_in = 449136;
/// The multiple of ln 2: the controls of its two stages, and its register.
inline constexpr image_offset multiple_low_control = 582776, multiple_high_control = 583960;
inline constexpr image_offset multiple_register_load = 677768;
inline constexpr image_offset magnitude_register_load = 735204, reduction_sign_register_load = 737428;
/// The DSP wrapper's control process, which reads the slice's status.
inline constexpr image_offset dsp_status_control = 365924;
/// The reduced argument's adder and the exponent's: the control, then the tables of the first slice and of
/// the second. A slice's generate table follows its differ table, and each later slice the one before.
inline constexpr image_offset argument_control = 740248, argument_first_slice = 755124,
                              argument_second_slice = 756972;
inline constexpr image_offset exponent_control = 872808, exponent_first_slice = 877588,
                              exponent_second_slice = 879436;
inline constexpr image_offset generate_after_differ = 456, slice_stride = 1520;
/// The rounding gate's processes that read its round-only flag, and the result stage's first process.
inline constexpr image_offset gate_any_set = 864744, gate_all_clear = 864944;
/// The alignment unit's first exponent candidate, which its exponent's top bit wakes with the second, and
/// the line just before the unit that hands the product's leading bit to the select vectors.
inline constexpr image_offset exponent_candidates = 818520, select_line = 817168;
inline constexpr image_offset result_sign_choice = 911608;

/// The units around those processes.
inline constexpr image_offset above_range_chain_block = above_range_chain_output - offsetof(block_chain, show_all),
                              below_range_chain_block = below_range_chain_output - offsetof(block_chain, show_all);
inline constexpr image_offset alignment_block =
    exponent_candidates - offsetof(result_alignment, take_high_exponent);
inline constexpr image_offset result_stage_block = result_sign_choice - offsetof(result_stage, choose_sign);

static_assert(result_line_block + sizeof(line_32) <= core_top_block, "the outer top's lines reach the core");
static_assert(
    offsetof(operand_detector, test_zeros) - offsetof(operand_detector, pad) ==
            zero_exponent_test - mantissa_placement &&
        offsetof(operand_detector, test_ones) - offsetof(operand_detector, test_zeros) ==
            ones_exponent_test - zero_exponent_test,
    "the operand detector's mantissa placement and exponent tests lie where the operand's routine wakes them");
static_assert(offsetof(multiple_unit, control_high) - offsetof(multiple_unit, control_low) ==
                  multiple_high_control - multiple_low_control,
              "the controls of the multiple's stages lie where their signs' routines wake them");
static_assert(offsetof(control_gate, find_all_clear) - offsetof(control_gate, find_any_set) ==
              gate_all_clear - gate_any_set);
static_assert(reduction_sign_register_load + sizeof(register_1) - offsetof(register_1, load) +
                      offsetof(add_sub_34, make_control) <=
                  argument_control,
              "the argument's adder fits between the sign register and its control");
static_assert(select_line + sizeof(line_1) - offsetof(line_1, pass) <= alignment_block,
              "the select line lies before the alignment unit");
static_assert(dsp_clock_buffer == dsp_slice::offset + 0x3500);

} // namespace corvel::placement
