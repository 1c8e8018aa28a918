// The findings of the shift register's settings check, in the order in which they are looked for.
#pragma once

#include "corvel/context.hpp"

namespace corvel::shift_ram {

// N in text<N> counts the characters of the literal, trailing spaces included and the terminating
// null left out: "Shift register settings rejected: " has 34. Rewording a text therefore means
// counting it again.
struct findings {
    // The members are laid out in the order of their declaration, so a new length or another order
    // moves the texts that follow to a different distance from this offset.
    static constexpr image_offset offset = pool::shift_ram;

    // The three prefixes end in a space and the findings start in lower case, so that a prefix and
    // a finding read as one sentence.
    text<34> failure_prefix{"Shift register settings rejected: "};
    text<36> warning_prefix{"Shift register settings look wrong: "};
    text<33> note_prefix{"Note on shift register settings: "};

    text<77> bad_variable_length{"variable_length must be 0 (a fixed length) or 1 (a length set by an address)."};
    // The texts from here to bad_read_file state one and the same rule, a value of 0 or 1; they
    // differ in wording and therefore in length.
    text<47> bad_for_speed{"the flag for_speed must be given either 0 or 1."};
    text<44> bad_has_address{"the flag has_address must have value 0 or 1."};
    text<45> bad_has_enable{"the flag has_enable must be set to 0 or to 1."};
    text<51> bad_output_register{"the flag output_register can only be set to 0 or 1."};
    text<52> bad_clear_beats_set{"the flag clear_beats_set must be equal to 0 or to 1."};
    text<50> bad_sync_beats_enable{"the flag sync_beats_enable must have value 0 or 1."};
    text<47> bad_async_clear{"the flag async_clear can only be set to 0 or 1."};
    text<47> bad_async_set{"the flag async_set must be given either 0 or 1."};
    text<48> bad_async_load{"the flag async_load must be given either 0 or 1."};
    text<47> bad_sync_clear{"the flag sync_clear must be equal to 0 or to 1."};
    text<47> bad_sync_set{"the flag sync_set must be set to either 0 or 1."};
    text<48> bad_sync_load{"the flag sync_load must be set to either 0 or 1."};
    text<47> bad_read_file{"the flag read_file must be given either 0 or 1."};
    text<59> obsolete_option{"obsolete_option no longer has any effect; please keep it 0."};
    text<59> bad_width{"the width of a word must be from 1 bit to at most 256 bits."};

    text<61> async_without_register{"asynchronous controls have no effect without output_register."};
    text<60> sync_without_register{"synchronous controls have no effect without output_register."};
    // The load is ruled out beside a clear or a set of its own kind. A clear together with a set
    // does not break this rule, and the same goes for the synchronous controls below.
    text<55> async_load_not_alone{"async_load cannot be set with async_clear or async_set."};
    text<55> sync_load_not_alone{"sync_load cannot be paired with sync_clear or sync_set."};
    // This ends in a comma and a space because mixed_controls_cost completes the sentence, so the
    // two have to be joined in this order.
    text<75> mixed_controls{"output_register is combined with both asynchronous and synchronous inputs, "};
    text<70> mixed_controls_cost{"which takes extra logic and may well lower the top speed of the clock."};

    text<20> built_for_speed{"speed is the target."};
    text<95> controls_cost_speed{
        "the controls of the output register lie on the longest path, so for_speed gains less with them."};
    text<105> enable_costs_speed{"the clock enable must reach each stage of a variable-length register, so "
                                 "has_enable lowers the top speed."};
    text<19> built_for_area{"area is the target."};

    text<56> needless_address{"has_address has no effect on a register of fixed length."};
    text<64> bad_fixed_depth{"the depth of a register of fixed length must lie from 1 to 1088."};
    // The output register counts as one stage of the depth, so both limits lie one higher than
    // without it: 1 to 1088 becomes 2 to 1089.
    text<86> bad_registered_fixed_depth{
        "with output_register set, the depth of a fixed-length register must be from 2 to 1089."};

    text<55> missing_address{"a variable-length register cannot have has_address = 0."};
    text<40> empty_address{"the address width must be 1 bit or more."};
    /// By the address width that the depth needs, from 1 on.
    text<83> odd_small_address[4]{
        "a depth of up to 2 words calls for an address of 1 bit, but address_width is not 1.",
        "a depth of 3 or 4 words calls for an address of 2 bits, but address_width is not 2.",
        "a depth of 5 to 8 words calls for an address of 3 bits, but address_width is not 3.",
        "a depth of 9 to 16 words requires an address of 4 bits, but address_width is not 4."};
    // Element i is for an address of i + 5 bits, which covers the depths from 2^(i + 4) + 1 to
    // 2^(i + 5). A depth of 100 lies between 65 and 128, so it needs 7 bits and belongs to element
    // 2.
    text<51> bad_address[5]{"a depth of 17 to 32 requires an address width of 5.",
                            "a depth of 33 to 64 requires an address width of 6.",
                            "a depth of 65 to 128 demands an address width of 7.",
                            "for a depth of 129 to 256, address_width must be 8.",
                            "for a depth of 257 to 512, address_width must be 9."};
    // This stands apart from the array because its two-digit width makes it one character longer.
    // Ten bits reach 1024 stages, the greatest depth of a variable length without an output
    // register.
    text<52> bad_widest_address{"a depth of 513 to 1024 needs an address width of 10."};

    text<75> bad_depth_for_area{"a variable-length register built for area must have a depth from 1 to 1024."};
    text<75> bad_depth_for_speed{"built for speed, a variable-length register must have a depth of 1 to 1024."};
    // This is for depths above chain_depth and up to eight times as much. With a chain_depth of
    // 64, that is 65 to 512, and split_often takes over from 513.
    text<75> split_once{"the depth exceeds chain_depth, so one pipeline register divides the stages."};
    text<98> split_often{
        "the depth is more than eight times chain_depth, so several pipeline registers break up the stages."};
    // As with a fixed length, the output register moves the range up by one, from 1 to 1024 to 2
    // to 1025.
    text<115> bad_registered_depth_for_area{"with output_register set, a register of variable length that is built "
                                            "for area requires a depth of 2 to 1025 words."};
    text<115> bad_registered_depth_for_speed{"with output_register set, a register of variable length that is "
                                             "built for speed demands a depth of 2 to 1025 words."};
    // The limits are those of split_once and split_often, but here the dividing registers come
    // ahead of the output register.
    text<74> registered_split_once{"the depth exceeds chain_depth, so a pipeline register precedes the output."};
    text<123> registered_split_often{"the depth is more than eight times chain_depth, so several pipeline "
                                     "registers split the chain ahead of the output register."};

    text<24> finished{"all checks are complete."};
};

} // namespace corvel::shift_ram
