// Typed calls of the standard packages that the kernel implements. The arithmetic takes values or
// signals alike, and gives its result at a width that is known at compile time.
#pragma once

#include "corvel/context.hpp"
#include "corvel/expression.hpp"
#include "corvel/frame.hpp"

namespace corvel {

/// A frame in the caller's stack memory, filled and ready for one call.
template <std::size_t Start, class... Parameters> class native_frame {
public:
    native_frame(const Parameters&... arguments) { parameters::pack(bytes_, arguments...); }

    template <class Result> Result call(native_subprogram<Result>* function, context& cx, image_offset package) {
        return function(&cx.image, reinterpret_cast<package_block*>(&cx.image.at<byte>(package)),
                        reinterpret_cast<subprogram_frame*>(bytes_));
    }
    array_bounds result_bounds() const { return load<array_bounds>(bytes_ + function_area); }
    /// An argument of mode out, after the call.
    template <class T> T argument(std::size_t n) const { return load<T>(bytes_ + parameters::offsets[n]); }

private:
    using parameters = parameter_list<Start, Parameters...>;
    alignas(8) byte bytes_[std::max(parameters::offsets.back(), sizeof(subprogram_frame))];
};

template <class Result, class... Parameters>
Result scalar_native(native_subprogram<Result>* function, context& cx, image_offset package,
                     Parameters... arguments) {
    return native_frame<function_area, Parameters...>{arguments...}.call(function, cx, package);
}

/// Copies the returned vector into `result`, whose length it must have, and releases it.
template <class... Parameters>
void vector_native(array_view<logic> result, native_subprogram<void*>* function, context& cx, image_offset package,
                   Parameters... arguments) {
    native_frame<argument_area<vector_ref>, Parameters...> frame{arguments...};
    const void* block = frame.call(function, cx, package);
    check_size(result.bounds, frame.result_bounds());
    std::memcpy(result.data, block, std::size_t(result.length()));
    vakt_dpop(result.length());
}

template <int Width>
auto vector_native(native_subprogram<void*>* function, context& cx, image_offset package, auto... arguments) {
    logic_vector<Width> result;
    vector_native(result.view(), function, cx, package, arguments...);
    return result;
}

/// For a width that is known only at run time.
inline vector_ref sized_native(integer width, native_subprogram<void*>* function, context& cx, image_offset package,
                               auto... arguments) {
    const auto result = cx.variable<logic>(width > 0 ? downto(width - 1, 0) : downto(0, 1));
    vector_native(result, function, cx, package, arguments..., width);
    return result;
}

namespace textio {

inline void readline(context& cx, file_object& file, access_variable& line) {
    native_frame<textio_input_area, file_object&, access_variable&>{file, line}.call(vakt_std_textio_readline, cx,
                                                                                     model::textio_block);
}

/// READ of a character. The caller's variables go in as they stand and come back as the kernel leaves them:
/// `good` tells whether the line had a character for `value`.
inline void read(context& cx, access_variable& line, char& value, bool& good) {
    native_frame<textio_input_area, access_variable&, char, bool> frame{line, value, good};
    frame.call(vakt_std_textio_read7, cx, model::textio_block);
    value = frame.argument<char>(1);
    good = frame.argument<bool>(2);
}

inline void write(context& cx, access_variable& line, string_ref value) {
    constexpr byte justified_right = 0;
    native_frame<procedure_area, access_variable&, string_ref, byte, integer>{line, value, justified_right, 0}.call(
        vakt_std_textio_write7, cx, model::textio_block);
}

} // namespace textio

#ifdef CORVEL_FIRST_MODEL

namespace math_real {

inline constexpr image_offset block = 322512;

inline real ceil(context& cx, real x) { return scalar_native(vakt_ieee_math_real_ceil, cx, block, x); }
inline real log2(context& cx, real x) { return scalar_native(vakt_ieee_math_real_log2, cx, block, x); }

} // namespace math_real

namespace numeric_std {

inline constexpr image_offset block = 322136;

inline vector_ref to_unsigned_of_size(context& cx, integer value, integer size) {
    return sized_native(size, vakt_ieee_numeric_std_to_unsigned, cx, block, value);
}
inline vector_ref resize(context& cx, vector_ref value, bool is_signed, integer size) {
    return sized_native(size,
                        is_signed ? vakt_ieee_numeric_std_signed_resize : vakt_ieee_numeric_std_unsigned_resize, cx,
                        block, value);
}

template <int Width>
inline constexpr lifted to_unsigned{[](context& cx, integer value) {
    return vector_native<Width>(vakt_ieee_numeric_std_to_unsigned, cx, block, value, Width);
}};
template <int Width>
inline constexpr lifted unsigned_resize{[](context& cx, vector_ref value) {
    return vector_native<Width>(vakt_ieee_numeric_std_unsigned_resize, cx, block, value, Width);
}};
template <int Width>
inline constexpr lifted signed_resize{[](context& cx, vector_ref value) {
    return vector_native<Width>(vakt_ieee_numeric_std_signed_resize, cx, block, value, Width);
}};
inline constexpr lifted signed_subtract{
    []<int L, int R>(context& cx, const logic_vector<L>& l, const logic_vector<R>& r) {
        return vector_native<std::max(L, R)>(vakt_ieee_numeric_std_signed_subtract, cx, block, l.view(), r.view());
    }};
inline constexpr lifted signed_at_least{[](context& cx, vector_ref l, integer r) {
    return scalar_native(vakt_ieee_numeric_std_signed_int_gequal, cx, block, l, r);
}};
inline constexpr lifted signed_to_integer{[](context& cx, vector_ref value) {
    return scalar_native(vakt_ieee_numeric_std_signed_to_integer, cx, block, value);
}};
inline constexpr lifted unsigned_to_integer{[](context& cx, vector_ref value) {
    return scalar_native(vakt_ieee_numeric_std_unsigned_to_integer, cx, block, value);
}};

} // namespace numeric_std

namespace std_logic_arith {

/// The operators on SIGNED are called with a block of their own.
inline constexpr image_offset block = 325544, signed_block = 0x4F800;

template <int Width>
inline constexpr lifted ext{[](context& cx, vector_ref value) {
    return vector_native<Width>(vakt_std_logic_arith_ext, cx, block, value, Width);
}};
template <int Width>
inline constexpr lifted sxt{[](context& cx, vector_ref value) {
    return vector_native<Width>(vakt_std_logic_arith_sxt, cx, block, value, Width);
}};
template <int Width>
inline constexpr lifted conv_unsigned{[](context& cx, integer value) {
    return vector_native<Width>(vakt_std_logic_arith_conv_integer_to_unsigned, cx, block, value, Width);
}};
inline constexpr lifted conv_integer{[](context& cx, vector_ref value) {
    return scalar_native(vakt_std_logic_arith_conv_unsigned_to_integer, cx, block, value);
}};
inline constexpr lifted unsigned_shr{
    []<int Width>(context& cx, const logic_vector<Width>& value, vector_ref count) {
        return vector_native<Width>(vakt_std_logic_arith_unsigned_shr, cx, block, value.view(), count);
    }};
inline constexpr lifted signed_plus{
    []<int L, int R>(context& cx, const logic_vector<L>& l, const logic_vector<R>& r) {
        return vector_native<std::max(L, R)>(vakt_std_logic_arith_signed_signed_plus, cx, signed_block, l.view(),
                                             r.view());
    }};
inline constexpr lifted signed_plus_bit{[]<int L>(context& cx, const logic_vector<L>& l, logic r) {
    return vector_native<L>(vakt_std_logic_arith_signed_ulogic_plus, cx, signed_block, l.view(), r);
}};
inline constexpr lifted signed_minus{
    []<int L, int R>(context& cx, const logic_vector<L>& l, const logic_vector<R>& r) {
        return vector_native<std::max(L, R)>(vakt_std_logic_arith_signed_signed_minus, cx, signed_block, l.view(),
                                             r.view());
    }};
inline constexpr lifted signed_times{
    []<int L, int R>(context& cx, const logic_vector<L>& l, const logic_vector<R>& r) {
        return vector_native<L + R>(vakt_std_logic_arith_signed_signed_mult, cx, signed_block, l.view(), r.view());
    }};
inline constexpr lifted signed_equal{[](context& cx, vector_ref l, vector_ref r) {
    return scalar_native(vakt_std_logic_arith_signed_signed_is_equal, cx, signed_block, l, r);
}};
inline constexpr lifted signed_not_equal{[](context& cx, vector_ref l, vector_ref r) {
    return scalar_native(vakt_std_logic_arith_signed_signed_is_not_equal, cx, signed_block, l, r);
}};

} // namespace std_logic_arith

#endif

} // namespace corvel
