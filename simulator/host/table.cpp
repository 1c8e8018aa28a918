/*
 * Reads a header that binds columns to ports, then turns each further line into one clock cycle
 * and prints the chosen ports. Lines pass from the stream's buffer into one string, are split into
 * views of it, and are parsed by the column's format into elements that drive the design. The same
 * string is then reused for the output, so the words of a row must be finished with before
 * anything is printed. Errors leave as exceptions, after the finished rows have been flushed.
 */
#include "simulator/host/table.hpp"

#include "simulator/command_line.hpp"
#include "simulator/host/formats.hpp"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace corvel::host {
namespace {

/// A line is typed or generated, and one without an end is neither.
constexpr std::size_t longest_line = 1'048'576;
// U+FEFF encoded in UTF-8.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Holds references to the design, the streams and the source's name, so all of them must outlive
// it.
class player {
public:
    player(design& simulation, std::istream& table, const std::string& source, std::ostream& out)
        : design_(simulation), table_(table), source_(source), out_(out) {}

    // The header must be read first, as it sets the clock and the columns that each row relies on.
    // A row during which the run ends is not printed.
    void play() {
        if (!next_line()) refuse("expected a header line: input ports, '|', and the ports to show");
        read_header();
        while (next_line() && run_row()) print_row();
        flush();
    }

private:
    struct column {
        const design::port* port;
        const host::format* format;
        std::string heading;
    };

    [[noreturn]] void refuse(const std::string& problem) {
        out_.flush();
        throw std::runtime_error(source_ + ":" + std::to_string(std::max(line_number_, 1L)) + ": " + problem);
    }

    void flush() {
        if (!out_.flush()) throw std::runtime_error("the output cannot be written");
    }

    /// Splits the next line that is neither blank nor a comment.
    bool next_line() {
        // The words are cleared before the next line is read, because they point into the string
        // that it overwrites.
        for (words_.clear(); words_.empty();) {
            // Whoever feeds us a row at a time must see its result before we wait for the next.
            if (!out_ || table_.rdbuf()->in_avail() <= 0) flush();
            if (!read_line()) return false;
            // Everything from '#' on is dropped, even after values. Without one, find gives npos
            // and the whole line is kept.
            split(std::string_view{line_}.substr(0, line_.find('#')));
        }
        return true;
    }

    /// Reads a line without its end, and skips the byte-order mark that some editors put before the first.
    bool read_line() {
        constexpr auto end = std::streambuf::traits_type::eof();
        std::streambuf& in = *table_.rdbuf();
        line_.clear();
        int next = in.sbumpc();
        if (next == end) return false;
        // A last line without a newline still counts, while the end of input right at the start is
        // no line.
        for (++line_number_; next != end && next != '\n'; next = in.sbumpc()) {
            // Tested before appending, so a line of exactly the limit passes. Reading byte by byte
            // stops an endless line here instead of filling memory.
            if (line_.size() == longest_line) refuse("the line is longer than 1,048,576 characters");
            line_ += char(next);
        }
        if (line_number_ == 1 && line_.starts_with(byte_order_mark)) line_.erase(0, byte_order_mark.size());
        return true;
    }

    // A bar is a word by itself even without blanks around it: "a|b" gives three words. Carriage
    // returns count as blanks, so lines that end in CR LF work too.
    void split(std::string_view text) {
        const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        for (auto start = text.begin(); (start = std::find_if_not(start, text.end(), is_blank)) != text.end();) {
            const auto end = *start == '|'
                                 ? start + 1
                                 : std::find_if(start, text.end(), [&](char c) { return is_blank(c) || c == '|'; });
            // exchange hands over the old start and moves `start` to the end of the word, where
            // the search goes on.
            words_.emplace_back(std::exchange(start, end), end);
        }
    }

    // Returns the design's own port, not a copy: columns keep its address and read its current
    // value through it.
    const design::port& find_port(std::string_view name) {
        std::string known;
        for (const design::port& port : design_.ports()) {
            if (port.name == name) return port;
            known += ' ' + port.name;
        }
        refuse("there is no port " + in_quotes(name) + "; the ports are:" + known);
    }

    column read_column(std::string_view word) {
        // Without a colon this is the length of the word, so the suffix is empty and selects the
        // format of one character for each element.
        const std::size_t colon = std::min(word.find(':'), word.size());
        // The heading is copied, since `word` points into the line, which the next row replaces.
        const column result{&find_port(word.substr(0, colon)), find_format(word.substr(colon)), std::string(word)};
        const std::size_t width = result.port->value.size();
        if (!result.format)
            refuse("expected :hex, :dec, :float or nothing after the port's name in " + in_quotes(result.heading));
        if (width < result.format->narrowest || width > result.format->widest)
            refuse(in_quotes(result.heading) + " does not suit a port of width " + std::to_string(width));
        return result;
    }

    void read_header() {
        clock_ = &find_port("clock");
        const auto bar = std::ranges::find(words_, "|");
        // Past this test there is one bar with a word on either side, so both spans below are
        // valid and shown_ is not left empty.
        if (std::ranges::count(words_, "|") != 1 || bar == words_.begin() || bar + 1 == words_.end())
            refuse("expected input ports, one '|', and the ports to show");

        for (std::string_view word : std::span{words_.begin(), bar}) {
            const column input = read_column(word);
            if (input.port == clock_) refuse("the host drives 'clock' itself; expected another input");
            if (!input.port->is_input)
                refuse("'" + input.port->name + "' is an output; expected an input before '|'");
            // Two columns for one input would drive it twice in a row, and the later value would
            // silently win.
            if (std::ranges::count(inputs_, input.port, &column::port))
                refuse("the input '" + input.port->name + "' is named twice");
            inputs_.push_back(input);
        }
        for (std::string_view word : std::span{bar + 1, words_.end()}) shown_.push_back(read_column(word));
        // Comes last, because it overwrites the line that the words point into.
        print([](const column& each, std::string& line) { line += each.heading; });
    }

    bool run_row() {
        if (words_.size() != inputs_.size())
            refuse("expected " + std::to_string(inputs_.size()) + " values, found " +
                   std::to_string(words_.size()));
        for (std::size_t n = 0; n < words_.size(); ++n) {
            const auto& [port, format, heading] = inputs_[n];
            // The width tells the parser how many elements to fill, so it is set anew for each
            // port.
            value_.resize(port->value.size());
            if (!format->parse(words_[n], value_))
                refuse("expected " + format->expectation(value_.size()) + " for " + heading + ", found " +
                       in_quotes(words_[n]));
            design_.drive(*port, value_);
        }
        // The inputs are already driven when the clock falls, and have half a period to settle
        // before it rises. If the run ends in the first half, the second is skipped.
        return half_cycle('0') && half_cycle('1');
    }

    // The clock is driven as a vector of one element, and the design then runs for 5,000 ps.
    bool half_cycle(logic level) {
        design_.drive(*clock_, {&level, 1});
        return design_.run_for(clock_period / 2);
    }

    void print_row() {
        print([](const column& each, std::string& line) { each.format->print(each.port->value, line); });
    }

    void print(auto append) {
        line_.clear();
        for (const column& each : shown_) {
            append(each, line_);
            line_ += ' ';
        }
        // Replaces the space after the last column. The line is never empty here, as the header
        // must name a port to show.
        line_.back() = '\n';
        out_ << line_;
    }

    design& design_;
    std::istream& table_;
    const std::string& source_;
    std::ostream& out_;

    const design::port* clock_ = nullptr;
    std::vector<column> inputs_, shown_;
    // Counts blank lines and comments too, so that messages match what an editor shows.
    long line_number_ = 0;
    std::string line_;
    std::vector<std::string_view> words_;
    // Scratch space for one parsed value, kept between rows to reuse its memory.
    std::vector<logic> value_;
};

} // namespace

void play(design& simulation, std::istream& table, const std::string& source, std::ostream& out) {
    player{simulation, table, source, out}.play();
}

} // namespace corvel::host
