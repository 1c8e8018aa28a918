// How the units of a test are wired: the ports of the design, and what a test reads back from the kernel.
#pragma once

#include "elaboration/talvane/packages.hpp"
#include "elaboration/talvane/slices.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

// The offset of a member of a unit, and of the buffer of one of its processes.
#define AT(Unit, member) std::int64_t(offsetof(Unit, member))
#define BUFFER(Unit, process) std::int64_t(offsetof(Unit, process) + sizeof(process_record))

namespace corvel::test {

using talvane::add_sub_of, talvane::build_slices, talvane::chain_of;

using named_signals = std::initializer_list<std::pair<const char*, const signal_handle*>>;

/// Makes the signals ports of the design.
inline void design_ports(netlist& n, named_signals inputs, named_signals outputs) {
    for (auto [name, signal] : inputs) n.input(name, *signal);
    for (auto [name, signal] : outputs) n.output(name, *signal);
}

/// Sets each port to the next of the values, which spaces part.
inline void set_each(session& design, std::initializer_list<const char*> ports, const std::string& values) {
    std::istringstream fields{values};
    for (const char* port : ports) {
        std::string value;
        fields >> value;
        design.set(port, value);
    }
    design.run();
}

/// The entries of the placement that a function returns, as '0' and '1'.
inline std::string placement_returned(session& design, const std::string& function, frame& arguments) {
    const auto result = design.call_array<byte>(function, arguments);
    EXPECT_EQ(result.bounds, to(0, 199));
    std::string entries;
    for (byte entry : result.value) entries += char('0' + entry);
    return entries;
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
