#include "tests/support/spy.hpp"

#include "corvel/kernel.hpp"

#include <dlfcn.h>
#include <utility>

namespace corvel {
namespace {

const byte *watched_image, *watched_base;
std::vector<std::string> calls;

std::int64_t shown(std::int64_t number) { return number; }
std::int64_t shown(const void* member) { return static_cast<const byte*>(member) - watched_base; }
std::int64_t in_image(const void* record) { return static_cast<const byte*>(record) - watched_image; }

void note(std::string call, auto... arguments) {
    ((call += ' ' + std::to_string(shown(arguments))), ...);
    calls.push_back(call);
}

} // namespace

test::spy::spy(design_image& image, image_offset base) {
    watched_image = &image.at<byte>(0);
    watched_base = watched_image + base;
    calls.clear();
}
test::spy::~spy() { watched_image = nullptr; }
std::vector<std::string> test::spy::take() { return std::exchange(calls, {}); }

std::string test::call(std::string operation, std::initializer_list<std::int64_t> arguments) {
    for (std::int64_t each : arguments) operation += ' ' + std::to_string(each);
    return operation;
}

#define WATCH(name, parameters, arguments, ...)                                                   \
    auto name parameters->decltype(name arguments) {                                              \
        static const auto in_kernel = reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)); \
        if (watched_image) __VA_ARGS__;                                                           \
        return in_kernel arguments;                                                               \
    }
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
WATCH(vakt_vhdl_schedule_transaction_signal_fast, (DRIVER, integer o, integer n), (h, b, o, n), note("fast", h, b, o, n))
WATCH(vakt_vhdl_schedule_transaction_signal_fast_size1, (DRIVER, integer o), (h, b, o), note("size1", h, b, o))
WATCH(vakt_vhdl_schedule_transaction_signal_fast_setback0, (DRIVER, integer n), (h, b, n), note("setback0", h, b, n))
WATCH(vakt_vhdl_schedule_transaction_signal_fast_setback0_size1, (DRIVER), (h, b), note("setback0_size1", h, b))
WATCH(vakt_vhdl_schedule_transaction_signal_slow, (DRIVER, integer o, integer n, picoseconds t), (h, b, o, n, t), note("slow", h, b, o, n, t))
WATCH(vakt_vhdl_schedule_transaction_signal_slow_aggregate, (DRIVER, integer o, integer n, picoseconds t), (h, b, o, n, t), note("aggregate", h, b, o, n, t))
WATCH(vakt_vhdl_inertial_reject, (DRIVER, picoseconds t, picoseconds limit), (h, b, t, limit), note("reject", h, b, t, limit))
WATCH(vakt_vhdl_schedule_transaction_signal_parameter, (const signal_parameter* p, integer o, integer n, picoseconds t), (p, o, n, t),
      note("parameter", p->buffer.get(), o, n, t))
// clang-format on

} // namespace corvel
