// The lines of a text file, as READLINE hands them to a model, and where the file ends.
#include "tests/support/session.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace corvel::test::textio {
namespace {

/// What a model finds in its line after each READLINE, until the file ends.
std::vector<std::string> lines_of(session& model, const std::string& path) {
    std::vector<std::string> lines;
    const bool returned = model.kernel().call([&] {
        file_object file;
        access_variable line;
        vakt_vhdl_init_file_variable(&file);
        vakt_vhdl_init_access_variable(&line);
        const array_bounds name_bounds = to(1, integer(path.size()));
        ASSERT_EQ(vakt_vhdl_file_open(&file, path.data(), &name_bounds, read_mode), 0) << path;
        while (!vakt_vhdl_file_endfile(&file)) {
            frame arguments;
            arguments.put(116, address<file_object>{&file}).put(120, address<access_variable>{&line});
            vakt_std_textio_readline(&model.kernel().image(), nullptr,
                                     reinterpret_cast<subprogram_frame*>(&arguments));
            const array_bounds& bounds = *vakt_vhdl_access_variable_constraints(&line);
            EXPECT_EQ(bounds.left, 1);
            lines.emplace_back(vakt_vhdl_access_variable_all(&line), std::size_t(bounds.length));
        }
        vakt_vhdl_access_variable_deallocate(&line);
        vakt_vhdl_file_close(&file);
    });
    EXPECT_TRUE(returned) << path;
    return lines;
}

void expect_lines(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t n = 0; n < lines.size(); ++n)
        EXPECT_TRUE(lines[n] == expected[n]) << "line " << n + 1 << " has " << lines[n].size() << " characters";
}

const std::size_t longest = 1 << 20;

TEST(textio, readline_gives_each_line_without_its_end_and_cuts_one_too_long_to_keep) {
    session model{"Talvane"};
    const std::string path = testing::TempDir() + "lines_" + std::to_string(getpid()) + ".txt";
    const std::string longest_line(longest, 'x');
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"ab\ncd", {"ab", "cd"}},
        {"\n\r\n1 0\n", {"", "\r", "1 0"}},
        {longest_line + "\nlast", {longest_line, "last"}},
        // What follows the part that is kept is not read.
        {longest_line + "y\nlast\n", {longest_line}},
    };
    for (const auto& [contents, expected] : cases) {
        std::ofstream{path, std::ios::binary} << contents;
        expect_lines(lines_of(model, path), expected);
    }
    std::filesystem::remove(path);
}

TEST(textio, a_line_that_never_ends_is_cut_at_once) {
    session model{"Talvane"};
    expect_lines(lines_of(model, "/dev/zero"), {std::string(longest, '\0')});
}

} // namespace
} // namespace corvel::test::textio
