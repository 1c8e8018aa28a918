// How a shift register's settings and its device family decide the sizes of what it is built from.
#include "corvel/subprogram.hpp"
#include "packages/building_blocks/families.hpp"

namespace corvel::shift_ram {
namespace {

using building_blocks::dsp_class;

/// The flags for the output register's load, clear and set inputs, of both kinds.
using control_flags = std::array<integer, 6>;

integer maximum(integer a, integer b) { return std::max(a, b); }

integer fn_count_rams(integer words, integer, integer enable, integer block) {
    if (!enable || words <= 0) return 0;
    check_index(to(1, integer_high), block); // no number of empty blocks is enough
    return (words - 1) / block + 1;
}

/// A fixed length (mode 0) is made up of whole steps; a variable one has a stage for every address.
integer fn_get_real_depth(integer address_width, integer depth, integer mode, integer, integer step) {
    if (mode == 1 || mode == 2) return maximum(16, vakt_vhdl_pow(2, maximum(address_width, 0)));
    if (mode != 0) return depth;
    if (depth == 0 || depth == 1) return step + 1;
    if (step < 0) step = -step;
    return vakt_vhdl_mod(depth, step) == 0 ? depth : depth / step * step + step;
}

integer needs_flip_flops(control_flags controls, integer output_register) {
    return output_register && std::ranges::any_of(controls, std::identity{});
}

/// A last stage with controls is not part of the chain.
integer fn_get_fixed_depth(integer depth, integer output_register, control_flags controls) {
    return depth > 1 ? depth - needs_flip_flops(controls, output_register) : depth;
}

integer fn_get_srl_addr_width(context& cx, string_ref family, integer depth) {
    return building_blocks::has_deep_luts(cx, family) && depth > 16 ? 5 : 4;
}

integer fn_get_srl_depth(context& cx, string_ref family, integer depth) {
    return 1 << fn_get_srl_addr_width(cx, family, depth);
}

integer fn_get_depth_from_mode(integer fixed_depth, integer variable_depth, integer mode) {
    return mode ? variable_depth : fixed_depth;
}

integer fn_get_pipe_ff_pos(context& cx, string_ref family) {
    if (building_blocks::has_wide_dsp(cx, family)) return 256;
    return building_blocks::capability_class(cx, family) == dsp_class::narrow ? 128 : 64;
}

} // namespace

CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_7, maximum)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_18, fn_count_rams)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_19, fn_get_real_depth)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_20, fn_get_fixed_depth)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_21, needs_flip_flops)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_22, fn_get_srl_depth)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_23, fn_get_srl_addr_width)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_24, fn_get_depth_from_mode)
CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_25, fn_get_pipe_ff_pos)

} // namespace corvel::shift_ram
