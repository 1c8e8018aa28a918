// An operator core's generics, and the record in which the checker returns them.
#pragma once

#include "fp_operator/encoding.hpp"

namespace corvel::fp {

/// What a comparison tests for. The values below these are the fixed conditions.
enum class comparison : integer { four_bit_code = 7, from_channel = 8 };

/// Which input's marker the result repeats. The last two combine several.
enum class marker_source : integer { none, a, b, c, operation, first_combination = 16, second_combination = 17 };

/// The generics that follow the operation flags, as a run of parameters and as the tail of the record.
struct operator_settings {
    format a, b, c, result;
    comparison compare_select;
    integer latency;
    architecture arch_choice;
    dsp_level dsp_usage;
    integer rate_factor;
    integer extra_param_1, extra_param_2, extra_param_3;

    flag status_flag_1, status_flag_2, status_flag_3, status_flag_4, status_flag_5, status_flag_6;
    flag control_option_1, control_option_2;
    handshake interface_mode;

    flag a_has_sideband, a_has_marker;
    flag has_b, b_has_sideband, b_has_marker;
    flag has_c, c_has_sideband, c_has_marker;
    flag has_operation, operation_has_sideband, operation_has_marker;
    flag result_has_sideband, result_has_marker;
    marker_source result_marker_source;

    integer a_data_width, a_sideband_width;
    integer b_data_width, b_sideband_width;
    integer c_data_width, c_sideband_width;
    integer operation_data_width, operation_sideband_width;
    integer result_data_width, result_sideband_width;
};

/// The generics with the values that the operation forces, and zeros for whatever is absent.
struct operator_config {
    std::array<flag, 9> op_flags_1_to_9;
    integer spare_slot; ///< the two reciprocals' flags are not recorded
    std::array<flag, 7> op_flags_12_to_18;
    operator_settings settings;
};
static_assert(offsetof(operator_config, settings.a) == 4 * 17);
static_assert(offsetof(operator_config, settings.status_flag_1) == 4 * 33);
static_assert(offsetof(operator_config, settings.a_data_width) == 4 * 56);
static_assert(sizeof(operator_config) == 264);

} // namespace corvel::fp
