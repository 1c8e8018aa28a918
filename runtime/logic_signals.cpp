// What both models hold of the IEEE 1164 package: resolution and edges.
#include "runtime/std_logic_1164.hpp"

namespace corvel::std_logic_1164 {

static logic resolved(context& cx, vector_ref drivers) {
    if (drivers.length() == 1) return *drivers.begin();
    logic result = 'Z';
    for (logic driver : drivers) result = look_up(look_up(cx.constants<constants>().resolution, result), driver);
    return result;
}

CORVEL_SUBPROGRAM(ieee_p_9a7ef1cb_sub_0, resolved)
CORVEL_SHARED_SUBPROGRAM(ieee_p_9a7ef1cb_sub_14, ieee_p_9a7ef1cb_sub_1, x01_of)
CORVEL_SHARED_SUBPROGRAM(ieee_p_9a7ef1cb_sub_16, ieee_p_9a7ef1cb_sub_2, rising_edge)

} // namespace corvel::std_logic_1164
