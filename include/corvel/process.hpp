// Processes. A unit is a struct that reads like an architecture and has the layout of its instance block:
//
//     struct toggle : instance_block {
//         in<> clock, enable;
//         out<> q;
//         wire<> state;
//
//         CORVEL_SEQUENTIAL(flip, drives(state), on(clock)) {
//             if (rising_edge(clock)) self.assign(state, state ^ enable);
//         }
//         CORVEL_CONCURRENT(show, q <<= state);
//     };
//     CORVEL_PROCESS(1, toggle, flip)
//     CORVEL_PROCESS(2, toggle, show)
//
// Each statement declares the process record with its buffers at that place in the struct, gives the body
// that the model runs, and tells the elaboration what the process drives and is sensitive to.
#pragma once

#include "corvel/context.hpp"
#include "corvel/frame.hpp"
#include "corvel/signal.hpp"

namespace corvel {

/// Which kernel operation schedules an assignment.
enum class drive {
    whole,       ///< `fast_setback0`, or its `size1` form for one byte; the default for a whole signal
    whole_ready, ///< the same, and then the process sets its `ready_flag`
    range,       ///< `fast`; the default for a part of a signal
    element,     ///< `fast_size1`
    transport,   ///< `slow`
    aggregate,   ///< `slow_aggregate`
    inertial,    ///< `slow`, then `inertial_reject`
};

template <class T, drive How, picoseconds Delay> struct target {
    static constexpr int width = width_of<T>;
    static constexpr drive how = How;

    signal_part<T> part;

    void schedule(transaction_buffer* buffer) const {
        const auto [handle, offset] = part;
        if constexpr (How == drive::whole || How == drive::whole_ready) {
            if constexpr (width == 1) vakt_vhdl_schedule_transaction_signal_fast_setback0_size1(handle, buffer);
            else vakt_vhdl_schedule_transaction_signal_fast_setback0(handle, buffer, width);
        } else if constexpr (How == drive::range) {
            vakt_vhdl_schedule_transaction_signal_fast(handle, buffer, offset, width);
        } else if constexpr (How == drive::element) {
            vakt_vhdl_schedule_transaction_signal_fast_size1(handle, buffer, offset);
        } else if constexpr (How == drive::aggregate) {
            vakt_vhdl_schedule_transaction_signal_slow_aggregate(handle, buffer, offset, width, Delay);
        } else {
            vakt_vhdl_schedule_transaction_signal_slow(handle, buffer, offset, width, Delay);
            if constexpr (How == drive::inertial) vakt_vhdl_inertial_reject(handle, buffer, Delay, Delay);
        }
    }
};

/// A target that is not scheduled the default way: `via<drive::inertial, 100>(q)`.
template <drive How, picoseconds Delay = 0, named_signal Signal> auto via(const Signal& signal) {
    return target<typename Signal::value_type, How, Delay>{signal.operand()};
}

template <class Target> auto as_target(const Target& x) {
    if constexpr (std::is_base_of_v<signal_handle, Target>) return via<drive::whole>(x);
    else if constexpr (named_signal<Target>) return via<drive::range>(x);
    else return x;
}

/// A process record, followed by one buffer of each width.
template <int... Widths> struct process : process_record {
    static constexpr std::size_t size_for(int width) { return round_up(model::buffer_header_size + width, 4); }

    transaction_buffer* buffer(std::size_t n) {
        std::size_t start = 0;
        [[maybe_unused]] std::size_t passed = 0;
        ((start += passed++ < n ? size_for(Widths) : 0), ...);
        return reinterpret_cast<transaction_buffer*>(buffers + start);
    }
    byte* value_area(std::size_t n) { return reinterpret_cast<byte*>(buffer(n)) + model::buffer_header_size; }

    template <class Target, class Value> void assign(std::size_t n, const Target& target, const Value& value) {
        static_assert(width_of<Value> == Target::width, "the value is not as wide as its target");
        store_at(value_area(n), value);
        target.schedule(buffer(n));
        if constexpr (Target::how == drive::whole_ready) ready_flag = true;
    }
    template <class Target, class Value>
    void assign(std::size_t n, const Target& target, const std::optional<Value>& value) {
        if (value) assign(n, target, *value);
    }

    alignas(transaction_buffer) byte buffers[(0 + ... + size_for(Widths))];
};

/// `target <<= source`: a concurrent signal assignment.
template <class Target, class Source> struct assignment {
    using record = process<Target::width>;

    Target target;
    Source source;

    void run(record& self) const { self.assign(0, target, source.value()); }
    void announce(record& self, int number) const {
        describe::process(self, number);
        describe::driver(*self.buffer(0), self.value_area(0), target.part.span());
        source.for_each_signal(describe::sensitivity);
    }
};

template <class Target, class Source>
requires requires(Target x) { as_target(x).part; }
auto operator<<=(const Target& target, Source&& source) {
    return assignment<decltype(as_target(target)), decltype(as_operand(std::forward<Source>(source)))>{
        as_target(target), as_operand(std::forward<Source>(source))};
}

/// The records of `Count` concurrent statements that differ in their index.
template <class Tag, int Count, class Record> struct concurrent_records {
    Record records[Count]{};

    explicit concurrent_records(auto statement) {
        context cx{describe::image()};
        [&]<int... I>(std::integer_sequence<int, I...>) {
            (statement(cx, std::integral_constant<int, I>{}).announce(records[I], process_number<Tag, I>()), ...);
        }
        (std::make_integer_sequence<int, Count>{});
    }
};

template <int... Widths> struct signal_list {
    using record = process<Widths...>;
    std::array<signal_span, sizeof...(Widths)> spans;
};

/// What a sequential process assigns, in the order of its buffers.
template <named_signal... Signals> auto drives(const Signals&... signals) {
    return signal_list<width_of<typename Signals::value_type>...>{{signals.operand().span()...}};
}
/// What wakes it: its sensitivity list, or the signals that it waits on.
auto on(const named_signal auto&... signals) { return drives(signals...).spans; }

template <class Tag, class Drives> struct sequential_record : Drives::record {
    sequential_record(const Drives& driven, const auto& sensitivities) : Drives::record{} {
        describe::process(*this, process_number<Tag>());
        for (std::size_t n = 0; const signal_span& span : driven.spans) {
            describe::driver(*this->buffer(n), this->value_area(n), span);
            ++n;
        }
        for (const signal_span& span : sensitivities) describe::sensitivity(span);
    }
};

/// `self` in the body of a sequential process.
template <class Drives> struct activation {
    typename Drives::record& record;
    Drives driven;

    template <class Value> void assign(const auto& signal, Value&& value) const {
        const auto target = as_target(signal);
        record.assign(buffer_for(target.part.handle), target, as_operand(std::forward<Value>(value)).value());
    }
    /// For a value too large to copy twice: `write` builds it in the buffer.
    template <named_signal Signal> void assign_in_place(const Signal& signal, auto write) const {
        const std::size_t n = buffer_for(&signal);
        write(*reinterpret_cast<typename Signal::value_type*>(record.value_area(n)));
        as_target(signal).schedule(record.buffer(n));
    }
    /// The signal as an argument of mode out.
    template <class Parameter> Parameter lend(const auto& signal) const {
        return as_parameter<Parameter>(signal, record.buffer(buffer_for(&signal)));
    }

    /// Begins a process that waits on signals. False in its first activation.
    bool resume() const {
        record.waiting_flag = false;
        return record.resume_slot != 0;
    }
    void wait_on_signals() const {
        record.waiting_flag = true;
        wait_forever();
    }
    /// No process has two waits, so any code address will do for a continuation.
    void wait_forever() const {
        record.resume_slot = std::uint32_t(reinterpret_cast<std::uintptr_t>(&continuation));
    }

private:
    static void continuation() {}

    // The handles lie at fixed offsets in one unit, so this search happens at compile time.
    std::size_t buffer_for(const signal_handle* handle) const {
#pragma GCC unroll 16
        for (std::size_t n = 0; n < driven.spans.size(); ++n)
            if (driven.spans[n].handle == handle) return n;
        __builtin_trap();
    }
};

struct instance_block {
    unused<32> kernel_words{};

    // Stand-ins that let a statement's type be named outside its body.
    static context& cx;
    static constexpr int I = 0;
};

} // namespace corvel

/// `count` processes from one statement, which may use `cx` and the index `I`.
#define CORVEL_CONCURRENT_EACH(name, count, ...)                                                             \
    struct name##_tag;                                                                                       \
    template <int I = 0> auto name##_statement([[maybe_unused]] context& cx) { return __VA_ARGS__; }         \
    template <int I = 0> void name##_activate(context& cx) { name##_statement<I>(cx).run(name.records[I]); } \
    concurrent_records<name##_tag, count, typename decltype(__VA_ARGS__)::record> name {                     \
        [this](context& cx, auto index) { return this->template name##_statement<index>(cx); }               \
    }

#define CORVEL_CONCURRENT(name, ...) CORVEL_CONCURRENT_EACH(name, 1, __VA_ARGS__)

/// A process with a body, which follows and may use `cx` and `self`.
#define CORVEL_SEQUENTIAL(name, driven, sensitivities)                                        \
    struct name##_tag;                                                                        \
    sequential_record<name##_tag, decltype(driven)> name{driven, sensitivities};              \
    template <int = 0> void name##_activate(context& cx) { name##_body(cx, {name, driven}); } \
    void name##_body([[maybe_unused]] context& cx, [[maybe_unused]] activation<decltype(driven)> self)

/// Binds `execute_<number>` to a process of a unit. For use in namespace `corvel` itself.
#define CORVEL_PROCESS(number, Unit, name) CORVEL_PROCESS_AT(number, Unit, name, 0)

#define CORVEL_PROCESS_AT(number, Unit, name, index)                                                   \
    template <> int process_number<Unit::name##_tag, index>() { return number; }                       \
    CORVEL_GENERATED __attribute__((flatten)) void execute_##number(design_image* image, Unit* unit) { \
        context cx{*image};                                                                            \
        unit->name##_activate<index>(cx);                                                              \
    }

/// Binds the processes of a `CORVEL_CONCURRENT_EACH`, index 0 first: at most 64 numbers.
#define CORVEL_PROCESSES(Unit, name, ...) CORVEL_RESCAN(CORVEL_BIND_NEXT(Unit, name, 0, __VA_ARGS__))

#define CORVEL_BIND_NEXT(Unit, name, index, number, ...) \
    CORVEL_PROCESS_AT(number, Unit, name, index)         \
    __VA_OPT__(CORVEL_BIND_LATER CORVEL_PARENTHESES(Unit, name, index + 1, __VA_ARGS__))
#define CORVEL_BIND_LATER() CORVEL_BIND_NEXT
#define CORVEL_PARENTHESES ()
#define CORVEL_RESCAN(...) CORVEL_RESCAN_16(CORVEL_RESCAN_16(CORVEL_RESCAN_16(CORVEL_RESCAN_16(__VA_ARGS__))))
#define CORVEL_RESCAN_16(...) CORVEL_RESCAN_4(CORVEL_RESCAN_4(CORVEL_RESCAN_4(CORVEL_RESCAN_4(__VA_ARGS__))))
#define CORVEL_RESCAN_4(...) CORVEL_RESCAN_1(CORVEL_RESCAN_1(CORVEL_RESCAN_1(CORVEL_RESCAN_1(__VA_ARGS__))))
#define CORVEL_RESCAN_1(...) __VA_ARGS__
