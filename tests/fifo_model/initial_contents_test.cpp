#include "elaboration/elaboration.hpp"
#include "tests/support/session.hpp"

#include <cstdarg>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace corvel {

/// The reader's calls that set up its file, join texts and read characters, as `file`, `line`, the kinds of
/// the operands joined (`aa`, `ac`), and `read` with what its frame holds when the kernel gets it.
static std::vector<std::string> reader_calls;

template <class Operation> Operation* in_kernel(Operation*, const char* name) {
    return reinterpret_cast<Operation*>(dlsym(RTLD_NEXT, name));
}

void vakt_vhdl_init_file_variable(file_object* file) {
    static const auto pass = in_kernel(vakt_vhdl_init_file_variable, "vakt_vhdl_init_file_variable");
    reader_calls.push_back("file");
    pass(file);
}

void vakt_vhdl_init_access_variable(access_variable* line) {
    static const auto pass = in_kernel(vakt_vhdl_init_access_variable, "vakt_vhdl_init_access_variable");
    reader_calls.push_back("line");
    pass(line);
}

void* vakt_vhdl_concat(array_bounds* result, integer left, integer direction, integer element_size, ...) {
    static const auto pass = in_kernel(vakt_vhdl_concat, "vakt_vhdl_concat");
    va_list operands;
    va_start(operands, element_size);
    std::string kinds;
    void* joined = nullptr;
    // Each operand goes on as it came. The models join two at a time.
    const auto operand = [&](auto then) {
        const int kind = va_arg(operands, int);
        if (kind == concat_end) return then();
        kinds += char(kind);
        if (kind == concat_value) return then(kind, va_arg(operands, integer));
        const void* data = va_arg(operands, const void*);
        if (kind == concat_pointer) return then(kind, data);
        then(kind, data, va_arg(operands, const array_bounds*));
    };
    operand([&](auto... first) {
        operand([&](auto... second) {
            joined = pass(result, left, direction, element_size, first..., second..., concat_end);
        });
    });
    va_end(operands);
    reader_calls.push_back(kinds);
    return joined;
}

void vakt_std_textio_read7(design_image* image, package_block* block, subprogram_frame* frame) {
    static const auto pass = in_kernel(vakt_std_textio_read7, "vakt_std_textio_read7");
    const auto* bytes = reinterpret_cast<const byte*>(frame);
    reader_calls.push_back("read " + std::to_string(bytes[120]) + ' ' + std::to_string(bytes[121]));
    pass(image, block, frame);
}

} // namespace corvel

namespace corvel::test::initial_contents {

std::string sub(int number) { return "gastrel_v12_0_a_e901143_dd099590_sub_" + std::to_string(number); }

using memory = std::array<logic, 32 * 1024>;
using lines = std::vector<std::string>;

const std::string zeros(32, '0'), ones(32, '1'), unset(32, 'U');
const std::pair loading{severity::note, 53}, loaded{severity::note, 52};

struct memory_file {
    const std::string folder = testing::TempDir(), name = "words_" + std::to_string(getpid()) + ".txt";

    explicit memory_file(const lines& contents) {
        std::ofstream file{folder + name};
        for (const auto& line : contents) file << line << '\n';
    }
    ~memory_file() { std::filesystem::remove(folder + name); }
};

/// The first words of a memory that is stored by columns.
lines rows(const memory& columns, int count) {
    lines words(count);
    for (int row = 0; row < count; ++row)
        for (int column = 0; column < 32; ++column) words[row] += columns[1024 * column + row].symbol();
    return words;
}

/// Every word of a memory that is stored by words.
lines in_order(const memory& stages) {
    lines words;
    for (int n = 0; n < 1024; ++n) words.push_back(to_symbols({&stages[32 * n], 32}));
    return words;
}

/// With a default word of ones.
memory read(session& model, const std::string& head, const std::string& tail, integer depth,
            integer read_file = 1) {
    frame arguments;
    arguments.integers(76, {read_file, -1, 32, depth, -1}).string(96, tail).string(116, head).string(136, ones);
    const auto columns = model.call_record<memory>(sub(28), arguments);
    EXPECT_EQ(arguments.get<two_levels>(44), (two_levels{to(0, 31), to(0, 1023)}));
    return columns;
}

TEST(initial_contents, the_default_text_fills_a_word_from_the_top) {
    session model{"Rostemar"};
    for (auto [text, width, word, warnings] :
         {std::tuple{"1010", 4, "1010", 0}, {"1011", 6, "101100", 2}, {"1x1?", 3, "101", 1}, {"1", 0, "", 0}}) {
        EXPECT_EQ(model.call_vector(sub(26), frame{}.string(60, text).put(80, width)),
                  (text_result{word, downto(width - 1, 0)}));
        EXPECT_EQ(model.take_reports(), report_list(warnings, {severity::warning, 102})) << text;
    }
    EXPECT_THROW(model.call_vector(sub(26), frame{}.string(60, "101").put(64, to(2, 4)).put(80, 2)), failed_check);

    const auto default_memory = [&](integer width, integer depth) {
        return model.call_record<memory>(sub(27), frame{}.integers(76, {width, depth}).string(84, "01" + ones));
    };
    const std::string word = "011" + unset.substr(3);
    EXPECT_EQ(rows(default_memory(3, 2), 3), (lines{word, word, unset}));
    EXPECT_THROW(default_memory(33, 1), failed_check);
    EXPECT_THROW(default_memory(32, 1025), failed_check);
}

TEST(initial_contents, reading_stops_at_the_depth_or_at_the_end_of_the_file) {
    session model{"Rostemar"};
    const std::string second = "0101" + zeros.substr(4);
    const memory_file file{{zeros + " never read", second}};
    EXPECT_EQ(rows(read(model, file.folder, file.name, 1024), 3), (lines{zeros, second, ones}));
    EXPECT_EQ(rows(read(model, file.folder, file.name, 1), 2), (lines{zeros, unset}));
    EXPECT_EQ(model.take_reports(), (report_list{loading, loaded, loading, loaded}));

    EXPECT_EQ(rows(read(model, file.folder, file.name, 1024, 0), 1024), lines(1024, ones));
    EXPECT_EQ(model.take_reports(), report_list{});
    EXPECT_EQ(rows(read(model, file.folder, file.name + ".missing", 1024), 1024), lines(1024, ones));
    EXPECT_EQ(model.take_reports(), (report_list{loading, {severity::failure, 75}, loaded}));
}

TEST(initial_contents, a_placeholder_reads_as_zero_and_anything_else_ends_the_line) {
    session model{"Rostemar"};
    const memory_file file{
        {"111Z" + ones.substr(4), "00000x" + zeros.substr(6), zeros.substr(12), "", ones.substr(4) + "X \t\r"}};
    EXPECT_EQ(rows(read(model, file.folder, file.name, 1024), 5),
              (lines{"1110" + ones.substr(4), "00000" + ones.substr(5), zeros.substr(12) + ones.substr(20), ones,
                     ones.substr(4) + "0000"}));
    const std::pair cut{severity::warning, 173}, early{severity::warning, 141}, late{severity::warning, 142};
    EXPECT_EQ(model.take_reports(), (report_list{loading, early, cut, cut, cut, late, late, late, late, loaded}));

    read(model, file.folder, file.name, 2);
    const lines messages = model.take_messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ((std::string{messages[1][91], messages[1][102]}), "13"); // the line and the position
    EXPECT_EQ((std::string{messages[2][106], messages[2][129]}), "2\r");
}

TEST(initial_contents, the_reader_calls_the_kernel_as_its_body_does) {
    session model{"Rostemar"};
    const memory_file file{{"1Z", ""}};
    const auto reads = [](const std::string& value, bool good, int count = 1) {
        return lines(count, "read " + value + ' ' + std::to_string(good));
    };
    const auto calls = [](std::initializer_list<lines> parts) {
        lines all;
        for (const lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    reader_calls.clear();
    read(model, file.folder, file.name, 1024, 0);
    EXPECT_EQ(reader_calls, (lines{"file", "line", "aa"})); // the name is joined all the same

    // The character and the flag that a READ leaves go in to the next, from one line to the next; the
    // carriage return of a message joins as a character.
    reader_calls.clear();
    read(model, file.folder, file.name, 1024);
    const lines placeholder{"aa", "aa", "aa", "aa"}, cut{"aa", "aa", "ac", "aa"};
    EXPECT_EQ(reader_calls, calls({{"file", "line", "aa"},
                                   reads("0", 1),
                                   reads("49", 1),
                                   placeholder,
                                   reads("90", 1),
                                   cut,
                                   reads("90", 0),
                                   cut}));
}

TEST(initial_contents, columns_become_words_and_the_last_may_be_replaced) {
    session model{"Rostemar"};
    memory columns;
    for (std::size_t n = 0; n < columns.size(); ++n) columns[n] = logic::of_bit(n % 7 < 3);
    const lines words = rows(columns, 1024);
    const auto call = [&](int number, frame& arguments) {
        const auto result = model.call_record<memory>(sub(number), arguments.reference(76, columns));
        EXPECT_EQ(arguments.get<two_levels>(44), (two_levels{to(0, 1023), downto(31, 0)}));
        return in_order(result);
    };

    lines expected = words;
    expected.back() = unset;
    EXPECT_EQ(call(29, frame{}.integers(112, {1023, 32})), expected);
    for (auto [first_flag, second_flag] : {std::pair{0, 0}, {1, 0}, {0, 1}}) {
        expected.back() = first_flag || second_flag ? words.back() : ones;
        EXPECT_EQ(call(30, frame{}.integers(112, {32, first_flag, 1024, second_flag}).vector(128, ones)), expected);
    }
    EXPECT_THROW(call(29, frame{}.integers(112, {1, 31})), failed_check);
    EXPECT_THROW(call(30, frame{}.integers(112, {32, 0, 1024, 0}).vector(128, "1")), failed_check);

    EXPECT_EQ(model.call(sub(31), {10, 17}), 10);
    EXPECT_EQ(model.call(sub(31), {10, 16}), 4);
}

TEST(initial_contents, elaboration_keeps_every_word_of_a_file) {
    lines words;
    for (std::uint64_t n = 1; n <= 1024; ++n) words.push_back(binary(n * 2654435761, 32));
    const memory_file file{words};
    const snapshot elaborated = this_design.elaborate({file.folder + file.name});
    EXPECT_EQ(in_order(load<memory>(&elaborated.image[2460])), words);

    EXPECT_THROW(this_design.elaborate({file.folder + file.name + ".missing"}), std::runtime_error);
}

} // namespace corvel::test::initial_contents
