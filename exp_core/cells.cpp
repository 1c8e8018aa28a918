/*
 * Holds the cells' out-of-line logic and lists their processes by number. `capture` calls
 * `has_edge` once the clock has an event; a look-up whose inputs are not all plain '0' or '1'
 * falls to `at_unclean`, which may go through the multiplexer in two levels.
 */
#include "exp_core/cells.hpp"

#include "corvel/routine.hpp"
#include "runtime/primitive_library.hpp"
#include "runtime/std_logic_1164.hpp"

namespace corvel {

bool flip_flop::has_edge(context& cx) const {
    return primitive_library::is_edge(cx, as_parameter<in_signal>(clock), as_parameter<in_signal>(clock_inverted));
}

logic four_way_multiplexer(context& cx, const logic_vector<4>& d, const logic_vector<2>& s) {
    const auto alike = [&](logic a, logic b) { return std_logic_1164::logic_xor(cx, a, b) == '0'; };
    // The xor of a metavalue is itself a metavalue, so this one test covers both select bits.
    if (std_logic_1164::logic_xor(cx, s[1], s[0]).clean()) return d[primitive_library::to_integer(s)];
    if (alike(d[0], d[1]) && alike(d[2], d[3]) && alike(d[0], d[2])) return d[0];
    // One clean select bit leaves two candidates: "1X" gives '1' if entries 2 and 3 are both '1',
    // and 'X' if they differ.
    if (s[1] == '0' && d[0] == d[1]) return d[0];
    if (s[1] == '1' && d[2] == d[3]) return d[2];
    if (s[0] == '0' && d[0] == d[2]) return d[0];
    if (s[0] == '1' && d[1] == d[3]) return d[1];
    return 'X';
}

logic truth_table::at_unclean(context& cx, const logic_vector<4>& inputs) const {
    if (std::ranges::all_of(inputs, &logic::known)) return entries[primitive_library::to_integer(inputs)];
    logic_vector<4> picks;
    // Quarter 0 holds entries 15 to 12 and fills picks[3], so inputs 3 and 2 can select among the
    // picks. With table 0xAAAA and inputs "XXX1", each quarter gives '1', and so does the last
    // step.
    std::ranges::transform(quarters, picks.begin(), [&](const auto& quarter) {
        return four_way_multiplexer(cx, quarter, slice<1, 0>(inputs));
    });
    return four_way_multiplexer(cx, picks, slice<3, 2>(inputs));
}

CORVEL_PROCESS(499, carry_select, choose)
CORVEL_PROCESS(1153, carry_xor, add)

CORVEL_PROCESS(535, flip_flop, copy_set_reset)
CORVEL_PROCESS(536, flip_flop, show)
CORVEL_PROCESS(537, flip_flop, capture)
// The flip-flop's clock, and the two nets on its way in.
CORVEL_ROUTINE(258, signal_at<0x9F90>, event<>)
CORVEL_ROUTINE(264, net_at<0x4BCA8>, wake<0x65678>, store)
CORVEL_ROUTINE(265, net_at<0x4BD30>, store)

CORVEL_PROCESS(1639, differ_table, look_up)
CORVEL_PROCESS(1642, generate_table, look_up)
CORVEL_SUBPROGRAM(welmar_a_fdb41b1f_db27ac96_sub_388, four_way_multiplexer)
CORVEL_SUBPROGRAM(welmar_a_dff10df1_db27ac96_sub_389, four_way_multiplexer)

} // namespace corvel
