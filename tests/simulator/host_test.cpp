// The `corvel` command, run as a user runs it: its table, its messages and its exit status.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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

constexpr char header[] = "clock_enable address:dec data_in:hex | data_out:hex\n";

TEST(host, plays_a_table_row_by_row) {
    const auto [out, err, status] =
        run_host("Rostemar", std::string(header) + "# a comment\n\n1 0 DEADBEEF\n1 1 00000001\n");
    EXPECT_EQ(out, "data_out:hex\nDEADBEEF\nDEADBEEF\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(status, 0);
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
        {"Nowhere", header, "", "there is no design 'Nowhere'; the designs are: Rostemar Talvane"},
        {"Rostemar /no/such/table", "", "", "/no/such/table: cannot be opened"},
        {"", "", "", "DESIGN is required"},
    };
    for (const auto& [arguments, table, printed, message] : cases) {
        const auto [out, err, status] = run_host(arguments, table);
        EXPECT_EQ(status, 2) << arguments << " | " << table;
        EXPECT_EQ(out, printed) << table;
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
}

} // namespace
} // namespace corvel::test
