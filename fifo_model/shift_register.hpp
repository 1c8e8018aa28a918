// The whole of Rostemar at run time: 1024 stages of 32 bits, of which the address selects one to show.
#pragma once

#include "corvel/process.hpp"
#include "fifo_model/initial_contents.hpp"
#include "fifo_model/numeric_std.hpp"
#include "runtime/std_logic_1164.hpp"

namespace corvel {

// A word enters stage 0 at an enabled rising edge and moves up one stage at each later one.
// Reading takes no clock: the address goes through selected_stage to pick a word, which passes
// through selected_word to data_out. Address 0 shows the newest word, address 3 the one taken
// three enabled edges earlier.
struct shift_register : instance_block {
    static constexpr image_offset offset = 39316;
    using word = shift_ram::word;
    using word_array = shift_ram::word_array;

    static word stage_at(context& cx, const word_array& stages, vector_ref address) {
        // An address of 10 bits gives 0 to 1023, which just fits the 1024 stages, so no range
        // check is needed here.
        return stages[numeric_std::to_integer(cx, address)];
    }

    in<10> address;
    in<32> data_in;
    in<> clock, clock_enable;
    unused<336> other_ports;
    out<32> data_out;
    wire<> enable{'1'};
    wire<32> selected_word;
    wire<10> selected_stage;
    unused<66188> generics_and_constants;

    CORVEL_CONCURRENT(copy_enable, enable <<= clock_enable);
    unused<92> after_enable;
    CORVEL_CONCURRENT(copy_output, data_out <<= selected_word);
    unused<352> after_output;
    CORVEL_CONCURRENT(copy_address, selected_stage <<= address);
    unused<128> after_address;

    wire_of<word_array> stages; ///< stage 0 holds the newest word
    unused<12> after_stages;

    CORVEL_SEQUENTIAL(shift, drives(stages), on(clock)) {
        // Any enable other than '1', an unknown one included, holds the stages as they are.
        if (!std_logic_1164::rising_edge(cx, as_parameter<in_signal>(clock)) || enable.value() != '1') return;
        self.assign_in_place(stages, [&](word_array& next) {
            next[0] = data_in;
            // This copies the first 1023 current words to places 1 to 1023, so the oldest drops
            // out. memcpy requires that next does not overlap the current value.
            std::memcpy(&next[1], &stages.value(), sizeof next - sizeof(word));
        });
    }
    CORVEL_CONCURRENT(select, selected_word <<= of(stage_at, cx, stages, selected_stage));
};

static_assert(offsetof(shift_register, clock_enable) == 168 && offsetof(shift_register, data_out) == 560 &&
              offsetof(shift_register, selected_stage) == 696 && offsetof(shift_register, stages) == 67856);
// The wake routines find the processes by these positions, so a member that changes size must be
// made up for in the unused gaps.
static_assert(offsetof(shift_register, copy_enable) == 66924 && offsetof(shift_register, copy_output) == 67124 &&
              offsetof(shift_register, copy_address) == 67612 && offsetof(shift_register, shift) == 67908 &&
              offsetof(shift_register, select) == 100780);

} // namespace corvel
