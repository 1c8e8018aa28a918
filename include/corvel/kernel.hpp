// The operations that a model imports from libstorn_simulator_kernel. Offsets and counts are in bytes.
#pragma once

#include "corvel/records.hpp"

#ifdef _WIN32
#define CORVEL_EXPORT __declspec(dllexport)
#else
#define CORVEL_EXPORT __attribute__((visibility("default")))
#endif

#if defined(_WIN32) && !defined(storn_simulator_kernel_EXPORTS)
#define CORVEL_KERNEL __declspec(dllimport)
#elif defined(__i386__) && !defined(_WIN32)
// The Windows model libraries call this kernel too, with the stack aligned to four bytes only.
#define CORVEL_KERNEL CORVEL_EXPORT __attribute__((force_align_arg_pointer))
#else
#define CORVEL_KERNEL CORVEL_EXPORT
#endif

namespace corvel {

/// What leads each operand of `vakt_vhdl_concat`.
enum concat_kind : int { concat_array = 'a', concat_value = 'c', concat_pointer = 'm', concat_end = 'e' };
inline constexpr integer shift_left_logical = 9;
inline constexpr integer read_mode = 0;

/// A subprogram of a standard package that the kernel implements. It takes a frame like any other.
template <class Result> using native_subprogram = Result(design_image*, package_block*, subprogram_frame*);
using relocate_callback = void(design_image*);
using run_callback = integer(design_image*);

// clang-format off
extern "C" {

// Set-up and binding
CORVEL_KERNEL void* vakt_create_design(const char* memory_file, relocate_callback*, run_callback* sensitize, run_callback* simulate, integer, integer, integer argument_count, const char* const* arguments);
CORVEL_KERNEL void vakt_set_sv_type_file_path_name(const char* type_file);
CORVEL_KERNEL void vakt_heap_initialize(const char* kind, const char* name, integer, integer size, integer);
CORVEL_KERNEL void vakt_relocate(design_image*, const char* relocation_file, const char* library_file, relocate_callback* anchor);
CORVEL_KERNEL integer vakt_sensitize(design_image*, const char* relocation_file);
CORVEL_KERNEL void vakt_schedule_processes_at_time_zero(design_image*, const char* relocation_file);
CORVEL_KERNEL integer vakt_execute_processes();

// Wakes
CORVEL_KERNEL void vakt_schedule_process(process_record*);
CORVEL_KERNEL void vakt_schedule_process_immediate(process_record*);

// Transactions. The value is taken from the start of the buffer at the call.
CORVEL_KERNEL void vakt_vhdl_schedule_transaction_signal_fast(const signal_handle*, transaction_buffer*, integer offset, integer count);
CORVEL_KERNEL void vakt_vhdl_schedule_transaction_signal_fast_size1(const signal_handle*, transaction_buffer*, integer offset);
CORVEL_KERNEL void vakt_vhdl_schedule_transaction_signal_fast_setback0(const signal_handle*, transaction_buffer*, integer count);
CORVEL_KERNEL void vakt_vhdl_schedule_transaction_signal_fast_setback0_size1(const signal_handle*, transaction_buffer*);
CORVEL_KERNEL void vakt_vhdl_schedule_transaction_signal_slow(const signal_handle*, transaction_buffer*, integer offset, integer count, picoseconds delay);
CORVEL_KERNEL void vakt_vhdl_schedule_transaction_signal_slow_aggregate(const signal_handle*, transaction_buffer*, integer offset, integer count, picoseconds delay);
CORVEL_KERNEL void vakt_vhdl_schedule_transaction_signal_parameter(const signal_parameter*, integer offset, integer count, picoseconds delay);
CORVEL_KERNEL void vakt_vhdl_inertial_reject(const signal_handle*, transaction_buffer*, picoseconds delay, picoseconds limit);

// Steps of an update routine
CORVEL_KERNEL const byte* vakt_vhdl_event_callback(signal_record*, const byte* value, integer offset, integer count);
CORVEL_KERNEL void vakt_dynamic_transaction_vhdl(signal_record*, const byte* value, integer offset, integer count);
CORVEL_KERNEL void vakt_vhdl_propagate_transaction(signal_record*, const byte* value, integer offset, integer count, net_record*);
CORVEL_KERNEL void vakt_vhdl_propagate_transaction_multiple(signal_record*, const byte* value, integer offset, integer count, const image_offset* propagation_list, integer entries);
CORVEL_KERNEL integer vakt_vhdl_cmp_overlapping_netrange(const byte* old_value, const byte* new_value, integer count, integer offset, integer last, integer low, integer high);

// Signal attributes
CORVEL_KERNEL bool vakt_vhdl_event(const signal_handle*, integer offset, integer count);
CORVEL_KERNEL bool vakt_vhdl_rising_edge(const signal_handle*, integer offset);
CORVEL_KERNEL bool vakt_vhdl_event_signal_parameter(const signal_parameter*, integer offset, integer count);
CORVEL_KERNEL const byte* vakt_vhdl_last_value_signal_parameter(const signal_parameter*, integer offset);

// The scratch stack, the return stack, and blocks that last until the kernel's call returns
CORVEL_KERNEL integer vakt_align(integer size);
CORVEL_KERNEL void* vakt_spush(integer size);
CORVEL_KERNEL void* vakt_spushz(integer size);
CORVEL_KERNEL void vakt_spop(integer size);
CORVEL_KERNEL void* vakt_dpush(integer size);
CORVEL_KERNEL void vakt_dpop(integer size);
CORVEL_KERNEL void* vakt_alloca(integer size);
CORVEL_KERNEL void* vakt_calloca(integer size);
CORVEL_KERNEL void vakt_memset_double(void* data, real value, integer count);
CORVEL_KERNEL void vakt_vhdl_init_variable(void* data, const type_descriptor*, const array_bounds*);

// Arrays. A check that fails does not return.
CORVEL_KERNEL void vakt_vhdl_check_range_of_index_op(integer left, integer right, integer direction, integer index);
CORVEL_KERNEL void vakt_vhdl_check_range_of_slice_op(integer left, integer right, integer direction, integer slice_left, integer slice_right, integer slice_direction);
CORVEL_KERNEL void vakt_vhdl_array_compare_size(const array_bounds* target, const array_bounds* source, integer levels);
CORVEL_KERNEL bool vakt_vhdl_array_compare_equal(const void* left, const void* right, integer left_length, integer right_length, integer element_size);
CORVEL_KERNEL bool vakt_vhdl_array_compare_gthan(const void* left, const void* right, integer left_length, integer right_length, integer element_size);
CORVEL_KERNEL bool vakt_vhdl_array_compare_sthan(const void* left, const void* right, integer left_length, integer right_length, integer element_size);
CORVEL_KERNEL void* vakt_vhdl_concat(array_bounds* result, integer left, integer direction, integer element_size, ...);
CORVEL_KERNEL void* vakt_vhdl_bit_vector_shift_op(integer operation, const void* bits, integer count, integer length);

// Scalar arithmetic
CORVEL_KERNEL integer vakt_vhdl_mod(integer a, integer b);
CORVEL_KERNEL integer vakt_vhdl_pow(integer base, integer exponent);
CORVEL_KERNEL real vakt_vhdl_pow_double(real base, integer exponent);
CORVEL_KERNEL integer vakt_vhdl_round(real);

// The standard packages; native.hpp gives their parameters
CORVEL_KERNEL native_subprogram<real> vakt_ieee_math_real_ceil;
CORVEL_KERNEL native_subprogram<real> vakt_ieee_math_real_log2;
CORVEL_KERNEL native_subprogram<bool> vakt_ieee_numeric_std_signed_int_gequal;
CORVEL_KERNEL native_subprogram<void*> vakt_ieee_numeric_std_signed_resize;
CORVEL_KERNEL native_subprogram<void*> vakt_ieee_numeric_std_signed_subtract;
CORVEL_KERNEL native_subprogram<integer> vakt_ieee_numeric_std_signed_to_integer;
CORVEL_KERNEL native_subprogram<void*> vakt_ieee_numeric_std_to_unsigned;
CORVEL_KERNEL native_subprogram<void*> vakt_ieee_numeric_std_unsigned_resize;
CORVEL_KERNEL native_subprogram<integer> vakt_ieee_numeric_std_unsigned_to_integer;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_conv_integer_to_unsigned;
CORVEL_KERNEL native_subprogram<integer> vakt_std_logic_arith_conv_unsigned_to_integer;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_ext;
CORVEL_KERNEL native_subprogram<bool> vakt_std_logic_arith_signed_signed_is_equal;
CORVEL_KERNEL native_subprogram<bool> vakt_std_logic_arith_signed_signed_is_not_equal;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_signed_signed_minus;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_signed_signed_mult;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_signed_signed_plus;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_signed_ulogic_plus;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_sxt;
CORVEL_KERNEL native_subprogram<void*> vakt_std_logic_arith_unsigned_shr;
CORVEL_KERNEL native_subprogram<void> vakt_std_textio_read7;
CORVEL_KERNEL native_subprogram<void> vakt_std_textio_readline;
CORVEL_KERNEL native_subprogram<void> vakt_std_textio_write7;

// Reports. They return at every severity.
CORVEL_KERNEL void vakt_vhdl_report(const char* text, integer length, severity);
CORVEL_KERNEL char* vakt_vhdl_image_int(array_bounds* result, integer value);

// Files and lines
CORVEL_KERNEL void vakt_vhdl_file_variable_register(file_object*);
CORVEL_KERNEL void vakt_vhdl_init_file_variable(file_object*);
CORVEL_KERNEL integer vakt_vhdl_file_open(file_object*, const char* name, const array_bounds* name_bounds, integer mode);
CORVEL_KERNEL bool vakt_vhdl_file_endfile(file_object*);
CORVEL_KERNEL void vakt_vhdl_file_close(file_object*);
CORVEL_KERNEL void vakt_vhdl_access_variable_register(access_variable*);
CORVEL_KERNEL void vakt_vhdl_init_access_variable(access_variable*);
CORVEL_KERNEL char* vakt_vhdl_access_variable_all(access_variable*);
CORVEL_KERNEL const array_bounds* vakt_vhdl_access_variable_constraints(access_variable*);
CORVEL_KERNEL void vakt_vhdl_access_variable_deallocate(access_variable*);
}
// clang-format on

} // namespace corvel
