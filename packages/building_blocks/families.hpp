// What a device family offers, by its name. Families form a tree and inherit from their ancestors.
// Case does not matter, and a name of more than 20 characters fails a check.
#pragma once

#include "corvel/context.hpp"

namespace corvel::building_blocks {

/// The kind of DSP slice: none, one that multiplies 25 x 18 bits, or one that multiplies 27 x 18.
enum class dsp_class : integer { none, narrow, wide };

enum class family_code : byte { ombreth, teshmor, wyldra, yvek, drazhun, phoskel };

/// The inputs of a look-up table, in every family that has a code.
inline constexpr integer lut_inputs = 6;

dsp_class capability_class(context&, string_ref family);
inline bool has_dsp(context& cx, string_ref family) { return capability_class(cx, family) != dsp_class::none; }
bool has_wide_dsp(context&, string_ref family);
/// The width of the slice's wider multiplier input.
integer fn_krell_amult_width(context&, string_ref family);

/// Whether a look-up table holds 32 stages of a shift register, rather than 16.
bool has_deep_luts(context&, string_ref family);
bool has_six_input_luts(context&, string_ref family);
/// The cycles that a read takes through a block memory's output register; 0 if there is none.
integer registered_memory_latency(context&, string_ref family);

/// Takes the exact name, of at most 13 characters. Any other is noted and gets the first code.
family_code fn_check_family(context&, string_ref family);

/// A name, and blanks up to a fixed length.
template <int Length> struct padded_name : text<Length> {
    template <std::size_t Size> constexpr padded_name(const char (&literal)[Size]) {
        static_assert(Size - 1 <= Length);
        std::fill(std::copy_n(literal, Size - 1, this->begin()), this->end(), ' ');
    }
    string_ref trimmed() const {
        return {this->begin(), to(1, integer(std::ranges::find(*this, ' ') - this->begin()))};
    }
};

struct family_constants {
    static constexpr image_offset offset = pool::building_blocks + 256;

    using full_name = padded_name<20>;
    using short_name = padded_name<13>;
    template <int Count> using name_set = std::array<short_name, Count>;

    /// The tree itself is `family_parent`, in families.cpp, which has a line for each of these.
    // clang-format off
    std::array<full_name, 49> family_table{
        "any_family",
        "ombreth", "ombreth_fen", "ombreth_moor", "ombreth_wold",
        "teshmor", "teshmor_fen", "teshmor_moor", "teshmor_wold", "teshmor_heath", "teshmor_holt", "teshmor_carr", "teshmor_garth",
        "wyldra", "wyldra_fen", "wyldra_moor", "wyldra_wold", "wyldra_heath", "wyldra_holt", "wyldra_carr", "wyldra_garth",
        "yvek", "yvek_fen", "yvek_moor", "yvek_wold",
        "drazhun", "ombreth_fen_end", "ombreth_moor_end", "ombreth_wold_end", "ombreth_heath", "ombreth_holt", "ombreth_carr", "ombreth_garth",
        "phoskel", "teshmor_fen_end", "teshmor_moor_end", "teshmor_wold_end", "teshmor_dell", "teshmor_combe", "teshmor_lea", "teshmor_toft",
        "murnip", "wyldra_fen_end", "wyldra_moor_end", "wyldra_wold_end", "wyldra_dell", "wyldra_holt_end", "wyldra_carr_end", "wyldra_garth_end"};
    // clang-format on
    full_name family_fill = "", ancestor_fill = "";

    /// The first match wins, so the three offshoots precede the lines that they descend from.
    struct {
        short_name ancestor, root;
    } family_root[7]{{"drazhun", "drazhun"}, {"phoskel", "phoskel"}, {"murnip", "murnip"}, {"ombreth", "ombreth"},
                     {"teshmor", "teshmor"}, {"wyldra", "wyldra"},   {"yvek", "yvek"}};
    text<19> default_root{"unclassified_family"};

    name_set<4> narrow_dsp_roots{"ombreth", "teshmor", "wyldra", "yvek"};
    name_set<2> wide_dsp_roots{"drazhun", "phoskel"};

    /// In the order of `family_code`.
    name_set<6> coded{"ombreth", "teshmor", "wyldra", "yvek", "drazhun", "phoskel"};
    short_name code_fill = "";
    text<27> unknown_family{"Device family is not known."};

    name_set<6> deep_luts = coded, six_input_luts = coded, dual_port_memory = coded, registered_memory = coded;
};

} // namespace corvel::building_blocks
