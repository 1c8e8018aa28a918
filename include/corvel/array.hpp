// VHDL arrays: views of any length, and values of a fixed range. Indices are VHDL's and are checked;
// only a check that fails calls the kernel, which then ends the run.
#pragma once

#include "corvel/kernel.hpp"

#include <array>
#include <type_traits>

namespace corvel {

inline void check_index(const array_bounds& range, integer index) {
    if (range.contains(index)) [[likely]]
        return;
    vakt_vhdl_check_range_of_index_op(range.left, range.right, range.direction, index);
    __builtin_trap();
}

inline void check_slice(const array_bounds& range, const array_bounds& part) {
    if (part.length == 0) return;
    if (part.direction == range.direction && range.contains(part.left) && range.contains(part.right)) return;
    vakt_vhdl_check_range_of_slice_op(range.left, range.right, range.direction, part.left, part.right,
                                      part.direction);
    __builtin_trap();
}

inline void check_size(array_bounds target, array_bounds source) {
    if (target.length == source.length) [[likely]]
        return;
    vakt_vhdl_array_compare_size(&target, &source, 1);
    __builtin_trap();
}

/// Someone else's elements and their bounds. Iteration runs from the left.
template <class T> struct array_view {
    using readable = array_view<const T>;

    T* data;
    array_bounds bounds;

    integer length() const { return bounds.length; }
    T* begin() const { return data; }
    T* end() const { return data + bounds.length; }

    T& operator[](integer index) const {
        check_index(bounds, index);
        return data[bounds.position(index)];
    }
    array_view slice(const array_bounds& part) const {
        check_slice(bounds, part);
        return {part.length > 0 ? data + bounds.position(part.left) : data, part};
    }
    /// The same elements under other indices.
    array_view alias(const array_bounds& other) const {
        check_size(other, bounds);
        return {data, other};
    }
    void assign(readable source) const {
        check_size(bounds, source.bounds);
        std::copy(source.begin(), source.end(), data);
    }
    void fill(const T& value) const { std::fill(begin(), end(), value); }

    operator readable() const requires(!std::is_const_v<T>) { return {data, bounds}; }
};

using string_ref = array_view<const char>;

/// The predefined "=": by position, whatever the bounds.
inline bool operator==(string_ref a, string_ref b) {
    return a.length() == b.length() && same_bytes(reinterpret_cast<const byte*>(a.data),
                                                  reinterpret_cast<const byte*>(b.data), std::size_t(a.length()));
}

/// An array type whose range is part of the type.
template <class T> concept constrained_array = requires(typename T::element) { T::bounds; };

/// The bounds of every level of a type, outermost first: none for a scalar or a record.
template <class T> constexpr auto bounds_of() {
    if constexpr (constrained_array<T>) {
        constexpr auto inner = bounds_of<typename T::element>();
        std::array<array_bounds, inner.size() + 1> levels{T::bounds};
        std::copy(inner.begin(), inner.end(), levels.begin() + 1);
        return levels;
    } else {
        return std::array<array_bounds, 0>{};
    }
}

/// `array (Range) of T`, as a value.
template <class T, array_bounds Range> struct fixed_array {
    using element = T;
    static constexpr array_bounds bounds = Range;

    std::array<T, Range.length> elements; ///< leftmost first

    array_view<T> view() { return {elements.data(), bounds}; }
    array_view<const T> view() const { return {elements.data(), bounds}; }
    operator array_view<const T>() const { return view(); }

    T& operator[](integer index) { return view()[index]; }
    const T& operator[](integer index) const { return view()[index]; }
    constexpr auto begin() { return elements.begin(); }
    constexpr auto end() { return elements.end(); }
    constexpr auto begin() const { return elements.begin(); }
    constexpr auto end() const { return elements.end(); }
};

/// A string constant. A literal of any other length does not compile.
template <int Length> struct text : fixed_array<char, to(1, Length)> {
    text() = default;
    constexpr text(const char (&literal)[Length + 1]) { std::copy_n(literal, Length, this->begin()); }

    /// This text with its first characters replaced by `start`. A longer start fails the slice check.
    text with_start(string_ref start) const {
        text result = *this;
        result.view().slice(to(1, start.length())).assign(start);
        return result;
    }
};

} // namespace corvel
