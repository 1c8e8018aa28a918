// The operations on memory and arrays.
#include "simulator/kernel/simulation.hpp"

#include <charconv>
#include <cstdarg>

namespace corvel {

using kernel::current;
using kernel::fail;

namespace {

// Rounds up to a multiple of 8, so 13 becomes 16 and 16 stays. A negative size is handed on as it
// is, since the rounding would turn -3 into 0 and hide it.
std::int64_t aligned(std::int64_t size) { return size < 0 ? size : (size + 7) & ~7; }

byte* temporary(std::int64_t size) { return static_cast<byte*>(current->events.temporaries.push(aligned(size))); }

const char* keyword(integer direction) { return direction > 0 ? "to" : "downto"; }

array_bounds range(integer left, integer right, integer direction) {
    return direction > 0 ? to(left, right) : downto(left, right);
}

/// Elements are enumeration codes or integers.
std::strong_ordering compare(const void* left, const void* right, integer left_length, integer right_length,
                             integer element_size) {
    // Bytes are read unsigned, so codes from 128 up rank above the lower ones; a wider element is
    // read as a signed integer.
    const auto element = [=](const void* array, integer n) -> integer {
        const byte* at = static_cast<const byte*>(array) + n * element_size;
        return element_size == 1 ? *at : load<integer>(at);
    };
    if (element_size != 1 && element_size != sizeof(integer))
        fail("elements of %d bytes have no order", element_size);
    // The first pair that differs decides. Without one the shorter array is the lesser, so (1, 2)
    // comes before (1, 2, 0), and an empty array before one that has elements.
    for (integer n = 0; n < std::min(left_length, right_length); ++n)
        if (element(left, n) != element(right, n)) return element(left, n) <=> element(right, n);
    return left_length <=> right_length;
}

/// Calls `visit(data, elements)` for each operand of a concatenation.
void for_each_operand(va_list all, auto visit) {
    // A copy is walked, so `all` stays at its first operand and a caller can make a second pass
    // over the same list.
    va_list operands;
    va_copy(operands, all);
    for (int kind; (kind = va_arg(operands, int)) != concat_end;) {
        if (kind == concat_value) {
            const integer value = va_arg(operands, integer);
            visit(&value, 1);
        } else if (kind == concat_pointer) {
            visit(va_arg(operands, const void*), 1);
        } else if (kind == concat_array) {
            const void* data = va_arg(operands, const void*);
            visit(data, va_arg(operands, const array_bounds*)->length);
        } else {
            fail("%d is not a kind of operand for a concatenation", kind);
        }
    }
    va_end(operands);
}

} // namespace

integer vakt_align(integer size) { return integer(aligned(size)); }
void* vakt_spush(integer size) { return current->scratch.push(size); }
void* vakt_spushz(integer size) { return std::memset(current->scratch.push(aligned(size)), 0, std::size_t(size)); }
void vakt_spop(integer size) { current->scratch.pop(size); }
void* vakt_dpush(integer size) { return current->returned.push(size); }
void vakt_dpop(integer size) { current->returned.pop(size); }
void* vakt_alloca(integer size) { return temporary(size); }
void* vakt_calloca(integer size) { return std::memset(temporary(size), 0, std::size_t(size)); }

void vakt_memset_double(void* data, real value, integer count) {
    for (integer n = 0; n < count; ++n) store_at(static_cast<byte*>(data) + n * sizeof value, value);
}

// Multiplies the element size by the length of each level: one-byte elements in bounds of 4 and 8
// give 32 bytes. With no levels a single element is filled, and a level of length 0 makes the
// whole size 0.
void vakt_vhdl_init_variable(void* data, const type_descriptor* type, const array_bounds* bounds) {
    auto size = std::size_t(type->element_size);
    for (integer level = 0; level < type->levels; ++level) size *= std::size_t(bounds[level].length);
    std::memset(data, type->initial_byte, size);
}

void vakt_vhdl_check_range_of_index_op(integer left, integer right, integer direction, integer index) {
    if (!range(left, right, direction).contains(index))
        fail("index %d lies outside %d %s %d", index, left, keyword(direction), right);
}

void vakt_vhdl_check_range_of_slice_op(integer left, integer right, integer direction, integer slice_left,
                                       integer slice_right, integer slice_direction) {
    const array_bounds whole = range(left, right, direction);
    // A null slice passes whatever its bounds and direction, so this comes before the directions
    // are compared. Of 7 downto 0, the slice 3 to 0 is empty and allowed, while 3 to 5 fails for
    // its direction.
    if (range(slice_left, slice_right, slice_direction).length == 0) return;
    if (slice_direction != direction || !whole.contains(slice_left) || !whole.contains(slice_right))
        fail("%d %s %d is not a slice of %d %s %d", slice_left, keyword(slice_direction), slice_right, left,
             keyword(direction), right);
}

// Only lengths count, so 7 downto 0 fits 1 to 8.
void vakt_vhdl_array_compare_size(const array_bounds* target, const array_bounds* source, integer levels) {
    for (integer n = 0; n < levels; ++n)
        if (target[n].length != source[n].length)
            fail("a value of %d elements is given where %d are needed", source[n].length, target[n].length);
}

bool vakt_vhdl_array_compare_equal(const void* left, const void* right, integer left_length, integer right_length,
                                   integer element_size) {
    return left_length == right_length &&
           same_bytes(static_cast<const byte*>(left), static_cast<const byte*>(right),
                      std::size_t(left_length) * element_size);
}

bool vakt_vhdl_array_compare_gthan(const void* left, const void* right, integer left_length, integer right_length,
                                   integer element_size) {
    return compare(left, right, left_length, right_length, element_size) > 0;
}

bool vakt_vhdl_array_compare_sthan(const void* left, const void* right, integer left_length, integer right_length,
                                   integer element_size) {
    return compare(left, right, left_length, right_length, element_size) < 0;
}

// The first pass over the operands adds up their lengths, so that the result can be allocated in
// one piece for the second to fill. The right bound follows from the length: 8 elements from 7
// with direction -1 end at 7 + 7 * -1 = 0, and no elements give 8, a null range. This needs a
// direction of exactly 1 or -1.
void* vakt_vhdl_concat(array_bounds* result, integer left, integer direction, integer element_size, ...) {
    va_list operands;
    va_start(operands, element_size);
    std::int64_t length = 0;
    for_each_operand(operands, [&](const void*, integer elements) { length += elements; });

    byte* const joined = temporary(length * element_size);
    byte* next = joined;
    for_each_operand(operands, [&](const void* data, integer elements) {
        next = std::copy_n(static_cast<const byte*>(data), elements * element_size, next);
    });
    va_end(operands);
    *result = {left, integer(left + (length - 1) * direction), integer(length), direction};
    return joined;
}

void* vakt_vhdl_bit_vector_shift_op(integer operation, const void* bits, integer count, integer length) {
    if (operation != shift_left_logical) fail("%d is not a shift operation", operation);
    byte* shifted = temporary(length);
    // Element 0 is the leftmost, so a left shift fetches from n + count and fills with 0 where
    // that leaves the vector: 1011 by 1 gives 0110. A negative count moves right: by -1 the result
    // is 0101. The 64-bit counters keep n + count from overflowing.
    for (std::int64_t n = 0, from = count; n < length; ++n, ++from)
        shifted[n] = 0 <= from && from < length ? static_cast<const byte*>(bits)[from] : 0;
    return shifted;
}

char* vakt_vhdl_image_int(array_bounds* result, integer value) {
    // Eleven characters and the terminator make 12. to_chars writes no terminator, so the length
    // is told by the bounds alone: -45 gives 1 to 3.
    constexpr int longest = sizeof "-2147483648";
    char* digits = reinterpret_cast<char*>(temporary(longest));
    *result = to(1, integer(std::to_chars(digits, digits + longest, value).ptr - digits));
    return digits;
}

} // namespace corvel
