// Gives an ordinary C++ function its generated name and the frame convention. The function may take a
// `context&` first; frame.hpp tells where its other parameters lie. Its result type decides the rest:
//
//   void                          a procedure
//   a scalar                      returned in a register
//   array_view                    copied to a returned block, with its bounds in the frame
//   fixed_array, logic_vector     the same, with the bounds of every level
//   a struct or std::array        copied to a returned block, without bounds
#pragma once

#include "corvel/context.hpp"
#include "corvel/frame.hpp"

namespace corvel {

/// Copies a result to where it outlives the call.
inline void* return_block(const void* data, std::size_t size) {
    void* block;
    if constexpr (model::has_stacks) block = vakt_dpush(integer(size));
    else block = vakt_alloca(integer(size));
    return size > 0 ? std::memcpy(block, data, size) : block;
}

template <class Result> auto deliver(subprogram_frame* frame, const Result& result) {
    if constexpr (std::is_same_v<Result, real>) {
        return result;
    } else if constexpr (std::is_same_v<Result, logic>) {
        return integer{result.code};
    } else if constexpr (std::is_scalar_v<Result>) {
        return sizeof result == 1 ? integer{byte(result)} : integer(result);
    } else {
        if constexpr (constrained_array<Result>) write_result_bounds(frame, bounds_of<Result>());
        return return_block(&result, sizeof result);
    }
}

template <class T> void* deliver(subprogram_frame* frame, const array_view<T>& result) {
    write_result_bounds(frame, result.bounds);
    return return_block(result.data, sizeof(T) * std::size_t(result.length()));
}

template <class Result, class... Parameters> auto call_with_frame(subprogram_frame* frame, auto function) {
    using parameters = parameter_list<argument_area<std::remove_cvref_t<Result>>, Parameters...>;
    if constexpr (std::is_void_v<Result>) {
        parameters::unpack(frame, function);
        frame->procedure_done_flag = 1;
    } else {
        return deliver(frame, parameters::unpack(frame, function));
    }
}

template <class Result, class... Parameters>
auto enter(Result (*function)(Parameters...), design_image*, subprogram_frame* frame) {
    return call_with_frame<Result, Parameters...>(frame, function);
}

template <class Result, class... Parameters>
auto enter(Result (*function)(context&, Parameters...), design_image* image, subprogram_frame* frame) {
    context cx{*image};
    return call_with_frame<Result, Parameters...>(
        frame, [&](Parameters... arguments) -> Result { return function(cx, arguments...); });
}

/// A signal parameter of mode in.
struct in_signal : signal_parameter {
    vector_ref elements() const {
        return {reinterpret_cast<const logic*>(handle.base.get() + handle.offset[model::handle_offset_word]),
                bounds};
    }
    logic value() const { return *elements().data; }
    logic last_value() const { return load<logic>(vakt_vhdl_last_value_signal_parameter(this, 0)); }
    bool event() const { return vakt_vhdl_event_signal_parameter(this, 0, 1); }
};

/// A signal parameter of mode out. Assignments have no delay.
struct out_signal : signal_parameter {
    void assign(logic value) const { schedule({&value, downto(0, 0)}, 0); }
    void assign(const array_bounds& part, vector_ref value) const {
        check_slice(bounds, part);
        schedule(value.alias(part), part.length > 0 ? bounds.position(part.left) : 0);
    }

private:
    void schedule(vector_ref value, integer offset) const {
        byte* room = reinterpret_cast<byte*>(buffer.get()) + model::buffer_header_size;
        std::copy(value.begin(), value.end(), reinterpret_cast<logic*>(room));
        vakt_vhdl_schedule_transaction_signal_parameter(this, offset, value.length(), 0);
    }
};

} // namespace corvel

/// CORVEL_SUBPROGRAM(generated_name, function)
#define CORVEL_SUBPROGRAM(name, ...)                                                                      \
    CORVEL_GENERATED auto name(::corvel::design_image* image, void*, ::corvel::subprogram_frame* frame) { \
        return ::corvel::enter(+__VA_ARGS__, image, frame);                                               \
    }

/// For a function that both models hold, each under a number of its own.
#define CORVEL_SHARED_SUBPROGRAM(first_name, second_name, ...) \
    CORVEL_SUBPROGRAM(CORVEL_BY_MODEL(first_name, second_name), __VA_ARGS__)
