// Delay lines: a bus handed on at once, or after one or two enabled clock edges, and the small copy and
// select units among them. Each line of the design has code of its own, which differs in its width, its
// schedule operation and where its constants lie.
#pragma once

#include "corvel/process.hpp"

namespace corvel {

template <int Width> struct line_ports : instance_block {
    static constexpr int width = Width;

    in<> clock, enable, reset, third_control, fourth_control;
    in<Width> d;
    out<Width> q;
};

template <int Width, image_offset At> struct line_constants {
    static constexpr image_offset offset = At;
    using word = logic_vector<Width>;

    word variable_initial = word::all('0'), set_value = word::all('1'), clear_value = word::all('0');
};

template <int Width, drive How, image_offset Constants> struct delay_line : line_ports<Width> {
    using constants = line_constants<Width, Constants>;
    using line_ports<Width>::d, line_ports<Width>::q;

    CORVEL_CONCURRENT(pass, via<How>(q) <<= d);
};

/// A line of latency 1, or of latency 2 with a synchronous reset. `Inner` schedules its internal signals.
template <int Width, drive How, image_offset Constants, drive Inner = drive::whole, int Latency = 1>
struct registered_line : line_ports<Width> {
    using line_ports<Width>::clock, line_ports<Width>::enable, line_ports<Width>::reset, line_ports<Width>::d,
        line_ports<Width>::q, line_ports<Width>::third_control, line_ports<Width>::fourth_control;
    using word = logic_vector<Width>;
    using stage_array = fixed_array<word, to(0, Latency)>;
    static constexpr bool has_reset = Latency == 2;

    struct line_texts : line_constants<Width, Constants> {
        logic_vector<width_of<stage_array>> stages_initial = decltype(stages_initial)::all('0');
        text<4> true_text{"true"};
        text<5> false_text{"false"};
    };
    /// A line with a synchronous reset keeps a value for each of its stages after the texts.
    struct with_reset_values : line_texts {
        fixed_array<word, to(1, Latency)> reset_values;

        with_reset_values() { reset_values.view().fill(word::all('0')); }
    };
    using constants = std::conditional_t<has_reset, with_reset_values, line_texts>;

    // The registers read these copies, so a control that changes with the clock does not act at that edge.
    wire<> enable_copy, reset_copy, third_copy, fourth_copy;
    wire_of<stage_array> stages;
    wire<Width> first_stage;

    void clock_stage(context& cx, auto self, int stage, const auto& target, const auto& source) {
        if (!rising_edge(clock)) return;
        if constexpr (has_reset)
            if (reset_copy.value() == '1')
                return self.assign(target, cx.constants<constants>().reset_values[stage]);
        if (enable_copy.value() == '1') self.assign(target, source);
    }

    CORVEL_CONCURRENT(copy_enable, via<Inner>(enable_copy) <<= enable);
    CORVEL_CONCURRENT(copy_reset, via<Inner>(reset_copy) <<= reset);
    CORVEL_CONCURRENT(copy_third, via<Inner>(third_copy) <<= third_control);
    CORVEL_CONCURRENT(copy_fourth, via<Inner>(fourth_copy) <<= fourth_control);
    CORVEL_SEQUENTIAL(load, drives(first_stage), on(clock)) {
        clock_stage(cx, self, 1, via<Inner>(first_stage), d);
    }
    CORVEL_CONCURRENT(copy_stage, element<1>(stages) <<= first_stage);
    CORVEL_CONCURRENT(pass, via<How>(q) <<= element<Latency>(stages));
};

struct valid_line : registered_line<1, drive::aggregate, 1140024, drive::whole, 2> {
    CORVEL_SEQUENTIAL(load_second, drives(element<2>(stages)), on(clock)) {
        clock_stage(cx, self, 2, element<2>(stages), element<1>(stages));
    }
};

/// The two wrappers that reach their line through processes. The others are mere port maps.
template <int Width> struct copying_wrapper : instance_block {
    in<Width> d;
    unused<3 * sizeof(in<>)> controls;
    out<Width> q;
    wire<Width> from_line, to_line;

    CORVEL_CONCURRENT(copy_out, q <<= from_line);
    CORVEL_CONCURRENT(copy_in, via<drive::whole_ready>(to_line) <<= d);
};

/// A 2:1 multiplexer among the lines: the first input for a select of '0', the second for any other value.
template <drive How> struct select_unit : instance_block {
    out<> y;
    in<> first, second, select;

    CORVEL_CONCURRENT(choose, via<How>(y) <<= when(select == '0', first, second));
};

using line_1 = delay_line<1, drive::aggregate, 1107439>;
using carry_line_1 = delay_line<1, drive::aggregate, 1107494>;
using line_2 = delay_line<2, drive::aggregate, 1107722>;
using class_line_2 = delay_line<2, drive::range, 1107716>;
using line_3 = delay_line<3, drive::range, 1138853>;
using line_4 = delay_line<4, drive::range, 1107497>;
using line_5 = delay_line<5, drive::range, 1108206>;
using line_6 = delay_line<6, drive::whole, 1107776>;
using line_7 = delay_line<7, drive::whole, 1101422>;
using line_8 = delay_line<8, drive::range, 1138676>;
using line_9 = delay_line<9, drive::whole, 1107689>;
using line_10 = delay_line<10, drive::whole, 1107659>;
using line_12 = delay_line<12, drive::range, 1138700>;
using line_14 = delay_line<14, drive::range, 1138736>;
using line_16 = delay_line<16, drive::transport, 1107728>;
using line_17 = delay_line<17, drive::range, 1101572>;
using line_23 = delay_line<23, drive::range, 1107550>;
using line_25 = delay_line<25, drive::whole, 1138778>;
using line_32 = delay_line<32, drive::whole, 1140041>;
using line_34 = delay_line<34, drive::range, 1107879>;
using line_36 = delay_line<36, drive::whole, 1107989>;
using line_43 = delay_line<43, drive::whole, 1101443>;

using sum_line_9 = delay_line<9, drive::whole, 1139299>;
using sum_line_11 = delay_line<11, drive::range, 1108285>;
using sum_line_34 = delay_line<34, drive::whole, 1110304>;
using sum_line_36 = delay_line<36, drive::whole, 1108891>;

using register_1 = registered_line<1, drive::aggregate, 1107528, drive::element>;
using class_register_2 = registered_line<2, drive::whole, 1107509>;
using flag_register_2 = registered_line<2, drive::aggregate, 1139604>;
using register_8 = registered_line<8, drive::whole, 1138627>;
using register_32 = registered_line<32, drive::whole, 1139435>;
using register_33 = registered_line<33, drive::transport, 1110130>;
using register_36 = registered_line<36, drive::whole, 1109110>;

} // namespace corvel
