/*
 * Registers the five processes of the shift register and ties signals to the process each one
 * wakes. A process is found by the struct's offset plus that of its member. The process select has
 * two routines because it reads two signals.
 */
#include "fifo_model/shift_register.hpp"

#include "corvel/routine.hpp"

namespace corvel {

CORVEL_PROCESS(50, shift_register, copy_enable)
CORVEL_PROCESS(54, shift_register, copy_output)
CORVEL_PROCESS(66, shift_register, copy_address)
CORVEL_PROCESS(71, shift_register, shift)
CORVEL_PROCESS(72, shift_register, select)

#define RECORD(process) shift_register::offset + offsetof(shift_register, process)

CORVEL_ROUTINE(0, signal_at<392>, wake<RECORD(copy_address)>, store)
CORVEL_ROUTINE(2, signal_at<672>, wake<RECORD(shift)>, event<>)
CORVEL_ROUTINE(3, signal_at<824>, wake<RECORD(copy_enable)>, store)
CORVEL_ROUTINE(12, signal_at<2000>, wake<RECORD(copy_output)>, store)
CORVEL_ROUTINE(13, signal_at<2184>, wake<RECORD(select)>, store)
CORVEL_ROUTINE(14, signal_at<2344>, wake<RECORD(select)>, store)

} // namespace corvel
