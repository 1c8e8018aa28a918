// Adders and subtracters. Their own processes only prepare the operands: each bit is added by a slice of
// cells (two look-up tables, a chain slice and a sum cell), whose sums reach the result through `Line`.
#pragma once

#include "corvel/native.hpp"
#include "exp_core/carry_chain.hpp"
#include "exp_core/delay_line.hpp"

namespace corvel {

template <class Line, drive Inner, drive Output, image_offset At> struct add_sub : instance_block {
    using line = Line;
    static constexpr int width = Line::width;

    struct constants {
        static constexpr image_offset offset = At;
        logic_vector<width> operand = logic_vector<width>::all('0');
    };

    in<any_width> a, b;
    in<> subtract, use_constant;
    in<> clock, enable, reset; ///< for a registered line
    out<width> result;
    wire<width> wide_a, wide_b, chosen_a;
    out<> control; ///< its actual is element 0 of `carries`, the carry into the first slice
    wire<width + 1> carries;

    CORVEL_SEQUENTIAL(idle, drives(), on()) { self.wait_forever(); }
    CORVEL_CONCURRENT(resize_a, via<Inner>(wide_a) <<= numeric_std::signed_resize<width>(cx, a));
    CORVEL_CONCURRENT(resize_b, via<Inner>(wide_b) <<= numeric_std::signed_resize<width>(cx, b));
    CORVEL_CONCURRENT(choose_a, via<Inner>(chosen_a) <<=
                                when(use_constant == '0', wide_a, cx.constants<constants>().operand));
    CORVEL_CONCURRENT(make_control, via<for_bit(Inner)>(control) <<= subtract & ~use_constant);

    // The slices' own signals follow the control, which the image places close behind the unit before it.
    wire<> carry_copies[width - 1]; ///< slice i adds its sum with its own copy of carry i
    wire<width> sums, sum;          ///< before and after the line
    CORVEL_CONCURRENT_EACH(copy_carry, width - 1, via<for_bit(Inner)>(carry_copies[I]) <<= bit<I>(carries));
    CORVEL_CONCURRENT(show, via<Output>(result) <<= sum);
};

using add_sub_9 = add_sub<sum_line_9, drive::whole, drive::whole, 1139402>;
using add_sub_11 = add_sub<sum_line_11, drive::range, drive::range, 1108394>;
using add_sub_34 = add_sub<sum_line_34, drive::whole, drive::whole, 1110482>;
using add_sub_36 = add_sub<sum_line_36, drive::whole, drive::range, 1109074>;
using registered_add_sub_36 = add_sub<register_36, drive::whole, drive::range, 1109378>;

} // namespace corvel
