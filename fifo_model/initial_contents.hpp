// What the shift register holds at time zero: a default word, overlaid with a memory-initialisation file.
// The file has one word to a line, as '0' and '1' characters with the most significant first.
#pragma once

#include "corvel/context.hpp"

namespace corvel::shift_ram {

inline constexpr int word_width = 32, stage_count = 1024;

using word = logic_vector<word_width>;
using word_array = fixed_array<word, to(0, stage_count - 1)>;
/// The same bits as the reader gathers them: column 0 holds every word's most significant bit.
using bit_columns = fixed_array<fixed_array<logic, to(0, stage_count - 1)>, to(0, word_width - 1)>;

struct memory_file_constants {
    static constexpr image_offset offset = pool::memory_file;

    text<102> bad_default{
        "The shift register's default word has a position that holds neither '0' nor '1'; that bit is set to 0."};
    text<53> loading{"The memory-initialisation file is about to be loaded."};
    text<75> cannot_open{"The memory-initialisation file cannot be opened; no word is loaded from it."};
    text<106> bad_line{"The memory-initialisation file has too few characters for a word, or one that is not a "
                       "digit, on its line "};
    text<22> bad_line_cut{", where reading stops."};
    text<43> bad_line_effect{"The rest of that word stays at its default."};
    text<91> odd_digit{
        "The memory-initialisation file has a blank, 'X' or 'Z' in place of a binary digit, on line "};
    text<10> odd_digit_position{" at index "};
    text<38> odd_digit_effect{" (counted from 0); it is taken as a 0."};
    text<52> loaded{"Loading of the memory-initialisation file has ended."};
};

bit_columns read_memory_file(context&, integer read_file, integer, integer width, integer depth, integer,
                             string_ref name_tail, string_ref name_head, string_ref default_word);

/// With both flags 0, `last_word` takes the place of the last of the words.
word_array initial_contents(const bit_columns&, integer width, integer first_keep_flag, integer depth,
                            integer second_keep_flag, vector_ref last_word);

} // namespace corvel::shift_ram
