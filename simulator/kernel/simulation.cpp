// Opening, binding and running a design, and the ways in which a run reports and ends.
#include "simulator/kernel/simulation.hpp"

#include <cstdarg>
#include <cstdio>

namespace corvel::kernel {

// Set by the constructor and cleared by the destructor. The entry points below reach the design
// through it.
simulation* current;

namespace {

/// The scheduler compares whole words, which may reach past the last signal.
constexpr std::size_t slack = sizeof(std::uint64_t);

void complain(const char* problem) { std::fprintf(stderr, "corvel: %s\n", problem); }

/// Exceptions stop here: the callers are a model's functions, or lie in another library.
bool attempt(auto action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        complain(error.what());
        return false;
    }
}

// If `make` throws after the construction, `opened` destroys the simulation, which frees `current`
// for another design. The caller owns the result, which is null after a failure.
design* open(auto make) {
    std::unique_ptr<simulation> opened;
    return attempt([&] { make(opened); }) ? opened.release() : nullptr;
}

} // namespace

simulation::simulation(std::vector<byte> image, const model_callbacks& callbacks)
    : pristine_image_(std::move(image)), memory_(pristine_image_.size() + slack), callbacks_(callbacks) {
    // No destructor runs after this throw, so the earlier design stays the open one.
    if (current) throw std::runtime_error("another design is still open");
    std::ranges::copy(pristine_image_, memory_.data());
    current = this;
}

simulation::~simulation() { current = nullptr; }

void simulation::open_log(const char* file) {
    log_.open(file);
    if (!log_) throw std::runtime_error(std::string(file) + ": the log cannot be written");
}

// Runs once for a design, since ports are appended. The wiring must reach its member before the
// scheduler binds to it, because the scheduler refers to it by pointer.
void simulation::bind(std::span<const byte> types, wiring wires, function_finder find_function) {
    std::ranges::copy(types, types_.data());
    image().types = reinterpret_cast<const type_table*>(types_.data());
    wires_ = std::move(wires);
    find_function_ = std::move(find_function);
    events.bind(image(), wires_, find_function_);
    // `drive` takes a port's number from its place in `ports_`, so the wiring's order must be
    // kept. Each value is a view into the image.
    for (const auto& [name, is_input, index] : wires_.ports) {
        const wiring::signal& signal = wires_.signals[index];
        ports_.push_back({name, is_input, {&image().at<logic>(signal.value), std::size_t(signal.width)}});
    }
    pristine_image_ = std::vector<byte>();
}

void simulation::relocate(const char* relocation_file, const char* library_file, const byte* anchor) {
    const bool bound = attempt([&] {
        const auto types = read_type_file(type_file, pristine_image_);
        auto [wires, library] = read_relocation_file(relocation_file, pristine_image_);
        require_build(library_file, library.checksum, relocation_file);
        bind(types, std::move(wires), [anchor, functions = std::move(library.functions)](const std::string& name) {
            const auto found = functions.find(name);
            return found == functions.end() ? nullptr : const_cast<byte*>(anchor + found->second);
        });
    });
    if (bound) return;
    // The jump must wait until `attempt` has returned, since it would skip the destructors of the
    // tables read there. `outcome_` is set first because `start` returns it.
    outcome_ = outcome::refused;
    abandon();
}

outcome simulation::start(std::function<void()> test_bench) {
    test_bench_ = std::move(test_bench);
    // Binding must be done before `sensitize` and `simulate` use the scheduler, and `simulate`
    // comes back through `execute`, which needs the test bench stored. An abandoned run lands here
    // without a result, so `outcome_` is what counts.
    call([&] {
        callbacks_.relocate(&image());
        callbacks_.sensitize(&image());
        callbacks_.simulate(&image());
    });
    if (log_.is_open() && !log_.flush()) {
        complain("the log cannot be written");
        return outcome::refused;
    }
    return outcome_;
}

outcome simulation::execute() {
    if (run_for(0) && test_bench_) test_bench_();
    return outcome_;
}

void simulation::drive(const port& input, std::span<const logic> value) {
    // `input` must be an element of `ports()` itself, not a copy, as its address gives its number.
    if (!input.is_input || value.size() != input.value.size()) std::abort();
    events.drive_port(std::size_t(&input - ports_.data()), reinterpret_cast<const byte*>(value.data()));
}

bool simulation::run_for(picoseconds duration) {
    return !ended_ && call([&] { events.run_for(duration); });
}

bool simulation::step() {
    // Stays false when the cycle is abandoned, so a false result can also mean the end of the run.
    bool worked = false;
    return !ended_ && call([&] { worked = events.delta_cycle(); }) && worked;
}

// Calls nest, as when the test bench inside `start` calls `run_for`. A failure in the inner call
// returns false to the test bench, and `escape_` points to the outer call again. The outer call's
// temporaries are released as well.
bool simulation::call(const std::function<void()>& code) {
    std::jmp_buf here;
    std::jmp_buf* const outer = std::exchange(escape_, &here);
    // Changed between `setjmp` and a possible `longjmp`, after which a local that is not volatile
    // would be indeterminate.
    volatile bool returned_normally = false;
    if (setjmp(here) == 0) {
        code();
        returned_normally = true;
    }
    escape_ = outer;
    events.temporaries.clear();
    return returned_normally;
}

// The outcome must be set before this. The stacks are emptied because the model's own releases are
// skipped; `call` clears the temporaries.
void simulation::abandon() {
    ended_ = true;
    scratch.clear();
    returned.clear();
    if (!escape_) std::abort();
    std::longjmp(*escape_, 1);
}

void simulation::report(severity level, std::string_view text, bool ends_run) {
    // The outcome only rises, so a later report cannot hide an earlier error.
    if (level >= severity::error) outcome_ = std::max(outcome_, outcome::design_error);
    const picoseconds now = events.now();
    // A listener replaces both the error output and the log.
    if (listener) return listener({now, level, ends_run, text});

    static constexpr const char* labels[] = {"note", "warning", "error", "failure"};
    char heading[64];
    // Time counts in picoseconds: 12345 prints as 12.345 ns.
    std::snprintf(heading, sizeof heading, "%lld.%03d ns %s: ", static_cast<long long>(now / 1000), int(now % 1000),
                  ends_run ? "failed check" : labels[int(level)]);
    std::string entry = heading + std::string(text) + '\n';
    std::ranges::replace(entry, '\r', '\n');
    std::fwrite(entry.data(), 1, entry.size(), stderr);
    if (log_.is_open()) log_ << entry << std::flush;
}

void fail(const char* format, ...) {
    // Plain arrays, because the jump in `abandon` would skip a string's destructor. A message that
    // is too long is cut.
    char problem[256], text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(problem, sizeof problem, format, arguments);
    va_end(arguments);

    const wiring::process* culprit = current->events.running();
    if (culprit)
        std::snprintf(text, sizeof text, "%s, in %s of %s", problem, culprit->function.c_str(),
                      culprit->instance_name.c_str());
    current->report(severity::failure, culprit ? text : problem, true);
    current->abandon();
}

} // namespace corvel::kernel

namespace corvel {

using kernel::current;
using kernel::simulation;

// The kernel's own functions serve as the callbacks. `relocate` is empty, since `bind` runs here
// already.
design* storn_open_snapshot(const snapshot& elaborated, function_finder find_function) {
    constexpr kernel::model_callbacks callbacks{[](design_image*) {},
                                                [](design_image* image) { return vakt_sensitize(image, nullptr); },
                                                [](design_image* image) {
                                                    vakt_schedule_processes_at_time_zero(image, nullptr);
                                                    return vakt_execute_processes();
                                                }};
    return kernel::open([&](auto& opened) {
        opened = std::make_unique<simulation>(elaborated.image, callbacks);
        opened->bind(elaborated.types, elaborated.wires, std::move(find_function));
    });
}

void* vakt_create_design(const char* memory_file, relocate_callback* relocate, run_callback* sensitize,
                         run_callback* simulate, integer, integer, integer argument_count,
                         const char* const* arguments) {
    return kernel::open([&](auto& opened) {
        opened = std::make_unique<simulation>(read_memory_file(memory_file),
                                              kernel::model_callbacks{relocate, sensitize, simulate});
        // Skips the program's name and needs a word after `-log`: with 3 arguments, n = 1 opens
        // `arguments[2]`, while a `-log` at the end is ignored.
        for (integer n = 1; n + 1 < argument_count; ++n)
            if (arguments[n] == std::string_view{"-log"}) opened->open_log(arguments[++n]);
    });
}

void vakt_set_sv_type_file_path_name(const char* type_file) {
    // Must come before `vakt_relocate`, which reads that file.
    if (current) current->type_file = type_file;
}

// Nothing is left to do: every design has 10 MiB for temporaries from the moment it is created.
void vakt_heap_initialize(const char*, const char*, integer, integer, integer) {}

void vakt_relocate(design_image*, const char* relocation_file, const char* library_file,
                   relocate_callback* anchor) {
    current->relocate(relocation_file, library_file, reinterpret_cast<const byte*>(anchor));
}

integer vakt_sensitize(design_image*, const char*) {
    current->events.sensitize();
    return 0;
}

void vakt_schedule_processes_at_time_zero(design_image*, const char*) { current->events.wake_all(); }

integer vakt_execute_processes() { return integer(current->execute()); }

void vakt_vhdl_report(const char* text, integer length, severity level) {
    // The clamp keeps the level within the four labels, and a negative length gives an empty text.
    // Even a failure lets the run go on.
    current->report(std::clamp(level, severity::note, severity::failure), {text, std::size_t(std::max(length, 0))});
}

} // namespace corvel
