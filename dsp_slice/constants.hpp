// What the DSP slice finds in the design image: its string generics, register values, case choices, the
// keys of its mode check and the texts of its warnings. They lie where the snapshot fixes them, with the
// wrapper's constants right after.
#pragma once

#include "corvel/context.hpp"

namespace corvel::dsp {

using bit_vector = fixed_array<bool, to(0, 47)>;
using word = logic_vector<48>;
template <int Width> inline constexpr auto zeros = logic_vector<Width>::all('0');

/// Bits 6 to 4 of the operation mode choose O3, bits 3 and 2 O2 and bits 1 and 0 O1. Only O3 choice 5
/// of those above 3 shifts the cascade rather than the result.
inline constexpr bool feeds_result_back(unsigned operation_mode) {
    // O2, in bits 3 and 2, is dropped, so four modes that differ only there get the same answer.
    // For 0100101 the O3 choice is 2 and the O1 choice 1; for 0000110 they are 0 and 2.
    const unsigned o3 = operation_mode >> 4, o1 = operation_mode & 3;
    // Choice 2 names the result in both fields, and so do O3 choices 4, 6 and 7. Both modes above
    // therefore feed back, while 1010101, with O3 choice 5 and O1 choice 1, does not. The last
    // test needs no upper bound, as a seven-bit mode has no O3 choice above 7.
    return o1 == 2 || o3 == 2 || o3 == 4 || o3 >= 6;
}
/// A carry-in select of 4, 5 or 7 takes a carry or a sign of the slice's own result.
inline constexpr bool feeds_result_back(unsigned operation_mode, unsigned carry_select) {
    // Carry selects 0 to 3 and 6 leave the answer to the mode. Mode 0000000 does not feed back by
    // itself but does with select 4, so a mode has either eight combinations that feed back or
    // just three.
    return feeds_result_back(operation_mode) || carry_select == 4 || carry_select == 5 || carry_select == 7;
}

/// The codes of the mode check's combined keys, in key order; a negative one marks a warned key.
inline constexpr integer warned(integer code) { return -code; }
// Entry k belongs to entry k of combined_keys, and its sign does two jobs: it tells listed_keys
// which kind of key to place there, and combined_listing whether to warn. Changing one sign
// therefore moves the later keys of both kinds. Codes may repeat, as 37 and 70 do, and none is
// zero, since a zero could not carry the mark.
inline constexpr integer combined_codes[] = {
    1,           warned(3),   warned(4),   7,           8,           warned(9),   13,          15,
    warned(17),  warned(18),  21,          22,          warned(23),  27,          28,          warned(29),
    warned(33),  warned(34),  warned(37),  warned(37),  38,          39,          warned(40),  46,
    warned(48),  warned(50),  warned(50),  51,          53,          53,          55,          57,
    57,          58,          59,          warned(61),  warned(63),  warned(63),  64,          66,
    66,          68,          70,          70,          70,          warned(72),  warned(74),  warned(74),
    warned(75),  warned(75),  77,          79,          79,          warned(82),  warned(83),  warned(86),
    warned(87),  warned(90),  warned(91),  warned(94),  warned(94),  warned(95),  warned(97),  warned(97),
    warned(98),  warned(99),  warned(102), warned(104), warned(106), warned(106), warned(107), warned(108),
    warned(111), warned(111), warned(112), warned(114), warned(114), warned(115), warned(117), warned(117),
    120,         121,         warned(122), warned(126), warned(127), warned(130), warned(130), 131,
    132,         warned(133), 139,         141,         143,         144,         warned(145), warned(149),
    warned(151), warned(151), 152,         156,         157,         warned(160), 162,         warned(165),
    167,         warned(169), warned(171), warned(171), 172,         174,         174,         176,
    178,         178,         179,         180,         warned(182), warned(184), warned(184), 185,
    187,         187,         189,         191,         191,         warned(193), warned(195), warned(195),
    warned(197), warned(197), 198,         200,         200,         warned(203), warned(205), warned(207),
    warned(209), warned(209), warned(210), warned(212), warned(212), warned(213), warned(215), warned(217),
    warned(219), warned(219), warned(220), warned(222), warned(222), warned(223), warned(225), warned(225),
    warned(226), warned(228), warned(228)};
/// The mode-only keys repeat this pattern of kinds.
inline constexpr bool mode_only_warned[] = {false, true, false, false, true, false, true, true, true};

/// Key k of a table of `Count` holds the k-th smallest combination of its kind: the accepted ones work
/// without the result register, and the warned ones feed the slice's own result back.
template <int Width, std::size_t Count>
constexpr std::array<logic_vector<Width>, Count> listed_keys(auto is_warned, auto feeds_back) {
    // Each kind ascends by itself, but the table as a whole does not: the ten-bit one starts 0, 4,
    // 5, 1, 2, 7, 3, 6. A lookup must therefore not rely on sorted keys.
    std::array<logic_vector<Width>, Count> keys{};
    // Where each kind resumes its search: index 0 for the accepted keys, index 1 for the warned
    // ones.
    unsigned next[2] = {0, 0};
    for (std::size_t k = 0; k < Count; ++k) {
        // A reference, so that the advances below are kept for the next key of this kind. For the
        // second code, a warned 3, the search passes 0 to 3, which do not feed back, and stops at
        // key 4: mode 0000000 with carry select 4.
        unsigned& candidate = next[is_warned(k)];
        while (feeds_back(candidate) != is_warned(k)) ++candidate;
        // The increment keeps a key from being listed twice. The search has no end of its own, so
        // each kind needs enough combinations within `Width` bits: the seven-bit table takes 16 of
        // the 48 modes that do not feed back and 20 of the 80 that do.
        keys[k] = logic_vector<Width>::of_number(candidate++);
    }
    return keys;
}

/// A segment-mode generic and the value that cuts every 12-bit boundary.
struct four_segment_test {
    text<5> mode{"ONE48"};
    text<6> four_segments{"FOUR12"};

    // Whole texts are compared, so ONE48 against FOUR12 gives false.
    bool holds() const { return mode.view() == four_segments.view(); }
};
/// The same, or the value that cuts the middle boundary alone.
struct two_segment_test {
    text<5> mode{"ONE48"};
    text<5> two_segments{"TWO24"};
    // Brings a mode text of its own, so the struct holds the segment mode twice: 5 + 5 bytes for
    // itself and 5 + 6 for this member, 21 in all.
    four_segment_test or_four;

    // Cutting every boundary cuts the middle one too, hence the second half of the test.
    bool holds() const { return mode.view() == two_segments.view() || or_four.holds(); }
};

/// When a carry output is 'X': in a multiplication, or in a logic mode.
struct carry_validity {
    logic_vector<4> multiplication = "0101";
    logic_vector<2> arithmetic = "00";
};

// Laid out byte for byte as the image is from `offset` on: a character or a logic element takes
// one byte, so order, widths and gaps all carry meaning. A member added or resized must be made up
// for in a gap nearby. Members that repeat a value are separate places in the image, and merging
// two would shift all that follows.
struct slice_constants {
    static constexpr image_offset offset = 0x10CF37;

    // The four pieces of this warning enclose two values: start, mode, carry text, carry select,
    // ALU text, end. Their spaces and commas belong to the pieces, as nothing is put between them
    // when they are written.
    text<34> combined_warning_start{"The DSP slice's operation mode is "};
    text<17> combined_warning_carry{" and carry-in is "};
    text<21> combined_warning_alu{", with arithmetic ALU"};
    text<33> combined_warning_end{"; this feeds its own result back."};
    text<34> mode_warning_start{"The DSP slice's operation mode is "};
    text<21> mode_warning_alu{", under the logic ALU"};
    text<33> mode_warning_end{"; this feeds its own result back."};
    // The seven texts above take 34 + 17 + 21 + 33 + 34 + 21 + 33 = 193 bytes. With these 367 that
    // makes 560, or 0x230, which puts configuration_error at 0x10D167.
    unused<367> before_configuration;

    text<30> configuration_error{"DSP slice generics contradict."};
    text<6> wide_input{"DIRECT"}, direct_wide_input{"DIRECT"};
    logic_vector<30> wide_stage_initial[2] = {zeros<30>, zeros<30>}, wide_stage_cleared[2] = {zeros<30>, zeros<30>};
    unused<61> before_wide_term;
    logic_vector<25> gated_wide_term{zeros<25>};
    text<6> narrow_input{"DIRECT"}, direct_narrow_input{"DIRECT"};
    logic_vector<18> narrow_stage_initial[2] = {zeros<18>, zeros<18>},
                     narrow_stage_cleared[2] = {zeros<18>, zeros<18>};
    unused<62> before_addend;
    word addend_initial{zeros<48>}, addend_cleared{zeros<48>};
    unused<56> before_pre_add_input;
    logic_vector<25> pre_add_input_initial{zeros<25>}, pre_add_input_cleared{zeros<25>};
    unused<56> before_pre_add_term;
    logic_vector<25> gated_pre_add_term{zeros<25>}, pre_adder_initial{zeros<25>}, pre_adder_cleared{zeros<25>};
    unused<57> before_input_mode;
    logic_vector<5> input_mode_initial{zeros<5>}, input_mode_cleared{zeros<5>};
    unused<61> before_product;

    // The product is cleared where the multiplier is unused, or the adder is cut into segments.
    text<8> multiplier_usage{"MULTIPLY"};
    text<4> multiplier_unused{"NONE"};
    text<5> segment_mode{"ONE48"};
    text<5> two_segments{"TWO24"};
    four_segment_test four_segments;
    logic_vector<43> cleared_product{zeros<43>};
    logic_vector<43> product_initial{zeros<43>}, product_cleared{zeros<43>};
    logic_vector<3> clearing_carry_select = "010";
    logic_vector<43> cleared_multiplier_output{zeros<43>};
    unused<56> before_operation_mode;
    logic_vector<7> operation_mode_initial{zeros<7>}, operation_mode_cleared{zeros<7>};
    unused<61> before_operands;

    // Each choice stands at the index equal to its own binary value, as the choices of O2, O3 and
    // the carry do below.
    std::array<logic_vector<2>, 4> o1_choices = {"00", "01", "10", "11"};
    word o1_zero{zeros<48>};
    text<8> o1_multiplier_usage{"MULTIPLY"}, multiplier_in_use{"MULTIPLY"};
    word o1_fourth{zeros<48>};
    text<150> fourth_o1_warning{"Operation mode bits 1 and 0 pick the fourth O1 choice, which the DSP slice allows "
                                "only while its multiplier is unused; the O1 is held at zero instead."};
    logic_vector<3> fill_from_sign_cascade = "100";
    word o2_fill = word::all('1');
    std::array<logic_vector<2>, 4> o2_choices = {"00", "01", "10", "11"};
    word o2_zero{zeros<48>};
    std::array<logic_vector<3>, 8> o3_choices = {"000", "001", "010", "011", "100", "101", "110", "111"};
    word o3_zero{zeros<48>};
    logic_vector<4> alu_mode_initial{zeros<4>}, alu_mode_cleared{zeros<4>};
    unused<62> before_carry_select;
    logic_vector<3> carry_select_initial{zeros<3>}, carry_select_cleared{zeros<3>};
    unused<65> before_sign_warnings;

    // Any other carry select ends the warning process at once, so the three texts below are given
    // for this one alone.
    logic_vector<3> sign_warning_select = "010";
    /// The one mode that uses the multiplier-sign cascade: as the fill of O2, beside the product in O1.
    logic_vector<7> sign_warning_mode = "1001001";
    // The length is part of the layout: a rewording of another length would move each member after
    // it, and the asserts would fail.
    text<236> sign_cascade_warning{
        "The carry-in select takes the carry cascade input while the multiplier-sign or carry cascade input is not "
        "zero and this operation mode does not use the multiplier-sign cascade; the carry into the adder then "
        "comes "
        "from another DSP slice."};
    // Compared with mode bits 3 to 0: O2 choice 1 beside O1 choice 1, whatever O3 is.
    logic_vector<4> multiplication = "0101";
    text<185> multiply_mode_warning{
        "The carry-in select takes the carry cascade input in a multiply mode: the carry "
        "into the adder comes from another slice, which suits only the rounding of a "
        "product spanning both slices."};
    text<184> unregistered_warning{
        "The carry-in select takes the carry cascade input, which is valid only once the "
        "other slice's factors have passed the registers that this one leaves out; so "
        "check the earliest results."};
    unused<118> before_carry_choices;

    std::array<logic_vector<3>, 8> carry_choices = {"000", "001", "010", "011", "100", "101", "110", "111"};
    // Takes the place of the carries when ALU mode bit 2 is '1'. As it is all zeros, the sum
    // vector alone then carries the outcome.
    word replacement_carries{zeros<48>};
    // Boundary 1 lies in the middle, so its tests also hold for TWO24, while those of boundaries 0
    // and 2 hold for FOUR12 alone.
    four_segment_test cut_segment_0_carry, cut_segment_0_vector;
    two_segment_test cut_segment_1_carry, cut_segment_1_vector;
    four_segment_test cut_segment_2_carry, cut_segment_2_vector;
    carry_validity carry_3_validity, carry_2_validity;
    four_segment_test carry_2_segments;
    carry_validity carry_1_validity;
    two_segment_test carry_1_segments;
    carry_validity carry_0_validity;
    four_segment_test carry_0_segments;

    // The first of two pairs that resets_automatically compares. NO_RESET equals neither
    // RESET_MATCH nor RESET_NOT_MATCH, so with these values neither kind of reset takes place.
    text<8> auto_reset{"NO_RESET"};
    text<11> reset_on_match{"RESET_MATCH"};
    text<8> auto_reset_again{"NO_RESET"};
    text<15> reset_on_lost_match{"RESET_NOT_MATCH"};
    logic_vector<4> carry_out_initial{zeros<4>}, carry_out_cleared{zeros<4>};
    unused<112> before_sign_cascade;
    logic_vector<3> sign_from_cascade = "100";
    word result_initial{zeros<48>}, result_cleared{zeros<48>};
    unused<56> before_pattern;

    text<7> pattern_select{"PATTERN"}, pattern_from_generic{"PATTERN"};
    bit_vector pattern{};
    // These two already match, so select_mask takes the generic mask, whose bits are all false and
    // hide nothing. The later pairs are compared only after the earlier ones have differed.
    text<4> mask_select{"MASK"}, mask_from_generic{"MASK"};
    bit_vector mask{};
    text<4> mask_select_again{"MASK"};
    text<1> mask_from_addend{"C"};
    text<4> mask_select_once_more{"MASK"};
    text<14> mask_shifted_once{"ROUNDING_MODE1"};
    text<4> mask_select_at_last{"MASK"};
    text<14> mask_shifted_twice{"ROUNDING_MODE2"};

    // The mode check's keys and the texts it writes itself.
    logic_vector<2> arithmetic_pair = "00", logic_pair = "10", other_logic_pair = "11";
    // The last seven elements of a combined key: mode bits 3 to 0 as 0101, then carry select 000.
    // A key that ends so is accepted for any O3 choice, before the table is searched.
    logic_vector<7> accepted_tail = "0101000";
    // The upper seven bits of a key are the mode and the lower three the carry select. The size
    // must equal the number of combined_codes, which share the index. The 155 keys of ten bytes
    // take 1550, or 0x60E, which leads from 0x10DE0A to unlisted_start at 0x10E418.
    std::array<logic_vector<10>, 155> combined_keys =
        listed_keys<10, 155>([](std::size_t k) { return combined_codes[k] < 0; },
                             [](unsigned key) { return feeds_result_back(key >> 3, key & 7); });
    text<34> unlisted_start{"Unknown DSP slice combination: op "};
    text<18> unlisted_carry{" with carry-in of "};
    text<20> unlisted_middle{" is not listed among"};
    text<12> unlisted_end{" known ones."};
    // The pattern of nine runs four times. The table begins 0, 2, 1, 3, 6, 4, 10, 14, 18, where 2,
    // 6, 10, 14 and 18 have O1 choice 2 and so feed back.
    std::array<logic_vector<7>, 36> mode_only_keys = listed_keys<7, 36>(
        [](std::size_t k) { return mode_only_warned[k % 9]; }, [](unsigned key) { return feeds_result_back(key); });
    text<34> unlisted_mode_start{"Unknown DSP slice combination: op "};
    text<20> unlisted_mode_alu{" under the logic ALU"};
    text<32> unlisted_mode_end{" is not listed among known ones."};
    logic_vector<4> auto_reset_carries{zeros<4>};

    // With the values above each test is false: MULTIPLY is not NONE, and ONE48 is neither TWO24
    // nor FOUR12.
    bool clears_product() const {
        return multiplier_usage.view() == multiplier_unused.view() || segment_mode.view() == two_segments.view() ||
               four_segments.holds();
    }
};

// Positions are written as they lie in the image, and the block's start is taken off to compare
// them with offsetof: 0x10D167 - 0x10CF37 is 0x230.
#define CORVEL_AT(member, at) offsetof(slice_constants, member) == (at)-slice_constants::offset
// Pinning members behind the gaps makes a miscounted gap or text stop the build. The size closes
// the block: 0x10E5C2 - 0x10CF37 is 0x168B, or 5771 bytes, with no room for padding before the
// constants that follow.
static_assert(CORVEL_AT(configuration_error, 0x10D167) && CORVEL_AT(gated_wide_term, 0x10D246) &&
              CORVEL_AT(narrow_stage_initial, 0x10D26B) && CORVEL_AT(addend_initial, 0x10D2F1) &&
              CORVEL_AT(pre_add_input_initial, 0x10D389) && CORVEL_AT(gated_pre_add_term, 0x10D3F3) &&
              CORVEL_AT(input_mode_initial, 0x10D477) && CORVEL_AT(multiplier_usage, 0x10D4BE) &&
              CORVEL_AT(cleared_product, 0x10D4DF) && CORVEL_AT(clearing_carry_select, 0x10D560) &&
              CORVEL_AT(operation_mode_initial, 0x10D5C6) && CORVEL_AT(o1_choices, 0x10D611) &&
              CORVEL_AT(fourth_o1_warning, 0x10D689) && CORVEL_AT(o3_zero, 0x10D7A2) &&
              CORVEL_AT(carry_select_initial, 0x10D818) && CORVEL_AT(sign_warning_select, 0x10D85F) &&
              CORVEL_AT(unregistered_warning, 0x10DA12) && CORVEL_AT(carry_choices, 0x10DB40) &&
              CORVEL_AT(cut_segment_1_carry, 0x10DB9E) && CORVEL_AT(carry_3_validity, 0x10DBDE) &&
              CORVEL_AT(carry_1_segments, 0x10DBFB) && CORVEL_AT(carry_0_segments, 0x10DC16) &&
              CORVEL_AT(auto_reset, 0x10DC21) && CORVEL_AT(carry_out_initial, 0x10DC4B) &&
              CORVEL_AT(sign_from_cascade, 0x10DCC3) && CORVEL_AT(pattern_select, 0x10DD5E) &&
              CORVEL_AT(mask_select, 0x10DD9C) && CORVEL_AT(mask_shifted_twice, 0x10DDEF) &&
              CORVEL_AT(arithmetic_pair, 0x10DDFD) && CORVEL_AT(combined_keys, 0x10DE0A) &&
              CORVEL_AT(unlisted_start, 0x10E418) && CORVEL_AT(mode_only_keys, 0x10E46C) &&
              CORVEL_AT(unlisted_mode_start, 0x10E568) && CORVEL_AT(auto_reset_carries, 0x10E5BE) &&
              sizeof(slice_constants) == 0x10E5C2 - slice_constants::offset);
#undef CORVEL_AT

} // namespace corvel::dsp
