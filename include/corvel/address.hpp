// The scalar types of the binary interface, and its four-byte addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace corvel {

using byte = std::uint8_t;
using integer = std::int32_t;
using real = double;
using picoseconds = std::int64_t;
using image_offset = std::uint32_t;

inline constexpr integer integer_low = std::numeric_limits<integer>::min();
inline constexpr integer integer_high = std::numeric_limits<integer>::max();
inline constexpr real real_low = -1.7014111e308;

/// A pointer as a frame or a record stores it. On a 64-bit target everything that a model can point
/// to lies below 4 GiB (see simulator/platform.hpp), and anything else traps.
template <class T> class address {
public:
    address() = default;
    address(T* pointer) : bits_(std::uint32_t(reinterpret_cast<std::uintptr_t>(pointer))) {
        if (get() != pointer) __builtin_trap();
    }
    T* get() const { return reinterpret_cast<T*>(std::uintptr_t{bits_}); }
    T* operator->() const { return get(); }

private:
    std::uint32_t bits_;
};

/// Room in a record or a frame that our code never reads.
template <std::size_t Bytes> struct unused { byte bytes[Bytes]; };

/// Reads a value wherever it lies: the kernel's stacks and a caller's frame promise no alignment.
template <class T> T load(const void* from) {
    T value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

template <class T> void store_at(void* to, const T& value) { std::memcpy(to, &value, sizeof value); }

inline bool same_bytes(const byte* a, const byte* b, std::size_t count) {
    for (; count >= 8; a += 8, b += 8, count -= 8)
        if (load<std::uint64_t>(a) != load<std::uint64_t>(b)) return false;
    for (; count > 0; --count)
        if (*a++ != *b++) return false;
    return true;
}

/// Most signals are one byte wide, and for those a call costs more than the copy.
inline void copy_bytes(byte* to, const byte* from, std::size_t count) {
    if (count == 1) *to = *from;
    else std::memcpy(to, from, count);
}

} // namespace corvel
