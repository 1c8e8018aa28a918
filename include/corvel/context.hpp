// What model code has at hand during one call from the kernel: constants, temporaries and reports.
#pragma once

#include "corvel/logic.hpp"
#include "corvel/model.hpp"

namespace corvel {

/// Lives from the kernel's call into the model to its return. Temporaries last as long, so functions
/// hand them to one another as plain views, and one pop at the end balances the scratch stack.
class context {
public:
    explicit context(design_image& image) : image(image) {}
    context(const context&) = delete;
    ~context() {
        if constexpr (model::has_stacks)
            if (scratch_taken_ > 0) vakt_spop(scratch_taken_);
    }

    design_image& image;

    /// A struct of constants. Only the elaboration constructs one, so its values stay out of the library.
    template <class Constants> const Constants& constants() const { return image.at<Constants>(Constants::offset); }

    /// An array variable of run-time size. Its elements start as 'U', FALSE or NUL unless told otherwise.
    template <class T> array_view<T> variable(const array_bounds& range, const T& initial = T{}) {
        // A size beyond all memory must still reach the kernel as one, to be refused.
        const auto bytes = std::min<std::uint64_t>(std::uint64_t(range.length) * sizeof(T), integer_high - 7);
        const array_view<T> result{static_cast<T*>(take(integer(bytes + 7) & ~7)), range};
        result.fill(initial);
        return result;
    }

    /// A new array of `convert(element)`, from the left, under bounds of the same length.
    template <class T> auto map(array_view<T> source, const array_bounds& range, auto convert) {
        const auto result = variable<decltype(convert(*source.data))>(source.alias(range).bounds);
        std::ranges::transform(source, result.begin(), convert);
        return result;
    }

    /// Joins strings, characters and the decimal images of integers.
    string_ref join(const auto& first, const auto&... rest) {
        string_ref joined = piece(first);
        ((joined = append(joined, rest)), ...);
        return joined;
    }

    /// Reports the pieces as one message, and returns at every severity.
    void report(severity level, const auto&... pieces) {
        const string_ref message = join(pieces...);
        vakt_vhdl_report(message.data, message.length(), level);
    }

private:
    void* take(integer size) {
        if constexpr (model::has_stacks) {
            void* block = vakt_spush(size);
            scratch_taken_ += size;
            return block;
        } else {
            return vakt_alloca(size);
        }
    }

    static string_ref piece(string_ref string) { return string; }
    static string_ref piece(const char& character) { return {&character, to(1, 1)}; }
    static string_ref piece(integer number) {
        string_ref digits;
        digits.data = vakt_vhdl_image_int(&digits.bounds, number);
        return digits;
    }

    /// A character joins as a value, anything else as an array.
    string_ref append(string_ref head, char tail) const { return concat(head, concat_value, integer{byte(tail)}); }
    string_ref append(string_ref head, const auto& tail) const {
        const string_ref array = piece(tail);
        return concat(head, concat_array, array.data, &array.bounds);
    }

    string_ref concat(string_ref head, const auto&... tail) const {
        const array_bounds& index = (*image.types.get())[array_type::string].index_subtype;
        string_ref joined;
        joined.data =
            static_cast<char*>(vakt_vhdl_concat(&joined.bounds, index.left, index.direction, 1, concat_array,
                                                head.data, &head.bounds, tail..., concat_end));
        return joined;
    }

    integer scratch_taken_ = 0;
};

/// VHDL's "/" for a divisor that may be anything: 0 fails in the kernel, and the one overflow wraps.
inline integer divide(integer dividend, integer divisor) {
    if (divisor == 0) return vakt_vhdl_mod(dividend, divisor);
    return divisor == -1 ? integer(0u - unsigned(dividend)) : dividend / divisor;
}

} // namespace corvel
