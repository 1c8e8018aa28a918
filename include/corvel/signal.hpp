// A unit's ports and signals. Their widths are types, and slices are checked at compile time.
#pragma once

#include "corvel/description.hpp"
#include "corvel/expression.hpp"
#include "corvel/model.hpp"

namespace corvel {

/// The type of a vector port whose bounds come with its handle.
struct any_vector : logic_vector<0> {};
template <> inline constexpr int width_of<any_vector> = any_width;

/// A `T` at some offset in a signal: the whole value, a slice or an element.
template <class T> struct signal_part {
    static constexpr bool is_signal = true;
    using value_type = T;

    const signal_handle* handle;
    integer offset;

    decltype(auto) value() const {
        const byte* data = handle->base.get() + handle->offset[model::handle_offset_word] + offset;
        if constexpr (width_of<T> == any_width)
            return vector_ref{reinterpret_cast<const logic*>(data),
                              load<array_bounds>(reinterpret_cast<const byte*>(handle) + model::handle_bounds_at)};
        else return *reinterpret_cast<const T*>(data);
    }
    operator const T&() const { return value(); }
    signal_part operand() const { return *this; }
    signal_span span() const { return {handle, offset, width_of<T>}; }
    void for_each_signal(auto visit) const { visit(span()); }
};

/// An instance's reference to one port or signal. Logic starts at '0' unless it is given a value.
template <class T, port_mode Mode> struct typed_handle : signal_handle {
    static constexpr bool is_signal = true;
    using value_type = T;

    typed_handle() {
        T initial;
        std::memset(static_cast<void*>(&initial), std::is_scalar_v<T> ? 0 : logic('0').code, sizeof initial);
        announce(initial);
    }
    typed_handle(const T& initial) { announce(initial); }
    typed_handle(const typed_handle&) = delete;

    signal_part<T> operand() const { return {this, 0}; }
    decltype(auto) value() const { return operand().value(); }
    operator const T&() const { return value(); }

private:
    void announce(const T& initial) {
        byte* bounds = reinterpret_cast<byte*>(this) + model::handle_bounds_at;
        if constexpr (constrained_array<T>) store_at(bounds, T::bounds);
        describe::handle(*this, Mode, width_of<T>, &initial, bounds);
    }

    // An array's handle ends with its bounds. A scalar's is that much longer again.
    unused<model::handle_bounds_at + (constrained_array<T> ? 1 : 2) * sizeof(array_bounds) - sizeof(signal_handle)>
        rest_{};
};

inline constexpr int scalar = -1;
template <int Width> struct logic_of_width { using type = logic_vector<Width>; };
template <> struct logic_of_width<scalar> { using type = logic; };
template <> struct logic_of_width<any_width> { using type = any_vector; };

/// `in<>` is a `std_logic` port and `in<8>` a vector; a `wire` is a signal of the unit's own.
template <int Width = scalar> using in = typed_handle<typename logic_of_width<Width>::type, port_mode::in>;
template <int Width = scalar> using out = typed_handle<typename logic_of_width<Width>::type, port_mode::out>;
template <int Width = scalar> using wire = typed_handle<typename logic_of_width<Width>::type, port_mode::internal>;
template <class T> using in_of = typed_handle<T, port_mode::in>;
template <class T> using wire_of = typed_handle<T, port_mode::internal>;

template <class S> concept named_signal = signal_like<S> && requires { typename S::value_type; };

template <class Part, int Position, named_signal Whole> signal_part<Part> part_at(const Whole& whole) {
    static_assert(0 <= Position && Position + width_of<Part> <= width_of<typename Whole::value_type>);
    return {whole.operand().handle, whole.operand().offset + Position};
}

/// Bits `High downto Low` of a vector signal.
template <int High, int Low, named_signal Whole> auto slice(const Whole& whole) {
    static_assert(Low <= High);
    return part_at<logic_vector<High - Low + 1>, Whole::value_type::bounds.position(High)>(whole);
}

/// One element of an array signal; for a vector that is a bit.
template <int Index, named_signal Whole> auto element(const Whole& whole) {
    using array = typename Whole::value_type;
    using part = typename array::element;
    return part_at<part, array::bounds.position(Index) * width_of<part>>(whole);
}
template <int Index> signal_part<logic> bit(const named_signal auto& whole) { return element<Index>(whole); }

/// Elements `First` to `Last` of a vector by their place in its value, the leftmost at 0.
template <int First, int Last, named_signal Whole> auto positions(const Whole& whole) {
    return part_at<logic_vector<Last - First + 1>, First>(whole);
}
template <int Position, named_signal Whole> auto position(const Whole& whole) {
    return part_at<logic, Position>(whole);
}

inline bool rising_edge(const signal_handle& clock) { return vakt_vhdl_rising_edge(&clock, 0); }

/// A signal as the argument of a subprogram.
template <class Parameter, class T, port_mode Mode>
Parameter as_parameter(const typed_handle<T, Mode>& actual, transaction_buffer* buffer = nullptr) {
    Parameter slot{};
    slot.buffer = buffer;
    slot.handle = actual;
    if constexpr (model::handle_offset_word == 1) {
        // This model's kernel takes handle words 0, 1, 3 and 4 from slot words 2, 3, 5 and 6. It lends
        // no vector, so the slot needs no bounds.
        static_assert(!constrained_array<T>);
        slot.handle.offset[0] = 0;
        std::memcpy(&slot.bounds, reinterpret_cast<const byte*>(&actual) + 16, sizeof(integer));
    } else if constexpr (constrained_array<T>) {
        slot.bounds = T::bounds;
    }
    return slot;
}

} // namespace corvel
