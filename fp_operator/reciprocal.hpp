// The reciprocal and the reciprocal square root. Both reduce the operand with a k-bit first estimate,
// evaluate a short series in what remains, and scale the outcome back with a last multiplier.
#pragma once

#include "fp_operator/dsp.hpp"
#include "fp_operator/encoding.hpp"

namespace corvel::fp {

/// The multipliers with which the double-precision reciprocal square root refines its scale factor.
struct refinement_multipliers {
    std::array<multiply_add_widths, 11> steps;
    unused<4> spare;
};
static_assert(sizeof(refinement_multipliers) == 136);

struct reciprocal_constants {
    static constexpr image_offset offset = pool::operator_calculators + 2304;

    refinement_multipliers initial_refinement{};

    // Each is followed by the operation code.
    text<43> no_k{"There is no estimate width k for operation "};
    text<47> no_m_width{"The factor m has no width for operation number "};
    text<75> no_alignment{"The post-processing step cannot align the one that it adds, with operation "};
    text<71> no_adder_width{"The post-processing step does not know its adder's width for operation "};
    text<68> no_postprocessing{"The reciprocal unit has no post-processing multiplier for operation "};
};

/// For `operation_code::reciprocal` and `operation_code::reciprocal_square_root`.
integer reciprocal_latency(context&, string_ref family, dsp_level, format, operation_code);

} // namespace corvel::fp
