// The kernel as its host sees it. `tamb_open` returns one of these, which the host then owns. The kernel's
// operations take no design argument, so only one may be open at a time.
#pragma once

#include "corvel/logic.hpp"
#include "simulator/snapshot/snapshot.hpp"

#include <functional>
#include <string_view>

namespace corvel {

/// How a run went. The values are the host's exit status.
enum class outcome { clean, design_error, refused };

class design {
public:
    struct port {
        std::string name;
        bool is_input;
        std::span<const logic> value;
    };
    struct message {
        picoseconds time;
        severity level;
        bool ends_run; ///< a failed check, as opposed to a report
        std::string_view text;
    };
    struct counters {
        std::uint64_t activations, delta_cycles;
        std::size_t scratch_stack_depth, return_stack_depth;
    };

    virtual ~design() = default;

    /// Binds the design and settles time zero, through the model's three callbacks. The `test_bench`, if
    /// any, runs after that, still inside `simulate`; it must not throw.
    virtual outcome start(std::function<void()> test_bench = {}) = 0;

    virtual std::span<const port> ports() const = 0;
    /// Assigns an input, with effect in the next delta cycle.
    virtual void drive(const port&, std::span<const logic> value) = 0;
    /// Simulates up to and including now + `duration`. False once a failed check has ended the run.
    virtual bool run_for(picoseconds duration) = 0;
    /// Runs one delta cycle. False if there was nothing left to do at this time.
    virtual bool step() = 0;

    /// Calls model code as the kernel would. False if a check failed, in which case `code` was abandoned
    /// without unwinding.
    virtual bool call(const std::function<void()>& code) = 0;
    /// A generated function by its name, or null.
    virtual void* function(const std::string& name) const = 0;
    virtual design_image& image() const = 0;
    virtual const wiring& wires() const = 0;
    virtual counters count() const = 0;

    /// Takes the messages in place of standard error and the log.
    std::function<void(const message&)> listener;
};

using function_finder = std::function<void*(const std::string&)>;

/// Opens a design that was elaborated in this process, and needs neither files nor callbacks.
extern "C" CORVEL_KERNEL design* storn_open_snapshot(const snapshot&, function_finder);

} // namespace corvel
