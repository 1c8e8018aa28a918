// Where arguments lie in a subprogram frame. The offsets follow from the C++ parameter types:
//
//   integer, real, bool, char, logic, an enumeration   the value
//   array_view<const T>                                data address, then bounds
//   const fixed_array&, const logic_vector&            the same; the callee fills in the bounds
//   a reference to anything else                       its address: a record, a file, a line
//   signal_parameter                                   a 56-byte slot
//   frame_variable<T>                                  no argument: a local that the caller may read afterwards
//   any other struct, by value                         its members, as consecutive parameters
#pragma once

#include "corvel/logic.hpp"

#include <utility>

namespace corvel {

/// A function's result bounds, if it has any, and then its arguments start here.
inline constexpr std::size_t function_area = 44;
inline constexpr std::size_t procedure_area = 120;
/// READLINE and READ start a word earlier than other procedures.
inline constexpr std::size_t textio_input_area = 116;

constexpr std::size_t round_up(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

/// How a parameter of type `T` is stored.
template <class T> struct slot {
    static constexpr std::size_t size = sizeof(T);
    static constexpr std::size_t alignment =
        std::is_same_v<T, real> || std::is_base_of_v<signal_parameter, T> ? 8 : alignof(T);
    static_assert(!constrained_array<T>, "arrays are passed by reference");

    static T read(byte* at) {
        if constexpr (std::is_same_v<T, bool>) return *at != 0;
        else return load<T>(at);
    }
    static void write(byte* at, const T& value) { store_at(at, value); }
};

template <class T> struct slot<array_view<T>> {
    static constexpr std::size_t size = 4 + sizeof(array_bounds), alignment = 4;

    static array_view<T> read(byte* at) { return {load<address<T>>(at).get(), load<array_bounds>(at + 4)}; }
    static void write(byte* at, const array_view<T>& value) {
        store_at(at, address<T>{value.data});
        store_at(at + 4, value.bounds);
    }
};

template <class T> struct slot<T&> {
    static constexpr auto levels = bounds_of<std::remove_const_t<T>>();
    static constexpr std::size_t size = 4 + levels.size() * sizeof(array_bounds), alignment = 4;

    static T& read(byte* at) {
        if constexpr (levels.size() > 0) store_at(at + 4, levels);
        return *load<address<T>>(at).get();
    }
    static void write(byte* at, T& value) { store_at(at, address<T>{&value}); }
};

template <class T> struct frame_variable {
    byte* at;

    T keep(T value) const { return store_at(at, value), value; }
};

template <class T> struct slot<frame_variable<T>> : slot<T> {
    static frame_variable<T> read(byte* at) { return {at}; }
};

/// A parameter list that begins at frame byte `Start`.
template <std::size_t Start, class... Parameters> struct parameter_list {
    /// One offset for each parameter, then the end of the last.
    static constexpr auto offsets = [] {
        std::array<std::size_t, sizeof...(Parameters) + 1> result{};
        std::size_t next = Start, n = 0;
        ((result[n] = round_up(next, slot<Parameters>::alignment), next = result[n++] + slot<Parameters>::size),
         ...);
        result[n] = next;
        return result;
    }();

    /// Calls `function` with the arguments that a caller left in `frame`.
    static decltype(auto) unpack(subprogram_frame* frame, auto function) {
        return [&]<std::size_t... N>(std::index_sequence<N...>)->decltype(auto) {
            return function(slot<Parameters>::read(reinterpret_cast<byte*>(frame) + offsets[N])...);
        }
        (std::index_sequence_for<Parameters...>{});
    }

    static void pack(byte* frame, const Parameters&... arguments) {
        std::size_t n = 0;
        (slot<Parameters>::write(frame + offsets[n++], arguments), ...);
    }
};

/// How many levels of bounds a function writes for its result.
template <class Result> inline constexpr std::size_t result_levels = bounds_of<Result>().size();
template <class T> inline constexpr std::size_t result_levels<array_view<T>> = 1;

template <class Result>
inline constexpr std::size_t argument_area = function_area + result_levels<Result> * sizeof(array_bounds);
template <> inline constexpr std::size_t argument_area<void> = procedure_area;

inline void write_result_bounds(subprogram_frame* frame, const auto& bounds) {
    store_at(reinterpret_cast<byte*>(frame) + function_area, bounds);
}

} // namespace corvel
