// Plays any text as a vector table on each design, as `corvel` plays it. A table ends in printed rows or in
// an error that names its line.
#include "simulator/host/loader.hpp"
#include "simulator/host/table.hpp"
#include "simulator/platform.hpp"
#include "simulator/snapshot/snapshot.hpp"

#include <sstream>

using namespace corvel;

namespace {

std::unique_ptr<design> open_rostemar() {
    static void* const library = host::load_model(BUILD_FOLDER, "Rostemar");
    return host::open_model(library);
}

/// Reading Talvane's wiring takes most of the time that opening it takes, so its snapshot is read once, and
/// opened afresh for each table with the functions that its library exports.
std::unique_ptr<design> open_talvane() {
    static void* const library = host::load_model(BUILD_FOLDER, "Talvane");
    static const snapshot elaborated = [] {
        const std::filesystem::path folder = BUILD_FOLDER "/corvel.dir/Talvane_A3C95E1B07D24F6E8B1D52C0E4F7A196";
        snapshot read{read_memory_file(folder / "corvel.mem")};
        read.types = read_type_file(folder / "corvel.svtype", read.image);
        read.wires = read_relocation_file(folder / "corvel.reloc", read.image).first;
        return read;
    }();
    return std::unique_ptr<design>{storn_open_snapshot(
        elaborated, [](const std::string& name) { return platform::find_symbol(library, name); })};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    return platform::run_with_low_stack([&] {
        for (auto open : {open_rostemar, open_talvane}) {
            std::istringstream table{text};
            std::ostringstream out;
            const auto simulation = open();
            if (!simulation) std::abort(); // the built snapshot is sound, whatever the table
            simulation->listener = [](const design::message&) {};
            simulation->start([&] {
                try {
                    host::play(*simulation, table, "the table", out);
                } catch (const std::runtime_error&) {
                }
            });
        }
        return 0;
    });
}
