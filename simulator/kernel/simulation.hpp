// The open design: everything that the kernel's operations work on.
#pragma once

#include "simulator/kernel/design.hpp"
#include "simulator/kernel/scheduler.hpp"

#include <csetjmp>
#include <deque>
#include <fstream>
#include <optional>

namespace corvel::kernel {

/// The text that a line variable designates, and how much of it has been read.
struct line {
    std::string text;
    // The unread part starts here: with "abc" and 1, the model sees "bc" with bounds 1 to 2.
    std::size_t consumed = 0;
    // The model gets a pointer to this, so it has to outlive the call that fills it.
    array_bounds bounds{};
};

/// What a model hands over in `tamb_open`.
struct model_callbacks {
    relocate_callback* relocate;
    run_callback *sensitize, *simulate;
};

class simulation final : public design {
public:
    simulation(std::vector<byte> image, const model_callbacks&);
    ~simulation() override;

    outcome start(std::function<void()> test_bench) override;
    std::span<const port> ports() const override { return ports_; }
    void drive(const port&, std::span<const logic> value) override;
    bool run_for(picoseconds duration) override;
    bool step() override;
    bool call(const std::function<void()>& code) override;
    void* function(const std::string& name) const override { return find_function_(name); }
    design_image& image() const override { return *reinterpret_cast<design_image*>(memory_.data()); }
    const wiring& wires() const override { return wires_; }
    counters count() const override {
        return {events.activations(), events.cycles(), scratch.depth(), returned.depth()};
    }

    void open_log(const char* file);
    void bind(std::span<const byte> types, wiring, function_finder);
    void relocate(const char* relocation_file, const char* library_file, const byte* anchor);
    outcome execute();

    void report(severity, std::string_view text, bool ends_run = false);
    // The frames up to the innermost `call` are left without destructors; outside any call the
    // program aborts.
    [[noreturn]] void abandon();

    scheduler events;
    stack scratch{"scratch stack", 8 << 20}, returned{"return stack", 8 << 20};
    std::string type_file;
    // Files are found by their place, so only closed ones at the end are removed.
    std::deque<std::ifstream> files;
    // A deque, so that adding a line leaves the addresses handed to the model valid.
    std::deque<line> lines;
    std::vector<std::uint32_t> free_lines;

private:
    // Must precede `memory_`, whose size is taken from it during construction. Empty once bound.
    std::vector<byte> pristine_image_;
    platform::low_memory memory_, types_{sizeof(type_table)};
    model_callbacks callbacks_;
    wiring wires_;
    function_finder find_function_;
    std::vector<port> ports_;
    std::function<void()> test_bench_;

    std::ofstream log_;
    // The target of the innermost `call`, null outside one.
    std::jmp_buf* escape_ = nullptr;
    outcome outcome_ = outcome::clean;
    // Never reset: `run_for` and `step` do nothing from then on.
    bool ended_ = false;
};

extern simulation* current;

} // namespace corvel::kernel
