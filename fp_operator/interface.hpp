// The procedures between a core and its channels. A top level calls them concurrently, as it runs.
#pragma once

#include "fp_operator/operator_config.hpp"

namespace corvel::fp {

/// `datapath_enable` also falls while a stalling core holds a result that is not taken.
void drive_enables(context&, handshake, integer has_enable, in_signal clock_enable, in_signal,
                   in_signal result_ready, in_signal result_valid, out_signal datapath_enable,
                   out_signal channel_enable);

struct result_bus_layout {
    integer result_width, sideband_width, marker_width, bus_width;
    std::array<integer, 6> has_flag;
};

/// From the right: the result, the flags that are present, and the upper field. Gaps hold 'U'.
void pack_result(context&, result_bus_layout, in_signal result, std::array<in_signal, 6> flags,
                 in_signal upper_field, out_signal bus);

struct result_channel_layout {
    integer is_comparison; ///< its result is one bit, or the four-bit code
    comparison compare_select;
    integer data_width;
    std::array<integer, 7> sideband_widths;
    integer has_marker;
};

/// A field that is absent is not driven.
void split_result(context&, result_channel_layout, in_signal bus, out_signal data, out_signal sideband,
                  out_signal marker);

} // namespace corvel::fp
