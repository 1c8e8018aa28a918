/*
 * Builds the words a shift register starts with. `read_memory_file` fills a column-by-column array
 * with the default word and then, if asked, overwrites it row by row from a text file.
 * `initial_contents` takes that array, turns it into one vector per stage and may replace the last
 * one. Problems in the text are reported as warnings, and the bits concerned become 0 or keep
 * their default.
 */
#include "fifo_model/initial_contents.hpp"

#include "corvel/native.hpp"
#include "corvel/subprogram.hpp"

namespace corvel::shift_ram {
namespace {

/// A short text fills the high bits.
vector_ref text_to_word(context& cx, string_ref digits, integer width) {
    // A text that is too long loses its right-hand end, so the leading characters are the ones
    // kept.
    if (width < digits.length()) digits = digits.slice(to(1, width));
    const auto result = cx.variable<logic>(downto(width - 1, 0), '0');
    for (integer n = 0; n < result.length(); ++n) {
        // Positions past the end of the text read as '\0', which warns and leaves a 0: "10" at
        // width 4 gives 1000 and two warnings.
        const char digit = n < digits.length() ? digits.data[n] : '\0';
        if (digit == '1') result.data[n] = '1';
        else if (digit != '0') cx.report(severity::warning, cx.constants<memory_file_constants>().bad_default);
    }
    return result;
}

// Gives every row below `depth` the same word. `width` and `depth` must stay within the 32 columns
// and 1024 rows of `bit_columns`.
bit_columns default_memory(context& cx, integer width, integer depth, string_ref default_word) {
    bit_columns memory{};
    const vector_ref bits = text_to_word(cx, default_word, width);
    for (integer column = 0; column < width; ++column)
        for (integer row = 0; row < depth; ++row) memory[column][row] = bits.data[column];
    return memory;
}

/// Characters that hold a bit's place without giving its value.
bool is_placeholder(char c) { return c == ' ' || c == '\r' || c == '\t' || c == '\n' || c == 'X' || c == 'Z'; }

/// What READ gave last, which goes in to the next READ, from line to line.
struct last_read {
    // Neither a digit nor a placeholder, so `read_word` would refuse it if it were still here
    // after a READ.
    char digit = '\0';
    bool good = true;
};

void read_word(context& cx, access_variable& line, last_read& last, integer width, integer row,
               bit_columns& memory) {
    const auto& texts = cx.constants<memory_file_constants>();
    for (integer column = 0; column < width; ++column) {
        textio::read(cx, line, last.digit, last.good);
        const char digit = last.digit;
        const bool placeholder = is_placeholder(digit);
        // Abandons this line only: columns already read stay, the rest keep the default, and the
        // caller goes on with the next row.
        if (!last.good || !(placeholder || digit == '0' || digit == '1'))
            return cx.report(severity::warning, texts.bad_line, row + 1, texts.bad_line_cut, '\r',
                             texts.bad_line_effect);
        if (placeholder)
            cx.report(severity::warning, texts.odd_digit, row + 1, texts.odd_digit_position, column,
                      texts.odd_digit_effect);
        // A placeholder has been reported by now and is stored as 0.
        memory[column][row] = logic::of_bit(digit == '1');
    }
}

word_array transpose(const bit_columns& memory, integer depth, integer width) {
    word_array words{};
    for (integer row = 0; row < depth; ++row) {
        // The width must suit the fixed word type, because the loop below fills the word by index.
        check_size(word::bounds, downto(width - 1, 0));
        // Reverses the order: at width 32, column 0 goes to index 31 and column 31 to index 0.
        for (integer column = 0; column < width; ++column) words[row][width - 1 - column] = memory[column][row];
    }
    return words;
}

// A depth of 16 gives 4 whatever the address width; a depth of 17 gives the address width itself.
integer get_ai_width(integer address_width, integer depth) { return depth <= 16 ? 4 : address_width; }

} // namespace

bit_columns read_memory_file(context& cx, integer read_file, integer, integer width, integer depth, integer,
                             string_ref name_tail, string_ref name_head, string_ref default_word) {
    file_object file;
    access_variable line;
    vakt_vhdl_init_file_variable(&file);
    vakt_vhdl_init_access_variable(&line);
    // Declared outside the loop because its values must carry over from one line to the next.
    last_read last;
    // Filled before the file is touched, so rows the file does not reach hold the default word.
    // With a depth of 4 and two lines, these are rows 2 and 3.
    bit_columns memory = default_memory(cx, width, depth, default_word);
    const string_ref name = cx.join(name_head, name_tail);
    if (!read_file) return memory;

    const auto& texts = cx.constants<memory_file_constants>();
    cx.report(severity::note, texts.loading);
    if (vakt_vhdl_file_open(&file, name.data, &name.bounds, read_mode) != 0)
        cx.report(severity::failure, texts.cannot_open);
    // Stops at `depth` rows or at the end of the file, whichever comes first; further lines are
    // not read.
    for (integer row = 0; row < depth && !vakt_vhdl_file_endfile(&file); ++row) {
        textio::readline(cx, file, line);
        read_word(cx, line, last, width, row, memory);
    }
    vakt_vhdl_file_close(&file);
    cx.report(severity::note, texts.loaded);
    return memory;
}

word_array initial_contents(const bit_columns& memory, integer width, integer first_keep_flag, integer depth,
                            integer second_keep_flag, vector_ref last_word) {
    word_array words = transpose(memory, depth, width);
    // The place is fixed by the array size, element 1023, and does not depend on `depth`.
    if (!first_keep_flag && !second_keep_flag) words[stage_count - 1].view().assign(last_word);
    return words;
}

CORVEL_SUBPROGRAM(gastrel_v12_0_a_e901143_dd099590_sub_26, text_to_word)
CORVEL_SUBPROGRAM(gastrel_v12_0_a_e901143_dd099590_sub_27, default_memory)
CORVEL_SUBPROGRAM(gastrel_v12_0_a_e901143_dd099590_sub_28, read_memory_file)
CORVEL_SUBPROGRAM(gastrel_v12_0_a_e901143_dd099590_sub_29, transpose)
CORVEL_SUBPROGRAM(gastrel_v12_0_a_e901143_dd099590_sub_30, initial_contents)
CORVEL_SUBPROGRAM(gastrel_v12_0_a_e901143_dd099590_sub_31, get_ai_width)

} // namespace corvel::shift_ram
