/*
 * Answers questions about a device family from its name. Two tests do most of the work: derives
 * climbs the tree from a name and asks whether a given ancestor is met, while root_name reduces a
 * name to the line it belongs to. The look-up table and memory queries use the first, and the DSP
 * queries compare roots. fn_check_family uses neither and wants an exact spelling.
 */
#include "packages/building_blocks/families.hpp"

#include "corvel/subprogram.hpp"
#include "packages/building_blocks/utilities.hpp"

namespace corvel::building_blocks {
namespace {

/// For each entry of the family table. Entry 0 is the top of the tree.
// clang-format off
constexpr byte family_parent[] = {
    0,
    0, 1, 1, 1,
    0, 5, 5, 5, 5, 5, 5, 5,
    0, 13, 13, 13, 13, 13, 13, 13,
    0, 21, 21, 21,
    1, 2, 3, 4, 1, 1, 1, 1,
    5, 6, 7, 8, 5, 5, 5, 5,
    13, 14, 15, 16, 13, 18, 19, 20};
// clang-format on
static_assert(std::size(family_parent) == std::tuple_size_v<decltype(family_constants::family_table)>);

const family_constants& names(context& cx) { return cx.constants<family_constants>(); }

/// Whether `family` is `ancestor` or descends from it. With `retry`, their lower-case spellings count too.
bool derives(context& cx, string_ref family, string_ref ancestor, bool retry) {
    const auto& table = names(cx).family_table;
    // Padding gives both names the 20 characters of a table entry, so whole names are compared and
    // "ombreth" does not match "ombreth_fen".
    const auto padded_family = names(cx).family_fill.with_start(family);
    const auto padded_ancestor = names(cx).ancestor_fill.with_start(ancestor);
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
        if (table[entry].view() != padded_family.view()) continue;
        // "ombreth_fen_end" is entry 26 and climbs through 2 and 1 to 0. The walk has to stop at
        // entry 0, which is its own parent. Every other entry's parent comes earlier in the table,
        // so the walk ends.
        std::size_t above = entry;
        while (above != 0 && table[above].view() != padded_ancestor.view()) above = family_parent[above];
        // The walk also stops at the top without a match, so the name is compared once more.
        if (table[above].view() == padded_ancestor.view()) return true;
    }
    // The table is in lower case, so "OMBRETH" matches only on this second pass. Passing false
    // limits the recursion to one level.
    return retry && derives(cx, lower_case(cx, family), lower_case(cx, ancestor), false);
}

bool derives_in_any_case(context& cx, string_ref family, string_ref ancestor) {
    return derives(cx, family, ancestor, true);
}

bool derives_from_one_of(context& cx, string_ref family, const auto& set) {
    return std::ranges::any_of(set, [&](auto& name) { return derives_in_any_case(cx, family, name.trimmed()); });
}

// A name outside the tree matches no ancestor and gets the default root, which is in neither DSP
// set.
string_ref root_name(context& cx, string_ref family) {
    for (const auto& [ancestor, root] : names(cx).family_root)
        if (derives_in_any_case(cx, family, ancestor.trimmed())) return root.trimmed();
    return names(cx).default_root;
}

// Compares roots rather than ancestors. "drazhun" descends from "ombreth", a narrow root, but its
// own root is "drazhun", so it counts only as wide. "murnip" descends from "wyldra" but has a root
// in neither set, so its class is none.
bool has_root_among(context& cx, string_ref family, const auto& set) {
    return std::ranges::any_of(set, [root = root_name(cx, family)](auto& name) { return name.trimmed() == root; });
}

bool has_narrow_dsp(context& cx, string_ref family) {
    return has_root_among(cx, family, names(cx).narrow_dsp_roots);
}

} // namespace

bool has_wide_dsp(context& cx, string_ref family) { return has_root_among(cx, family, names(cx).wide_dsp_roots); }

dsp_class capability_class(context& cx, string_ref family) {
    if (has_narrow_dsp(cx, family)) return dsp_class::narrow;
    return has_wide_dsp(cx, family) ? dsp_class::wide : dsp_class::none;
}

// Goes by ancestors, so "murnip" passes here through "wyldra" although it has no DSP class.
bool has_deep_luts(context& cx, string_ref family) { return derives_from_one_of(cx, family, names(cx).deep_luts); }

// has_wide_dsp stands under two pairs of names, so a change to it reaches both.
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_28, brenn_utils_v3_0_p_426cd889_sub_9, derives_in_any_case)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_29, brenn_utils_v3_0_p_426cd889_sub_10, derives)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_30, brenn_utils_v3_0_p_426cd889_sub_11, root_name)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_31, brenn_utils_v3_0_p_426cd889_sub_12, has_narrow_dsp)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_32, brenn_utils_v3_0_p_426cd889_sub_13, has_wide_dsp)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_33, brenn_utils_v3_0_p_426cd889_sub_16, has_deep_luts)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_34, brenn_utils_v3_0_p_426cd889_sub_14, capability_class)
CORVEL_SHARED_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_35, brenn_utils_v3_0_p_426cd889_sub_15, has_wide_dsp)

#ifdef CORVEL_FIRST_MODEL

integer fn_krell_amult_width(context& cx, string_ref family) { return has_wide_dsp(cx, family) ? 27 : 25; }

bool has_six_input_luts(context& cx, string_ref family) {
    return derives_from_one_of(cx, family, names(cx).six_input_luts);
}

integer registered_memory_latency(context& cx, string_ref family) {
    return derives_from_one_of(cx, family, names(cx).registered_memory) ? 2 : 0;
}

family_code fn_check_family(context& cx, string_ref family) {
    // Starts as blanks, so a shorter name compares equal to its padded entry. The loop writes one
    // character per index and has no room beyond 13.
    text<13> padded = names(cx).code_fill;
    for (integer n = 1; n <= family.length(); ++n) padded[n] = family[n];

    const auto& coded = names(cx).coded;
    // The position in the list is the code, so the list and the enumeration must keep the same
    // order. "teshmor_fen" is not listed, so it is noted and gets code 0, not the code of
    // "teshmor".
    for (byte code = 0; code < coded.size(); ++code)
        if (coded[code].view() == padded.view()) return family_code{code};
    cx.report(severity::note, names(cx).unknown_family);
    return family_code{};
}

namespace {

integer memory_ports(context& cx, string_ref family) {
    return derives_from_one_of(cx, family, names(cx).dual_port_memory) ? 2 : 0;
}

/// The pre-adder is as wide as the multiplier input that it feeds.
constexpr auto fn_krell_d_width = fn_krell_amult_width;

} // namespace

// Two of these exports ignore the family: one returns 0, and the last gives lut_inputs for
// whatever code it gets.
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_36, has_six_input_luts)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_37, memory_ports)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_38, [] { return 0; })
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_39, registered_memory_latency)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_40, fn_krell_amult_width)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_41, fn_krell_d_width)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_42, fn_check_family)
CORVEL_SUBPROGRAM(brenn_utils_v3_0_p_426cd889_sub_43, [](family_code) { return lut_inputs; })

#endif

} // namespace corvel::building_blocks
