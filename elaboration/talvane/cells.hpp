// Instances of the small units that recur all over the first model.
#pragma once

#include "exp_core/delay_line.hpp"
#include "simulator/snapshot/netlist.hpp"

namespace corvel::talvane {

struct clocking {
    bus clock = '0', enable = '0', reset = '0';
};

/// Any delay line. One of no latency needs no clocking.
template <class Line>
Line& delay(netlist& n, const std::string& name, const bus& d, const bus& q, const clocking& by = {}) {
    auto& line = n.instance<Line>(name);
    n.port_map({{line.clock, by.clock},
                {line.enable, by.enable},
                {line.reset, by.reset},
                {line.third_control, '0'},
                {line.fourth_control, '0'},
                {line.d, d},
                {line.q, q}});
    return line;
}

/// A line whose data ports are the nets of two routines. One that the first routine wakes takes its place.
template <int InputNet, int OutputNet, class Line = line_1>
Line& delay_between_nets(netlist& n, const std::string& name, const bus& d, const bus& q, const clocking& by = {}) {
    auto& line = delay<Line>(n, name, d, q, by);
    n.update_by(line.d, routine<InputNet>());
    n.update_by(line.q, routine<OutputNet>());
    if (const image_offset woken = routine<InputNet>().first_woken) n.anchor(line.pass, woken);
    return line;
}

} // namespace corvel::talvane
