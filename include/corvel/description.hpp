// Constructing a unit describes it: its handles and processes announce themselves through these
// functions, which the netlist builder defines. A model constructs nothing, so it calls none of them.
#pragma once

#include "corvel/records.hpp"

namespace corvel {

enum class port_mode { in, out, internal };

/// The width of a port that takes it from whatever it is connected to.
inline constexpr integer any_width = -2;

/// Some bytes of the value that a handle refers to.
struct signal_span {
    const signal_handle* handle;
    integer offset, count;
};

/// What a `CORVEL_ROUTINE` line tells the elaboration.
struct routine_site {
    int number;
    image_offset record;
    bool is_net, keeps_last_value;
    image_offset first_woken; ///< a process record, or 0
};

/// Defined by the lines that bind the generated names, so a process without one does not link.
template <class Process, int Index = 0> int process_number();
template <int Number> routine_site routine();

namespace describe {

design_image& image();
void handle(const signal_handle&, port_mode, integer width, const void* initial, void* bounds);
/// The drivers and sensitivities that follow belong to this process.
void process(const process_record&, int number);
void driver(const transaction_buffer&, const byte* value_area, signal_span driven);
void sensitivity(signal_span);

} // namespace describe
} // namespace corvel
