// The slices of carry chains, built as the elaboration builds them, and the netlists that hold the units
// of one test.
#pragma once

#include "elaboration/talvane/cells.hpp"
#include "elaboration/talvane/packages.hpp"
#include "exp_core/carry_chain.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test {

/// Slice j passes carry j on where its select is '1', and else takes its data. Its sum, where one is asked
/// for, is its select xor carry j.
template <class Chain>
void build_slices(netlist& n, const std::string& name, Chain& chain, const std::optional<bus>& sums = {}) {
    const bus carries = chain.carries, select = chain.select, data = chain.data;
    for (int j = 0; j < Chain::slices; ++j) {
        const std::string slice = name + " slice " + std::to_string(j);
        auto& cell = n.instance<carry_select>(slice);
        n.port_map({{cell.carry_out, carries[j + 1]},
                    {cell.carry_in, carries[j]},
                    {cell.data, data[j]},
                    {cell.select, select[j]}});
        if (!sums) continue;
        auto& sum = n.instance<carry_xor>(slice + " sum");
        n.port_map({{sum.sum, (*sums)[j]}, {sum.a, select[j]}, {sum.b, carries[j]}});
    }
}

/// A chain with its slices, connected to its enclosing unit.
template <class Chain>
Chain& chain_of(netlist& n, const std::string& name, const bus& carry_in, const bus& select, const bus& data,
                const bus& carries_out) {
    auto& chain = n.instance<Chain>(name);
    n.port_map(
        {{chain.carry_in, carry_in}, {chain.select, select}, {chain.data, data}, {chain.carries_out, carries_out}});
    build_slices(n, name, chain);
    if constexpr (std::is_same_v<Chain, block_chain>)
        talvane::delay<line_4>(n, name + " carries", bus(chain.carries).slice(4, 1), chain.slice_carries);
    return chain;
}

/// A schedule call without its handle and buffer: "fast 5 1", "setback0_size1".
inline std::string operation_of(const std::string& call) {
    std::istringstream words{call};
    std::string operation, word, handle, buffer;
    words >> operation >> handle >> buffer;
    while (words >> word) operation += ' ' + word;
    return operation;
}

/// The operations that setting `port` to `value` leads to, in the order of the calls.
inline std::vector<std::string> operations_after(session& design, const std::string& port, std::string_view value) {
    spy calls{design.kernel().image()};
    design.set(port, value), design.run();
    std::vector<std::string> operations;
    for (const std::string& call : calls.take())
        if (call.find(' ') != call.npos && call.rfind("wake", 0) != 0) operations.push_back(operation_of(call));
    return operations;
}

} // namespace corvel::test
