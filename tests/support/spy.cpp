/*
 * Defines the kernel's vakt_ functions anew so that a model's calls land here first: while
 * watching is on, the definition adds a line of text to a list, and either way it then calls the
 * kernel's own function. Two switches decide what is noted: a non-null watched image for the calls
 * made as a model runs, and a flag for those that create, bind and start it. Both kinds write to
 * the same list, and constructing either watcher clears it, so a second watcher alive at the same
 * time discards or mixes lines.
 */
#include "tests/support/spy.hpp"

#include "corvel/kernel.hpp"

#include <dlfcn.h>
#include <utility>

namespace corvel {
namespace {

// The image pointer is also the switch for WATCH, so it must be non-null exactly while a spy
// lives.
const byte *watched_image, *watched_base;
std::vector<std::string> calls;

bool watching_binding;
relocate_callback* created_with;
// Set when vakt_relocate is noted, so file and line offsets have a meaning only for registrations
// that come after it.
const byte* bound_image;

std::int64_t shown(std::int64_t number) { return number; }
// With a base of 1000, a buffer at image offset 1040 shows as 40, where in_image would give 1040.
// Passing a bare pointer to note picks this overload.
std::int64_t shown(const void* member) { return static_cast<const byte*>(member) - watched_base; }
std::int64_t in_image(const void* record) { return static_cast<const byte*>(record) - watched_image; }

// The fold appends from left to right, keeping the arguments in call order; with no arguments the
// line is just the operation's name.
void note(std::string call, auto... arguments) {
    ((call += ' ' + std::to_string(shown(arguments))), ...);
    calls.push_back(call);
}

// Building a std::string from a null pointer is undefined, so null gets a spelling of its own.
std::string text(const char* string) { return string ? string : "(null)"; }

void note_binding(std::string call, const auto&... words) {
    ((call += ' ' + std::string(words)), ...);
    calls.push_back(call);
}

// Reads three arguments whatever the count, so the array must hold at least three entries: with a
// count of 2, the third is the closing null, shown as "(null)".
void note_creation(const char* memory_file, relocate_callback* relocate, integer a, integer b, integer count,
                   const char* const* arguments) {
    created_with = relocate;
    note_binding("create", text(memory_file), std::to_string(a), std::to_string(b), std::to_string(count) + ':',
                 text(arguments[0]), text(arguments[1]), text(arguments[2]));
}

void note_relocation(design_image* image, const char* relocation_file, const char* library_file,
                     relocate_callback* anchor) {
    bound_image = reinterpret_cast<const byte*>(image);
    // The comparison relies on creation having been noted earlier under the same watching.
    note_binding("relocate", text(relocation_file), text(library_file),
                 anchor == created_with ? "itself" : "elsewhere");
}

std::string bound(const void* object) { return std::to_string(static_cast<const byte*>(object) - bound_image); }

} // namespace

test::spy::spy(design_image& image, image_offset base) {
    watched_image = &image.at<byte>(0);
    watched_base = watched_image + base;
    calls.clear();
}
test::spy::~spy() { watched_image = nullptr; }
// Leaves the list empty, so the next take returns only what was noted since.
std::vector<std::string> test::spy::take() { return std::exchange(calls, {}); }

// Must join words just as note does, since tests compare the strings: call("fast", {16, 40, 0, 8})
// gives "fast 16 40 0 8".
std::string test::call(std::string operation, std::initializer_list<std::int64_t> arguments) {
    for (std::int64_t each : arguments) operation += ' ' + std::to_string(each);
    return operation;
}

test::binding_spy::binding_spy() {
    watching_binding = true;
    calls.clear();
}
test::binding_spy::~binding_spy() { watching_binding = false; }
std::vector<std::string> test::binding_spy::take() { return std::exchange(calls, {}); }

// RTLD_NEXT searches the objects loaded after this one, which keeps the lookup from finding this
// definition and recursing; the static makes it happen once per function. The note is written
// before the kernel runs, so watched calls made within it are listed after it.
#define WATCH_WHILE(watching, name, parameters, arguments, ...)                                   \
    auto name parameters->decltype(name arguments) {                                              \
        static const auto in_kernel = reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)); \
        if (watching) __VA_ARGS__;                                                                \
        return in_kernel arguments;                                                               \
    }
#define WATCH(...) WATCH_WHILE(watched_image, __VA_ARGS__)
#define WATCH_BINDING(...) WATCH_WHILE(watching_binding, __VA_ARGS__)
// Used inside a parenthesised parameter list, where its comma does not split the macro's
// arguments. The forwarded lists must use the same names, h and b.
#define DRIVER const signal_handle *h, transaction_buffer *b
#define UPDATE signal_record *s, const byte *v, integer o, integer n

// clang-format off
WATCH(vakt_schedule_process, (process_record* p), (p), note("wake", in_image(p)))
WATCH(vakt_schedule_process_immediate, (process_record* p), (p), note("wake_immediate", in_image(p)))
WATCH(vakt_vhdl_event_callback, (UPDATE), (s, v, o, n), note("event_callback"))
WATCH(vakt_dynamic_transaction_vhdl, (UPDATE), (s, v, o, n), note("event"))
WATCH(vakt_vhdl_propagate_transaction, (UPDATE, net_record* net), (s, v, o, n, net), note("propagate", in_image(net)))
WATCH(vakt_vhdl_propagate_transaction_multiple, (UPDATE, const image_offset* list, integer entries), (s, v, o, n, list, entries),
      for (integer k = 0; k < entries; ++k) note("propagate", list[k]))
WATCH(vakt_vhdl_cmp_overlapping_netrange, (const byte* old, const byte* v, integer n, integer o, integer last, integer low, integer high),
      (old, v, n, o, last, low, high), note("netrange", low, high))
WATCH(vakt_vhdl_schedule_transaction_signal_fast, (DRIVER, integer o, integer n), (h, b, o, n), note("fast", h, b, o, n))
WATCH(vakt_vhdl_schedule_transaction_signal_fast_size1, (DRIVER, integer o), (h, b, o), note("size1", h, b, o))
WATCH(vakt_vhdl_schedule_transaction_signal_fast_setback0, (DRIVER, integer n), (h, b, n), note("setback0", h, b, n))
WATCH(vakt_vhdl_schedule_transaction_signal_fast_setback0_size1, (DRIVER), (h, b), note("setback0_size1", h, b))
WATCH(vakt_vhdl_schedule_transaction_signal_slow, (DRIVER, integer o, integer n, picoseconds t), (h, b, o, n, t), note("slow", h, b, o, n, t))
WATCH(vakt_vhdl_schedule_transaction_signal_slow_aggregate, (DRIVER, integer o, integer n, picoseconds t), (h, b, o, n, t), note("aggregate", h, b, o, n, t))
WATCH(vakt_vhdl_inertial_reject, (DRIVER, picoseconds t, picoseconds limit), (h, b, t, limit), note("reject", h, b, t, limit))
WATCH(vakt_vhdl_schedule_transaction_signal_parameter, (const signal_parameter* p, integer o, integer n, picoseconds t), (p, o, n, t),
      note("parameter", p->buffer.get(), o, n, t))

WATCH_BINDING(vakt_create_design, (const char* m, relocate_callback* r, run_callback* s, run_callback* x, integer a, integer b, integer n, const char* const* v),
              (m, r, s, x, a, b, n, v), note_creation(m, r, a, b, n, v))
WATCH_BINDING(vakt_set_sv_type_file_path_name, (const char* t), (t), note_binding("type_file", text(t)))
WATCH_BINDING(vakt_heap_initialize, (const char* k, const char* m, integer a, integer n, integer b), (k, m, a, n, b),
              note_binding("heap", text(k), text(m), std::to_string(a), std::to_string(n), std::to_string(b)))
WATCH_BINDING(vakt_relocate, (design_image* i, const char* r, const char* l, relocate_callback* a), (i, r, l, a), note_relocation(i, r, l, a))
WATCH_BINDING(vakt_vhdl_file_variable_register, (file_object* f), (f), note_binding("file", bound(f)))
WATCH_BINDING(vakt_vhdl_access_variable_register, (access_variable* v), (v), note_binding("line", bound(v)))
WATCH_BINDING(vakt_sensitize, (design_image* i, const char* r), (i, r), note_binding("sensitize", text(r)))
WATCH_BINDING(vakt_schedule_processes_at_time_zero, (design_image* i, const char* r), (i, r), note_binding("time_zero", text(r)))
WATCH_BINDING(vakt_execute_processes, (), (), note_binding("execute"))
// clang-format on

} // namespace corvel
