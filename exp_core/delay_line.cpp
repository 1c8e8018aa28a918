/*
 * Instantiates the code of the delay lines and binds it to process and subprogram names, one table
 * row for each line. A plain line needs its output process and the choice of its initial value; a
 * registered line adds the copies of its controls, its first stage and two helpers for stages and
 * texts. The templates find a line's constants through its nested constants type. The closing
 * check fixes where valid_line keeps its reset values: 1140024 plus three one-bit words, three
 * stages and nine characters is 1140039.
 */
#include "exp_core/delay_line.hpp"

#include "corvel/subprogram.hpp"

namespace corvel {
namespace {

// Clamps at zero: -3 gives 0 and 8 gives 8. It does not depend on a line's width, so one function
// serves all the wrappers. The literal 0 compiles in std::max because integer is the same type as
// int.
integer handle_negative_length(integer x) { return std::max(x, 0); }

// Holds as many elements as the line's word but is indexed from Width down to 1, so it is a type
// of its own and has to be converted before it is returned as a logic_vector.
template <class Line> using generic_word = fixed_array<logic, downto(Line::width, 1)>;

// Picks the initial value in a fixed order: set beats clear, and both beat the two generics. With
// set and clear both 1, a line of width 2 gets "11". A switch counts as on for exactly 1; any
// other integer leaves it off.
template <class Line>
logic_vector<Line::width> select_init_value(context& cx, const generic_word<Line>& default_value, integer set,
                                            integer clear, integer use_alternative,
                                            const generic_word<Line>& alternative) {
    // Both kinds of line offer set_value and clear_value here, since the constants of a registered
    // line derive from line_constants.
    const auto& constants = cx.constants<typename Line::constants>();
    if (set == 1) return constants.set_value;
    if (clear == 1) return constants.clear_value;
    return load<logic_vector<Line::width>>(use_alternative == 1 ? &alternative : &default_value);
}

// Gives all stages the same word. The array runs from 0 to Latency, so a line of latency 1 gets
// two copies and valid_line three. Plain lines have no stage_array, so this can be instantiated
// for registered lines alone.
template <class Line> typename Line::stage_array fill_stages(const typename Line::word& value) {
    typename Line::stage_array stages;
    stages.view().fill(value);
    return stages;
}

// Returns a view of the text held in the line's constants, not a new string. Any value other than
// 1, such as -1 or 2, reads as false.
template <class Line> string_ref boolean_text(context& cx, integer value) {
    const auto& constants = cx.constants<typename Line::constants>();
    return value == 1 ? constants.true_text.view() : constants.false_text.view();
}

} // namespace

// The hash is pasted as spelled. Some have fewer than eight digits, such as 2fc2ae and 47cbbdc,
// and padding them would yield another name.
#define LINE_SUBPROGRAM(hash, number, ...) \
    CORVEL_SUBPROGRAM(brenn_pipe_v3_0_a_##hash##_2ad649cb_sub_##number, __VA_ARGS__)
// Needs no line type, as the function is shared. In the table, a wrapper's number is one below its
// line's selector, as 285 is to 286.
#define WRAPPER(hash, number) \
    CORVEL_SUBPROGRAM(fendral_v7_0_a_##hash##_5a6493e6_sub_##number, handle_negative_length)

// Works for plain and registered lines alike, because both have a process called pass and a
// constants type.
#define LINE(Line, output, hash, selector) \
    CORVEL_PROCESS(output, Line, pass)     \
    LINE_SUBPROGRAM(hash, selector, select_init_value<Line>)

// The numbers are told apart by position alone, so a swapped pair would bind the wrong process. In
// the table the processes ascend from enable to stage_copy, with output the highest: 667, 671,
// 673, 674, 676, 677 and 679 for register_1. For valid_line the second stage's 411 falls between
// 409 and 413 and has an entry of its own.
#define REGISTER(Line, output, hash, selector, builder, text, enable, reset, third, fourth, first_stage, \
                 stage_copy)                                                                             \
    LINE(Line, output, hash, selector)                                                                   \
    LINE_SUBPROGRAM(hash, builder, fill_stages<Line>)                                                    \
    LINE_SUBPROGRAM(hash, text, boolean_text<Line>)                                                      \
    CORVEL_PROCESS(enable, Line, copy_enable)                                                            \
    CORVEL_PROCESS(reset, Line, copy_reset)                                                              \
    CORVEL_PROCESS(third, Line, copy_third)                                                              \
    CORVEL_PROCESS(fourth, Line, copy_fourth)                                                            \
    CORVEL_PROCESS(first_stage, Line, load)                                                              \
    CORVEL_PROCESS(stage_copy, Line, copy_stage)

// clang-format off
LINE(line_1,        454, 27ba099b, 286) WRAPPER(c92b3c22, 285)
LINE(carry_line_1,  543, bc1f45f4, 295) WRAPPER(122885bb, 294)
LINE(line_2,        956, c07e602f, 341) WRAPPER(41b2de3f, 340)
LINE(class_line_2,  838, 5bdb2c40, 330) WRAPPER(e0e388d0, 329)
LINE(line_3,       4024, 5d718159, 730) WRAPPER(c614157c, 729)
LINE(line_4,        555, 38bc2b99, 297) WRAPPER(e6866937, 296)
LINE(line_5,       1601, a5b3caef, 384) WRAPPER(6120a274, 383)
LINE(line_6,        945, d9d2ef34, 339) WRAPPER(32baf9f0, 338)
LINE(line_7,       3733, 44dd0e42, 696) WRAPPER(b51c32b3, 695)
LINE(line_8,       4083, 1249bab4, 746) WRAPPER(739e0166, 745)
LINE(line_9,        807, 8f465bc2, 324) WRAPPER(f438ca25, 323)
LINE(line_10,       796, 506b3889, 322) WRAPPER(319fb9d1, 321)
LINE(line_12,      4348, 2aa0b04b, 764) WRAPPER(d7f57219, 763)
LINE(line_14,      4002, 49c7b792, 724) WRAPPER(42979e1e, 723)
LINE(line_16,       982, a8a9733f, 343) WRAPPER(96ab0ed9, 342)
LINE(line_17,      3762, 35a69249, 704) WRAPPER(110dc59a, 703)
LINE(line_23,       700, 3d77772b, 313) WRAPPER(88833f37, 312)
LINE(line_25,      4016, 5e1070f2, 728) WRAPPER(7996d1e8, 727)
LINE(line_32,      4920, 19834db5, 811) WRAPPER(e0774295, 810)
LINE(line_34,      1072, e1410603, 357) WRAPPER(4743f59d, 356)
LINE(line_36,      1550,   2fc2ae, 373) WRAPPER(937f655a, 372)
LINE(line_43,      3755, 1f8da3d9, 702) WRAPPER(86ff83b2, 701)
LINE(sum_line_9,   4652, 14e317ad, 787) WRAPPER(ba38a36d, 786)
LINE(sum_line_11,  1793, 56c19590, 411) WRAPPER(fe3dc6eb, 410)
LINE(sum_line_34,  3676, 7ae44a6c, 684) WRAPPER(50588b3a, 683)
LINE(sum_line_36,  2563, 9b8a8ec1, 524) WRAPPER(d7f8ae59, 523)

REGISTER(register_1,        679, 296f9161, 307, 308, 309,  667,  671,  673,  674,  676,  677) WRAPPER(abd35e53, 306)
REGISTER(class_register_2,  657, ceabf8d5, 303, 304, 305,  645,  649,  651,  652,  654,  655) WRAPPER(7dec69a6, 302)
REGISTER(flag_register_2,  4899, 550eb4ba, 807, 808, 809, 4887, 4891, 4893, 4894, 4896, 4897) WRAPPER(f84905d7, 806)
REGISTER(register_8,       3969, 87396e21, 713, 714, 715, 3957, 3961, 3963, 3964, 3966, 3967) WRAPPER(ca65da8e, 712)
REGISTER(register_32,      4877, 99735aaa, 803, 804, 805, 4865, 4869, 4871, 4872, 4874, 4875) WRAPPER(598c997d, 802)
REGISTER(register_33,      3157,  47cbbdc, 607, 608, 609, 3145, 3149, 3151, 3152, 3154, 3155) WRAPPER(de2a523e, 606)
REGISTER(register_36,      3131, 1b7a99de, 603, 604, 605, 3119, 3123, 3125, 3126, 3128, 3129) WRAPPER(4af74f2f, 602)
REGISTER(valid_line,        413, d79f5bed, 281, 282, 283,  399,  403,  405,  406,  408,  409)
    // clang-format on
    CORVEL_PROCESS(411, valid_line, load_second)

CORVEL_PROCESS(798, copying_wrapper<10>, copy_out)
CORVEL_PROCESS(799, copying_wrapper<10>, copy_in)
CORVEL_PROCESS(809, copying_wrapper<9>, copy_out)
CORVEL_PROCESS(810, copying_wrapper<9>, copy_in)

CORVEL_PROCESS(1032, select_unit<drive::element>, choose)
CORVEL_PROCESS(1036, select_unit<drive::range>, choose)

static_assert(valid_line::constants::offset + offsetof(valid_line::constants, reset_values) == 1140039);

} // namespace corvel
