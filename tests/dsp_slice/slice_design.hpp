// A DSP slice elaborated alone, with its constants at hand until the snapshot is taken.
#pragma once

#include "elaboration/talvane/dsp_slice.hpp"
#include "elaboration/talvane/packages.hpp"
#include "tests/support/session.hpp"

namespace corvel::test {

struct slice_design {
    netlist n = talvane::packages();
    dsp_slice& unit = talvane::lone_dsp_slice(n);
    dsp::slice_constants& constants = n.defined<dsp::slice_constants>();

    /// Every copy of the segment-mode generic.
    void set_segment_mode(const text<5>& mode) {
        for (dsp::four_segment_test* test :
             {&constants.four_segments, &constants.cut_segment_0_carry, &constants.cut_segment_0_vector,
              &constants.cut_segment_1_carry.or_four, &constants.cut_segment_1_vector.or_four,
              &constants.cut_segment_2_carry, &constants.cut_segment_2_vector, &constants.carry_2_segments,
              &constants.carry_1_segments.or_four, &constants.carry_0_segments})
            test->mode = mode;
        for (dsp::two_segment_test* test :
             {&constants.cut_segment_1_carry, &constants.cut_segment_1_vector, &constants.carry_1_segments})
            test->mode = mode;
        constants.segment_mode = mode;
    }
};

/// The slice in a running design, for a look at the signals that no port shows.
inline const dsp_slice& inside(session& design) { return design.kernel().image().at<dsp_slice>(dsp_slice::offset); }
inline std::string symbols_of(const auto& signal) {
    const auto& value = signal.value();
    if constexpr (requires { value.elements; }) return to_symbols(value.elements);
    else return std::string(1, value.symbol());
}

/// Sets the ports of a row of names and values, then lets the design settle and its outputs follow.
inline void apply(session& design, std::initializer_list<std::pair<const char*, std::string_view>> ports,
                  picoseconds settle = 200) {
    for (const auto& [port, value] : ports) design.set(port, value);
    design.run(settle);
}

} // namespace corvel::test
