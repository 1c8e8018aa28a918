// The operations on processes and signals. Each is a thin door to the scheduler.
#include "simulator/kernel/simulation.hpp"

namespace corvel {
namespace {

// A design must be open, since `current` is followed without a test.
kernel::scheduler& events() { return kernel::current->events; }

// The process must have left the new bytes at the driver's `source` by now. `offset` counts from
// the signal's start: for a driver of 4 bytes from byte 8 on, offset 10 is its byte 2, and two
// bytes from offset 11 end the run.
void assign(transaction_buffer* buffer, integer offset, integer count) {
    events().assign(events().driver_of(*buffer), offset, count);
}

void assign_after(transaction_buffer* buffer, integer offset, integer count, picoseconds delay) {
    events().assign_after(events().driver_of(*buffer), offset, count, delay);
}

} // namespace

// A process that is already listed is not added again.
void vakt_schedule_process(process_record* record) { events().wake(*record); }

// A woken process runs in the same delta cycle either way, and its order among the others cannot show.
void vakt_schedule_process_immediate(process_record* record) { events().wake(*record); }

void vakt_vhdl_schedule_transaction_signal_fast(const signal_handle*, transaction_buffer* buffer, integer offset,
                                                integer count) {
    // The buffer's header may decide a single byte without the driver.
    if (count == 1) return events().assign_one(*buffer, offset);
    assign(buffer, offset, count);
}

void vakt_vhdl_schedule_transaction_signal_fast_size1(const signal_handle*, transaction_buffer* buffer,
                                                      integer offset) {
    events().assign_one(*buffer, offset);
}

// Byte 0 must belong to the driver, or `driver::position` ends the run.
void vakt_vhdl_schedule_transaction_signal_fast_setback0(const signal_handle*, transaction_buffer* buffer,
                                                         integer count) {
    assign(buffer, 0, count);
}

void vakt_vhdl_schedule_transaction_signal_fast_setback0_size1(const signal_handle*, transaction_buffer* buffer) {
    events().assign_one(*buffer, 0);
}

void vakt_vhdl_schedule_transaction_signal_slow(const signal_handle*, transaction_buffer* buffer, integer offset,
                                                integer count, picoseconds delay) {
    assign_after(buffer, offset, count, delay);
}

void vakt_vhdl_schedule_transaction_signal_slow_aggregate(const signal_handle*, transaction_buffer* buffer,
                                                          integer offset, integer count, picoseconds delay) {
    assign_after(buffer, offset, count, delay);
}

// A delay of zero takes this way too.
void vakt_vhdl_schedule_transaction_signal_parameter(const signal_parameter* slot, integer offset, integer count,
                                                     picoseconds delay) {
    assign_after(slot->buffer.get(), offset, count, delay);
}

void vakt_vhdl_inertial_reject(const signal_handle*, transaction_buffer* buffer, picoseconds delay,
                               picoseconds limit) {
    events().reject(events().driver_of(*buffer), delay, limit);
}

// Nothing here forces or observes a signal, so the value passes as it is.
const byte* vakt_vhdl_event_callback(signal_record*, const byte* value, integer, integer) { return value; }

// Only the cycle's number is kept, for the whole signal; the value and the range are not used.
void vakt_dynamic_transaction_vhdl(signal_record* record, const byte*, integer, integer) {
    events().note_event(*record);
}

void vakt_vhdl_propagate_transaction(signal_record* record, const byte* value, integer offset, integer count,
                                     net_record* net) {
    events().propagate(*record, value, offset, count, *net);
}

// Entries are places of net records in the image, and each net gets the same value and range.
void vakt_vhdl_propagate_transaction_multiple(signal_record* record, const byte* value, integer offset,
                                              integer count, const image_offset* propagation_list,
                                              integer entries) {
    for (image_offset net : std::span{propagation_list, std::size_t(entries)})
        events().propagate(*record, value, offset, count, events().image().at<net_record>(net));
}

// Both ranges include their last byte, and both pointers stand at byte `offset`, so the overlap is
// counted from there. For bytes 4 to 11 against 8 to 20, `start` is 4 and `end` is 8, so four
// bytes are compared; against 12 to 20 both are 8, and the result is 0.
integer vakt_vhdl_cmp_overlapping_netrange(const byte* old_value, const byte* new_value, integer, integer offset,
                                           integer last, integer low, integer high) {
    const integer start = std::max(offset, low) - offset, end = std::min(last, high) + 1 - offset;
    // An empty overlap must stop here, before a negative length turns into a huge one.
    return start < end && !same_bytes(old_value + start, new_value + start, std::size_t(end - start));
}

bool vakt_vhdl_event(const signal_handle* handle, integer offset, integer count) {
    return events().event(*handle, offset, count);
}

bool vakt_vhdl_rising_edge(const signal_handle* handle, integer offset) {
    const auto level = [](const byte* code) { return ieee_tables::x01.elements[*code]; };
    // An edge needs '1' from the `x01` table now and '0' for the last value; a change from
    // anything else is none. The last value is looked up only when the first two tests hold.
    return events().event(*handle, offset, 1) && level(handle->base.get() + handle->offset[1] + offset) == '1' &&
           level(events().last_value(*handle, offset)) == '0';
}

bool vakt_vhdl_event_signal_parameter(const signal_parameter* slot, integer offset, integer count) {
    return events().event(slot->handle, offset, count);
}

const byte* vakt_vhdl_last_value_signal_parameter(const signal_parameter* slot, integer offset) {
    return events().last_value(slot->handle, offset);
}

} // namespace corvel
