// The IEEE 1164 package as a caller outside the model reaches it: through the image's tables, for vectors
// of any length, and checking each code before it is used as an index. Processes, whose widths are fixed
// and whose values are sound, expand the operators of corvel/logic.hpp instead.
#pragma once

#include "corvel/subprogram.hpp"

namespace corvel::std_logic_1164 {

struct constants {
    static constexpr image_offset offset = pool::std_logic_1164;

    logic_table resolution = ieee_tables::resolution;
    logic_table conjunction = ieee_tables::conjunction;
    logic_table disjunction = ieee_tables::disjunction;
    logic_table difference = ieee_tables::difference;
    logic_row negation = ieee_tables::negation;
    logic_row x01 = ieee_tables::x01;

    text<65> and_length_mismatch{"arguments of overloaded 'and' operator are not of the same length"};
    text<64> or_length_mismatch{"arguments of overloaded 'or' operator are not of the same length"};
    text<65> xor_length_mismatch{"arguments of overloaded 'xor' operator are not of the same length"};
};

/// The entry for a code in any table of nine.
const auto& look_up(const auto& table, logic value) {
    check_index(to(0, logic::values - 1), value.code);
    return table.begin()[value.code];
}

inline logic logic_and(context& cx, logic l, logic r) {
    return look_up(look_up(cx.constants<constants>().conjunction, l), r);
}
inline logic logic_or(context& cx, logic l, logic r) {
    return look_up(look_up(cx.constants<constants>().disjunction, l), r);
}
inline logic logic_xor(context& cx, logic l, logic r) {
    return look_up(look_up(cx.constants<constants>().difference, l), r);
}
inline logic logic_not(context& cx, logic l) { return look_up(cx.constants<constants>().negation, l); }
inline logic x01_of(context& cx, logic s) { return look_up(cx.constants<constants>().x01, s); }

inline bool rising_edge(context& cx, in_signal s) {
    return s.event() && x01_of(cx, s.value()) == '1' && x01_of(cx, s.last_value()) == '0';
}

} // namespace corvel::std_logic_1164
