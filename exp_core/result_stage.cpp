/*
 * Binds the result stage's six processes, whose bodies are in the header, to their process
 * numbers.
 */
#include "exp_core/result_stage.hpp"

namespace corvel {

CORVEL_PROCESS(4850, result_stage, choose_sign)
CORVEL_PROCESS(4851, result_stage, choose_exponent)
CORVEL_PROCESS(4852, result_stage, choose_mantissa)
CORVEL_PROCESS(4853, result_stage, assemble)
CORVEL_PROCESS(4854, result_stage, flag_overflow)
CORVEL_PROCESS(4855, result_stage, flag_underflow)

} // namespace corvel
