// The fixed register placements that some configurations use in place of an even spread.
#pragma once

#include "fp_operator/encoding.hpp"
#include "fp_operator/multiplier.hpp"

#include <optional>

namespace corvel::fp {

/// An operator and its latency generic, as a run of parameters.
struct placement_request {
    format operand, second_operand, third_operand, result;
    integer latency, full_latency;
    operation_code operation;
    flag is_extended; ///< one of the operations that share the square root's code
    dsp_level dsp_usage;
    architecture arch_choice;
    integer exponential; ///< not 0 if it is that one

    integer registers() const { return std::min(latency, full_latency); }
};
static_assert(sizeof(placement_request) == 60);

/// A '1' for each position that holds a register.
using placement_pattern = logic_vector<register_placement::bounds.length>;

/// Belongs to the elaboration: see elaboration/talvane/placement_patterns.cpp.
void draw_pattern(array_view<logic> positions, integer registers);

/// One pattern for each register count from `Fewest` to `Most`.
template <int Fewest, int Most, int Positions> struct pattern_group {
    static_assert(Most <= Positions);
    fixed_array<logic_vector<Positions>, to(Fewest, Most)> patterns;

    pattern_group() {
        for (integer registers = Fewest; registers <= Most; ++registers)
            draw_pattern(patterns[registers].view(), registers);
    }
    /// Null for any other count.
    vector_ref operator[](integer registers) const {
        return patterns.bounds.contains(registers) ? patterns[registers].view() : vector_ref{};
    }
};

struct placement_constants {
    static constexpr image_offset offset = pool::operator_placement + 4608;

    register_placement initial_placement{};
    placement_pattern initial_pattern = placement_pattern::all('0');
    text<17> placing{"Placing registers"};

    pattern_group<4, 7, 8> short_adder_single, short_adder_double;
    pattern_group<7, 11, 12> logic_adder;
    pattern_group<0, 12, 12> dsp_adder_single;
    pattern_group<0, 15, 15> dsp_adder_double;

    // The multipliers are named by their usage level, and then their format or their widest fraction.
    pattern_group<5, 9, 10> short_multiplier_high_double;
    pattern_group<6, 7, 8> multiplier_low_single;
    pattern_group<5, 7, 8> multiplier_high_24;
    pattern_group<15, 17, 18> multiplier_high_58;
    pattern_group<3, 5, 6> multiplier_highest_single;
    pattern_group<7, 8, 9> multiplier_highest_24;
    pattern_group<17, 18, 19> multiplier_highest_51;
    pattern_group<8, 14, 15> multiplier_low_double, multiplier_high_double;
    pattern_group<9, 15, 16> multiplier_highest_double;

    placement_pattern float_to_fixed_start = placement_pattern::all('1');
    pattern_group<0, 5, 6> float_to_fixed;
    placement_pattern fixed_to_float_start = placement_pattern::all('1');
    pattern_group<0, 5, 6> fixed_to_float;
    placement_pattern divider_start = placement_pattern::all('1');

    pattern_group<0, 24, 24> exp_none_single;
    pattern_group<0, 21, 21> exp_low_single;
    pattern_group<0, 29, 29> exp_high_single;
    pattern_group<0, 40, 40> exp_none_double;
    pattern_group<0, 45, 45> exp_low_double;
    pattern_group<0, 57, 57> exp_high_double;
    placement_pattern square_root_start = placement_pattern::all('1');

    register_placement cleared_placement{};
};

/// The first configuration that matches decides, even if it has no pattern for the count.
std::optional<placement_pattern> select_pattern(context&, const placement_request&, multiplier_placement,
                                                string_ref family);

} // namespace corvel::fp
