// The `corvel` command, run as a user runs it: its table, its messages and its exit status.
#include "simulator/snapshot/snapshot.hpp"
#include "tests/support/forged_library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace corvel::test {
namespace {

struct run_result {
    std::string out, err;
    int status;
};

/// Runs the host on `table`, given on standard input.
run_result run_host(const std::string& arguments, const std::string& table) {
    // Other runs of this test may share the folder.
    const std::string stem = testing::TempDir() + "host_" + std::to_string(getpid());
    const std::string input = stem + "_input.txt", error = stem + "_error.txt";
    std::ofstream{input} << table;
    const std::string command =
        std::string(EMULATOR) + " " BUILD_FOLDER "/bin/corvel " + arguments + " <" + input + " 2>" + error;
    run_result result{"", "", -1};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream text{error};
    result.err.assign(std::istreambuf_iterator<char>{text}, {});
    std::remove(input.c_str()), std::remove(error.c_str());
    return result;
}

namespace fs = std::filesystem;

/// A copy of the build's snapshot of `design`, in which `edit` changes the file whose name ends in `file`.
/// Gives the folder that holds the copy's corvel.dir.
std::string copy_with(const std::string& design, const std::string& file, void (*edit)(const fs::path&)) {
    static int copies;
    const fs::path folder =
        fs::path{testing::TempDir()} / ("host_" + std::to_string(getpid())) / std::to_string(++copies);
    for (const fs::path& snapshot : fs::directory_iterator{BUILD_FOLDER "/corvel.dir"}) {
        if (!snapshot.filename().string().starts_with(design + '_')) continue;
        const fs::path copy = folder / "corvel.dir" / snapshot.filename();
        fs::create_directories(copy);
        fs::copy(snapshot, copy);
        for (const fs::path& each : fs::directory_iterator{copy})
            if (each.string().ends_with(file)) edit(each);
    }
    return folder.string();
}

void remove_copies() { fs::remove_all(testing::TempDir() + "host_" + std::to_string(getpid())); }

constexpr char header[] = "clock_enable address:dec data_in:hex | data_out:hex\n";

TEST(host, plays_a_table_row_by_row) {
    // Some editors begin a file with a byte-order mark.
    for (const std::string start : {"", "\xEF\xBB\xBF"}) {
        const auto [out, err, status] =
            run_host("Rostemar", start + header + "# a comment\n\n1 0 DEADBEEF\n1 1 00000001\n");
        EXPECT_EQ(out, "data_out:hex\nDEADBEEF\nDEADBEEF\n");
        EXPECT_EQ(err, "");
        EXPECT_EQ(status, 0);
    }
}

TEST(host, formats_read_and_print_what_they_name) {
    const auto [out, err, status] =
        run_host("Rostemar", "data_in:float | data_in data_out:float data_out:dec data_out:hex\n1.5\n-inf\n0.1\n");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, "data_in data_out:float data_out:dec data_out:hex\n"
                   "00111111110000000000000000000000 1.5 1069547520 3FC00000\n"
                   "11111111100000000000000000000000 -inf 4286578688 FF800000\n"
                   "00111101110011001100110011001101 0.1 1036831949 3DCCCCCD\n");

    // A metavalue spoils the digit that holds it, and any number.
    const auto unknown = run_host("Rostemar", "data_in | data_out:hex data_out:dec data_out:float\n"
                                              "0001U000000000000000000000000000\n");
    EXPECT_EQ(unknown.out, "data_out:hex data_out:dec data_out:float\n1X000000 X X\n");
}

TEST(host, bad_input_names_the_line_and_what_was_expected_after_the_rows_before_it) {
    const auto halve = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    const auto grow_sparsely = [](const fs::path& file) { fs::resize_file(file, std::uintmax_t{1} << 36); };
    const auto promise_more = [](const fs::path& file) {
        std::fstream{file, std::ios::in | std::ios::out | std::ios::binary}.seekp(13).put(1); // 2^40 more
    };
    struct {
        std::string arguments, table, printed, message;
    } const cases[] = {
        {"Rostemar", "", "", "standard input:1: expected a header line"},
        {"Rostemar", "clock_enable bogus | data_out\n", "", "there is no port 'bogus'; the ports are: address"},
        {"Rostemar", "clock | data_out\n", "", "drives 'clock' itself"},
        {"Rostemar", "data_out | data_in\n", "", "'data_out' is an output"},
        {"Rostemar", "data_in data_in | data_out\n", "", "named twice"},
        {"Rostemar", "address:float | data_out\n", "", "does not suit a port of width 10"},
        {"Rostemar", "address:oct | data_out\n", "", "expected :hex, :dec, :float or nothing"},
        {"Rostemar", "data_in data_out\n", "", "one '|'"},
        {"Rostemar", std::string(header) + "1 0 DEADBEEF\n1 0 XYZ\n", "data_out:hex\nDEADBEEF\n",
         "standard input:3: expected a hexadecimal number of at most 32 bits for data_in:hex, found 'XYZ'"},
        {"Rostemar", std::string(header) + "1 0\n", "data_out:hex\n", "expected 3 values, found 2"},
        // What a message quotes is shown whole up to a few dozen characters, with its control bytes escaped.
        {"Rostemar", std::string(header) + "1 0 DEAD" + '\0' + "BEEF\n", "data_out:hex\n",
         "standard input:2: expected a hexadecimal number of at most 32 bits for data_in:hex, found "
         "'DEAD\\x00BEEF'\n"},
        {"Rostemar", std::string("clock_enable bo") + '\0' + "gus | data_out\n", "",
         "there is no port 'bo\\x00gus'; the ports are: address data_in clock clock_enable data_out\n"},
        {"Rostemar", std::string(header) + "1 0 " + std::string(400, 'F') + "\n", "data_out:hex\n",
         "found '" + std::string(40, 'F') + "...'\n"},
        // A line may be long, but it must end.
        {"Rostemar", std::string(header) + "1 0 " + std::string(1 << 20, 'F') + "\n", "data_out:hex\n",
         "standard input:2: the line is longer than 1,048,576 characters"},
        {"Rostemar", "#" + std::string(1 << 20, ' ') + "\n" + header, "",
         "standard input:1: the line is longer than 1,048,576 characters"},
        {"Rostemar /dev/zero", "", "", "/dev/zero:1: the line is longer than 1,048,576 characters"},
        {"Nowhere", header, "", "there is no design 'Nowhere'; the designs are: Rostemar Talvane"},
        {"Rostemar /no/such/table", "", "", "/no/such/table: cannot be read: No such file or directory"},
        {"Rostemar " + testing::TempDir(), "", "", "cannot be read: Is a directory"},
        // A library that does not match its snapshot is refused before the system's loader can map it.
        {"--dir " + copy_with("Rostemar", ".dll", halve) + " Rostemar", header, "",
         "/corvel.reloc: was made for another build of "},
        // A snapshot file whose size is not the one in its header is refused before it is read.
        {"--dir " + copy_with("Rostemar", "corvel.mem", promise_more) + " Rostemar", header, "",
         "/corvel.mem: is truncated\n"},
        {"--dir " + copy_with("Rostemar", "corvel.mem", grow_sparsely) + " Rostemar", header, "",
         "/corvel.mem: is damaged\n"},
    };
    for (const auto& [arguments, table, printed, message] : cases) {
        const auto [out, err, status] = run_host(arguments, table);
        EXPECT_EQ(status, 2) << arguments << " | " << table.substr(0, 100);
        EXPECT_EQ(out, printed) << table.substr(0, 100);
        EXPECT_NE(err.find(message), std::string::npos) << err.substr(0, 300);
        EXPECT_EQ(std::ranges::count(err, '\n'), 1) << err.substr(0, 300);
    }
    remove_copies();

    const auto usage = run_host("", "");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("DESIGN is required"), std::string::npos) << usage.err;
}

#if defined(__i386__)
/// A design whose snapshot holds only `library`, and the relocation file that vouches for it.
std::string design_with_library(const std::string& library) {
    static int designs;
    const fs::path folder = fs::path{testing::TempDir()} / ("host_" + std::to_string(getpid())) /
                            ("windows_" + std::to_string(++designs)) / "corvel.dir" / "Forged_0";
    fs::create_directories(folder);
    const auto bytes_of = [](const std::string& text) {
        return std::span{reinterpret_cast<const byte*>(text.data()), text.size()};
    };
    std::ofstream{folder / "corvelk_0.dll", std::ios::binary} << library;
    const std::string relocation = R"({"library":[)" + std::to_string(checksum(bytes_of(library))) + ",{}]}";
    write_snapshot_file(folder / "corvel.reloc", snapshot_file::relocation, bytes_of(relocation), {});
    return folder.parent_path().parent_path().string();
}

TEST(host, refuses_a_windows_library_that_it_cannot_run) {
    const std::string library = forged_windows_library("KERNEL32.dll", "CreateFileA");
    std::string other_machine = library, truncated = library.substr(0, 0x280);
    other_machine[0x44] = '\x64', other_machine[0x45] = '\x86';
    const std::pair<std::string, std::string> cases[] = {
        {"MZ" + std::string(62, '\0'), "is not a Windows library"},
        {other_machine, "is a Windows image for another machine"},
        {truncated, "is truncated"},
        {library, "imports CreateFileA from KERNEL32.dll, which nothing here provides"},
        {forged_windows_library("FORGED.dll", "Forge"), "imports from FORGED.dll, which nothing here provides"},
    };
    for (const auto& [image, problem] : cases) {
        const auto [out, err, status] = run_host("--dir " + design_with_library(image) + " Forged", header);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find("/corvel.dir/Forged_0/corvelk_0.dll: " + problem + "\n"), std::string::npos) << err;
        EXPECT_EQ(std::ranges::count(err, '\n'), 1) << err;
    }
    remove_copies();
}
#endif

} // namespace
} // namespace corvel::test
