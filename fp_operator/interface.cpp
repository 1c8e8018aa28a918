// The enable logic and the result bus of a core: what its top level calls as it runs.
#include "fp_operator/interface.hpp"

#include "corvel/native.hpp"
#include "runtime/std_logic_1164.hpp"

#include <numeric>

namespace corvel::fp {
namespace {

// Gates a core's pipeline with its enable and handshake inputs, and moves fields between separate
// signals and one packed bus. Packing fills the bus from bit 0 upwards, while splitting finds each
// field again from the widths in its own layout. No state is kept between calls, so a field is
// found only where both layouts place it alike.
integer sum(const auto& terms) { return std::accumulate(terms.begin(), terms.end(), integer{}); }

// A nonzero count selects its latency but does not scale it: counts {1, 0, 2, 0} with latencies
// {3, 5, 4, 6} give 3 + 4 = 7.
integer latency_sum(std::array<integer, 4> selected, std::array<integer, 4> latencies) {
    return std::inner_product(selected.begin(), selected.end(), latencies.begin(), 0, std::plus{},
                              [](integer counts, integer latency) { return counts ? latency : 0; });
}

} // namespace

void drive_enables(context& cx, handshake mode, integer has_enable, in_signal clock_enable, in_signal,
                   in_signal result_ready, in_signal result_valid, out_signal datapath_enable,
                   out_signal channel_enable) {
    using namespace std_logic_1164;
    logic enable = has_enable ? clock_enable.value() : '1';
    // Without has_enable the datapath stays enabled, and a result that is not taken does not hold
    // it even in stalling mode.
    if (has_enable && mode == handshake::stalling) {
        const logic stalled = logic_and(cx, logic_not(cx, result_ready.value()), result_valid.value());
        enable = logic_and(cx, enable, logic_not(cx, stalled));
    }
    datapath_enable.assign(enable);
    channel_enable.assign(clock_enable.value());
}

void pack_result(context& cx, result_bus_layout layout, in_signal result, std::array<in_signal, 6> flags,
                 in_signal upper_field, out_signal bus) {
    const auto packed = cx.variable<logic>(downto(layout.bus_width - 1, 0));
    integer position = 0;
    const auto append = [&](integer width, vector_ref field) {
        const array_bounds place = downto(position + width - 1, position);
        check_size(place, field.bounds);
        packed.slice(place).assign(field);
        position += width;
    };

    append(layout.result_width, result.elements());
    // Each has_flag entry must be 0 or 1, since their sum sets the width that the loop fills one
    // bit at a time. Flag 5 goes in before flag 4: after a 32-bit result, flags 0, 4 and 5 land on
    // bits 32, 34 and 33.
    if (const integer count = sum(layout.has_flag); count > 0) {
        const auto present = cx.variable<logic>(downto(count - 1, 0));
        integer next = 0;
        for (int flag : {0, 1, 2, 3, 5, 4})
            if (layout.has_flag[flag]) present[next++] = flags[flag].value();
        append(count, present);
    }
    // The upper field must fill all that is left of the bus, whatever its two widths add up to.
    if (layout.sideband_width + layout.marker_width > 0)
        append(layout.bus_width - position, upper_field.elements());
    bus.assign(packed.bounds, packed);
}

void split_result(context& cx, result_channel_layout layout, in_signal bus, out_signal data, out_signal sideband,
                  out_signal marker) {
    const vector_ref bits = bus.elements();
    const integer width = !layout.is_comparison                                ? layout.data_width
                          : layout.compare_select == comparison::four_bit_code ? 4
                                                                               : 1;
    data.assign(data.bounds, numeric_std::resize(cx, bits.slice(downto(width - 1, 0)), !layout.is_comparison,
                                                 data.bounds.length));
    if (const integer total = sum(layout.sideband_widths); total > 0) {
        // A sideband port narrower than the total gets the topmost bits: with width 32, a total of
        // 5 and a 2-bit port, top is 36 and the port takes bits 36 and 35.
        const integer top = width + total - 1;
        check_slice(bits.bounds, downto(top, width));
        sideband.assign(sideband.bounds, bits.slice(downto(top, top - sideband.bounds.length + 1)));
    }
    if (layout.has_marker) marker.assign(bits[bits.bounds.high()]);
}

CORVEL_FP_SUBPROGRAM(244, drive_enables)
CORVEL_FP_SUBPROGRAM(245, latency_sum)
CORVEL_FP_SUBPROGRAM(246, pack_result)
CORVEL_FP_SUBPROGRAM(247, split_result)

} // namespace corvel::fp
