// The cells that carry chains and add/sub units are built from, one slice per bit, wired as the design
// has them. The units' own processes only prepare operands and hand carries on.
#pragma once

#include "elaboration/talvane/cells.hpp"
#include "exp_core/add_sub.hpp"
#include "exp_core/placement.hpp"

#include <optional>

namespace corvel::talvane {

/// Carry j + 1 is carry j where `select` is '1', and else `data`.
inline void carry_cell(netlist& n, const std::string& name, const bus& carries, int j, const bus& select,
                       const bus& data) {
    auto& cell = n.instance<carry_select>(name);
    n.port_map(
        {{cell.carry_out, carries[j + 1]}, {cell.carry_in, carries[j]}, {cell.data, data}, {cell.select, select}});
}

/// The sum of a slice: its select xor the carry into it.
inline void sum_cell(netlist& n, const std::string& name, const bus& sum, const bus& select, const bus& carry) {
    auto& cell = n.instance<carry_xor>(name);
    n.port_map({{cell.sum, sum}, {cell.a, select}, {cell.b, carry}});
}

/// Slice j passes carry j on where its select is '1', and else takes its data. Its sum, where one is asked
/// for, is its select xor carry j.
template <class Chain>
void build_slices(netlist& n, const std::string& name, Chain& chain, const std::optional<bus>& sums = {}) {
    const bus carries = chain.carries, select = chain.select, data = chain.data;
    for (int j = 0; j < Chain::slices; ++j) {
        const std::string slice = name + " slice " + std::to_string(j);
        carry_cell(n, slice, carries, j, select[j], data[j]);
        if (sums) sum_cell(n, slice + " sum", (*sums)[j], select[j], carries[j]);
    }
}

/// A chain with its slices, connected to its enclosing unit.
template <class Chain>
Chain& chain_of(netlist& n, const std::string& name, const bus& carry_in, const bus& select, const bus& data,
                const bus& carries_out, const std::optional<bus>& sums = {}) {
    auto& chain = n.instance<Chain>(name);
    n.port_map(
        {{chain.carry_in, carry_in}, {chain.select, select}, {chain.data, data}, {chain.carries_out, carries_out}});
    build_slices(n, name, chain, sums);
    if constexpr (std::is_same_v<Chain, block_chain>)
        delay<line_4>(n, name + " carries", bus(chain.carries).slice(4, 1), chain.slice_carries);
    return chain;
}

/// An add/sub unit, and the line through which its sums reach its result.
template <class Unit> struct add_sub_cells {
    Unit& unit;
    typename Unit::line& line;
};

/// Where the records that the control's routine wakes lie: the control process, and the two tables of the
/// first slice and of the second.
struct add_sub_places {
    image_offset control, first_slice, second_slice;

    image_offset differ_of(int slice) const {
        return slice == 0 ? first_slice : second_slice + (slice - 1) * placement::slice_stride;
    }
};

/// An add/sub unit with its slices. Both tables of a slice look at the chosen and the second operand's bits and
/// at the unit's two controls: one says whether the carry passes, the other what it is where it does not.
template <class Unit>
add_sub_cells<Unit> add_sub_of(netlist& n, const std::string& name, const bus& a, const bus& b, const bus& subtract,
                               const bus& result, const clocking& by = {}, const bus& use_constant = '0',
                               const std::optional<add_sub_places>& at = {}) {
    auto& unit = n.instance<Unit>(name);
    if (at) n.anchor(unit.make_control, at->control);
    const bus carries = unit.carries, chosen = unit.chosen_a, second = unit.wide_b, sums = unit.sums;
    n.port_map({{unit.a, a},
                {unit.b, b},
                {unit.subtract, subtract},
                {unit.use_constant, use_constant},
                {unit.clock, by.clock},
                {unit.enable, by.enable},
                {unit.reset, by.reset},
                {unit.result, result},
                {unit.control, carries[0]}});
    for (int i = 0; i < Unit::width; ++i) {
        const std::string slice = name + " slice " + std::to_string(i);
        auto& select = n.signal<wire<>>(slice + " select");
        auto& data = n.signal<wire<>>(slice + " data");
        const auto table = [&]<class Table>(Table& cell, const bus& y) {
            n.port_map({{cell.y, y},
                        {cell.inputs[0], chosen[i]},
                        {cell.inputs[1], second[i]},
                        {cell.inputs[2], unit.subtract},
                        {cell.inputs[3], unit.use_constant}});
        };
        auto& differ = n.instance<differ_table>(slice + " differ");
        auto& generate = n.instance<generate_table>(slice + " generate");
        table(differ, select), table(generate, data);
        if (at) {
            n.anchor(differ.look_up, at->differ_of(i));
            n.anchor(generate.look_up, at->differ_of(i) + placement::generate_after_differ);
        }
        carry_cell(n, slice + " carry", carries, i, select, data);
        sum_cell(n, slice + " sum", sums[i], select, i < Unit::width - 1 ? bus(unit.carry_copies[i]) : carries[i]);
    }
    return {unit, delay<typename Unit::line>(n, name + " line", unit.sums, unit.sum, by)};
}

} // namespace corvel::talvane
