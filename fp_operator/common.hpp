// The vocabulary of the floating-point operator package: number formats, the core's settings, and the
// integer helpers that all its calculators use.
#pragma once

#include "corvel/subprogram.hpp"

/// CORVEL_FP_SUBPROGRAM(number, function) binds a function to its generated name in this package.
#define CORVEL_FP_SUBPROGRAM(number, ...) CORVEL_SUBPROGRAM(fendral_v7_0_p_12fa1c54_sub_##number, __VA_ARGS__)

namespace corvel::fp {

/// A number format. The fraction of a floating-point one includes the hidden bit.
struct format {
    integer width, fraction_width;

    constexpr integer exponent_width() const { return width - fraction_width; }
    friend constexpr bool operator==(format, format) = default;
};

inline constexpr format single_precision{32, 24}, double_precision{64, 53};

// A caller may pass any integer for these settings, not only the named values.

/// How much of an operator is built from DSP slices.
enum class dsp_level : integer { none, low, high, highest };

enum class architecture : integer { standard = 1, short_pipeline = 2 };

/// How the core's channels deal with a consumer that is not ready.
enum class handshake : integer { stalling = 1, buffered = 2, free_running = 3, registered = 4 };

/// A generic that switches something on. It is set only when it is exactly 1.
struct flag {
    integer value;

    constexpr explicit operator bool() const { return value == 1; }
    constexpr bool binary() const { return value == 0 || value == 1; }
};

/// A BOOLEAN in a record or an array. Unlike a `bool`, it tolerates any byte that a caller left there.
struct boolean {
    byte code;

    boolean() = default;
    constexpr boolean(bool value) : code(value) {}
    constexpr operator bool() const { return code != 0; }
};

/// Whether a register sits at each position of a pipeline.
using register_placement = fixed_array<boolean, to(0, 199)>;

/// The latency generic is a register count, or this value for every register that the operator can hold...
inline constexpr integer maximum_latency = 1000;
/// ...or this value plus a mask with one bit for each pipeline position.
inline constexpr integer position_mask_base = 1'000'000'000;

/// The mask in a latency generic, less the positions that the pipeline does not have.
constexpr std::uint32_t position_mask(integer latency, integer positions) {
    return std::uint32_t(latency - position_mask_base) & ((1u << std::clamp(positions, 0, 31)) - 1);
}

/// How many bits of a mask are set, counted here: without a population-count instruction the compiler's
/// own count is a call into its support library, which a model does not import.
constexpr integer count_ones(std::uint32_t mask) {
    mask -= (mask >> 1) & 0x5555'5555u;
    mask = (mask & 0x3333'3333u) + ((mask >> 2) & 0x3333'3333u);
    return integer(((mask + (mask >> 4)) & 0x0F0F'0F0Fu) * 0x0101'0101u >> 24);
}

struct common_constants {
    static constexpr image_offset offset = pool::operator_calculators;

    text<50> negative_bit_count{"Cannot count the binary digits of a negative value"};
};

/// Binary digits of `n`; 0 for 0. A negative `n` is an error, and has none.
integer bit_count(context&, integer n);
/// The bits that it takes to number so many positions from 0.
inline integer address_bits(context& cx, integer positions) { return bit_count(cx, positions - 1); }
/// The narrowest exponent that can count a shift across so many bits, in either direction.
inline integer least_exponent_width(context& cx, integer bits) { return bit_count(cx, bits + 2) + 1; }

inline integer exponent_bias(format f) { return vakt_vhdl_pow(2, f.exponent_width() - 1) - 1; }

} // namespace corvel::fp
