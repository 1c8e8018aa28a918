// The records that a model and the kernel share, as far as they are the same in every model.
#pragma once

#include "corvel/address.hpp"

#include <algorithm>

namespace corvel {

enum class severity : integer { note, warning, error, failure };

/// The index range of one level of an array. The element at `left` is stored first.
struct array_bounds {
    integer left, right, length, direction;

    constexpr integer low() const { return direction > 0 ? left : right; }
    constexpr integer high() const { return direction > 0 ? right : left; }
    constexpr bool contains(integer index) const { return low() <= index && index <= high(); }
    constexpr integer position(integer index) const { return direction > 0 ? index - left : left - index; }
    friend constexpr bool operator==(const array_bounds&, const array_bounds&) = default;
};

constexpr array_bounds to(integer left, integer right) {
    return {left, right, integer(std::clamp<std::int64_t>(std::int64_t{right} - left + 1, 0, integer_high)), +1};
}
constexpr array_bounds downto(integer left, integer right) { return {left, right, to(right, left).length, -1}; }

/// What the kernel needs to know of an array type.
struct type_descriptor {
    integer levels;       ///< 2 for an array of arrays
    integer element_size; ///< of the innermost element
    integer initial_byte; ///< every byte of a variable starts as this
    integer reserved;
    array_bounds index_subtype;
};

/// The descriptors, by their offsets in the type table.
enum class array_type : image_offset {
    string = 3984,
    std_ulogic_vector = 4188,
    std_logic_vector = 4272,
    unsigned_vector = 4704,
    array_of_words = 5752,
    array_of_columns = 5832,
};

struct type_table {
    byte bytes[std::size_t(array_type::array_of_columns) + sizeof(type_descriptor)];

    const type_descriptor& operator[](array_type type) const {
        return *reinterpret_cast<const type_descriptor*>(bytes + std::size_t(type));
    }
};

/// The header of an elaborated design's memory. All else in it is found by a fixed offset.
struct design_image {
    unused<312> kernel_words;
    address<const type_table> types;

    template <class T> T& at(image_offset offset) {
        return *reinterpret_cast<T*>(reinterpret_cast<byte*>(this) + offset);
    }
};

struct package_block;

struct subprogram_frame {
    address<subprogram_frame> static_link;
    unused<92> header;
    integer procedure_done_flag;
};

/// Precedes a signal's value. The last value, where it is kept, follows the value.
struct signal_record {
    std::uint32_t kernel_index;
    unused<112> kernel_words;
};

/// Precedes the value of a port that is fed from the signals associated with it.
struct net_record {
    std::uint32_t kernel_index;
    unused<84> kernel_words;
};

/// The words that every handle starts with; signal.hpp adds the rest. The value lies at `base` plus one
/// of the two `offset` words, depending on the model. The kernel fills in both.
struct signal_handle {
    std::uint32_t kernel_index;
    address<const byte> base;
    integer offset[2];
};

/// The start of a driver's header. The value to be scheduled follows the header.
struct transaction_buffer {
    std::uint32_t kernel_index;
};

struct process_record {
    std::uint32_t kernel_index;
    unused<28> kernel_words;
    std::uint32_t resume_slot;
    unused<40> more_kernel_words;
    bool ready_flag, waiting_flag;
};

/// A signal as an argument: the caller's handle, and for mode out the caller's buffer.
struct signal_parameter {
    address<transaction_buffer> buffer;
    unused<4> gap;
    signal_handle handle;
    array_bounds bounds;
    unused<16> tail;
};

struct file_object {
    std::uint32_t kernel_index;
    unused<32> kernel_words;
};

/// A variable of an access type; in these designs always a textio line.
struct access_variable {
    std::uint32_t kernel_index;
    unused<40> kernel_words;
};

/// The host's argument to `tamb_open`.
struct setup_record {
    const char* log_file;
};

static_assert(offsetof(design_image, types) == 312 && offsetof(subprogram_frame, procedure_done_flag) == 96);
static_assert(sizeof(signal_record) == 116 && sizeof(net_record) == 88 && sizeof(signal_parameter) == 56);
static_assert(sizeof(process_record) == 80 && offsetof(process_record, resume_slot) == 32 &&
              offsetof(process_record, ready_flag) == 76 && offsetof(process_record, waiting_flag) == 77);

} // namespace corvel
