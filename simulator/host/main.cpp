// The `corvel` command.
#include "simulator/command_line.hpp"
#include "simulator/host/loader.hpp"
#include "simulator/host/table.hpp"

#include <cerrno>
#include <fstream>
#include <iostream>

namespace {

using namespace corvel;

// The limit on a line and the length of a cycle are written out here, and must be changed together
// with longest_line and clock_period.
constexpr char table_help[] = R"(The vector table:

    # comments and blank lines are skipped
    clock_enable address:dec data_in:hex | data_out:hex
    1 0 DEADBEEF
    1 1 00000001

The header names input ports, then '|', then the ports to show, which may be inputs too. A column has
one of UX01ZWLH- for each element, leftmost first, unless it is marked :hex, :dec or :float (for 32-bit
ports: decimal text, inf or nan). Where a metavalue is in the way, X is printed. A line holds at most
1,048,576 characters, and a byte-order mark before the first is skipped.

A row is one clock cycle of 10 ns. Its values are applied as the clock falls, the clock rises 5 ns later,
and the shown ports are printed at the end. Inputs that are not named keep their initial values.

Exit status: 0; 1 after an error report, a failure report or a failed check; 2 for bad usage, input or
snapshot, or output that cannot be written.)";

/// Throws with the system's reason if the table cannot be read.
void open_table(const std::string& path, std::ifstream& file) {
    // `unknown` takes the error of the directory test, so that it neither throws nor hides the
    // reason that opening the file then gives.
    std::error_code problem, unknown;
    if (std::filesystem::is_directory(path, unknown)) problem = std::make_error_code(std::errc::is_a_directory);
    else if (errno = 0, file.open(path), !file) problem = {errno ? errno : EIO, std::generic_category()};
    // Streams do not report a cause themselves, so errno is cleared before the file is opened and
    // read afterwards. If it is still 0, EIO stands in.
    if (problem) throw std::runtime_error(path + ": cannot be read: " + problem.message());
}

// The options hold pointers to these strings, so the object must stay in place until parsing is
// over.
struct arguments {
    std::string folder, log, design, vectors;
};

// Opens the table and the design, plays one against the other, and returns the kernel's outcome.
// An exception from the table takes precedence over that outcome.
outcome run(const arguments& given) {
    // Loading the model changes the working directory.
    const std::string log = given.log.empty() ? "" : std::filesystem::absolute(given.log).string();
    std::ifstream file;
    // Opened before the model is loaded, while a relative path still refers to the user's working
    // directory.
    if (!given.vectors.empty()) open_table(given.vectors, file);

    void* library = host::load_model(given.folder.empty() ? build_folder() : given.folder, given.design);
    const auto simulation = host::open_model(library, log.empty() ? nullptr : log.c_str());
    // The kernel has already given its reason, so nothing is added here.
    if (!simulation) return outcome::refused;

    // The table is played from inside the model's `simulate`, which no exception may cross.
    std::exception_ptr problem;
    const outcome result = simulation->start([&] {
        try {
            host::play(*simulation, file.is_open() ? file : std::cin,
                       file.is_open() ? given.vectors : "standard input", std::cout);
        } catch (...) {
            problem = std::current_exception();
        }
    });
    // Rethrown only once `start` has returned, so that run_program can report it.
    if (problem) std::rethrow_exception(problem);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // Must precede any input or output. The standard streams may then keep buffers of their own.
    std::ios::sync_with_stdio(false);
    // Reading input no longer flushes the output by itself; the player decides when to do that.
    std::cin.tie(nullptr);

    arguments given;
    const command_line usage{
        "Plays a vector table against a compiled design.",
        table_help,
        {{"--dir", "DIR", "The folder that holds corvel.dir; by default the build folder", &given.folder},
         {"--log", "FILE", "Write the design's reports here as well", &given.log},
         {"DESIGN", "", "The design's name", &given.design, true},
         {"VECTORS", "", "The vector table; by default standard input", &given.vectors}}};
    // The outcome's numeric value is the exit status.
    return run_program(usage, argc, argv, [&] { return int(run(given)); });
}
