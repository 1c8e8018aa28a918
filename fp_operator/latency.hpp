// The latency of a whole operator core: each operation's calculator, and the latency generic's conventions.
#pragma once

#include "fp_operator/accumulator.hpp"
#include "fp_operator/encoding.hpp"

namespace corvel::fp {

/// The generics that the latency depends on, after the family and the operation field.
struct latency_request {
    format a;
    format b, c; ///< not read
    format result;
    architecture arch_choice;
    dsp_level dsp_usage;
    integer exp_option;
    integer unread;
    integer accumulator_operand_msb, accumulator_sum_msb, accumulator_lsb;
    handshake interface_mode;
    operation_flags flags;
    integer latency;
};
static_assert(sizeof(latency_request) == 35 * 4 && offsetof(latency_request, flags) == 4 * 16);

/// The registers that the channels add to the operator's own.
integer interface_registers(handshake);

/// The operator's registers, by the latency generic: its mask, the full latency, or a count with the
/// channels' registers.
integer operator_latency(context&, string_ref family, const operation_field&, latency_request);

/// From an input to the result.
integer total_latency(context&, string_ref family, const operation_field&, latency_request);

} // namespace corvel::fp
