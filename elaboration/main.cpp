// Writes a design's three snapshot files beside its library.
#include "elaboration/elaboration.hpp"
#include "simulator/command_line.hpp"

#include <fstream>
#include <sstream>

namespace {

using namespace corvel;
namespace fs = std::filesystem;

/// Reads the listing that the build makes with `nm -P`, since the library may be for another machine.
library_map map_library(const fs::path& library) {
    // The checksum covers the library but the addresses come from the listing, so both files must
    // stem from one build.
    library_map map{checksum(read_whole_file(library)), {}};
    const fs::path listing = library.string() + ".symbols";
    std::ifstream lines{listing};
    std::optional<std::int64_t> anchor;
    for (std::string line; std::getline(lines, line);) {
        std::string name, kind;
        std::int64_t address;
        // A line with no address, as for an undefined symbol, fails to parse and is skipped.
        if (!(std::istringstream{line} >> name >> kind >> std::hex >> address) || name.find('.') != name.npos)
            continue;
        if (name.starts_with('_')) name.erase(0, 1); // as Windows decorates C names
        if (name == "relocate") anchor = address;
        // The lower-case test drops mangled C++ names, even those that contain _sub_: by now
        // _ZN... has become ZN...
        if (name.starts_with("execute_") || name.starts_with("transaction_") || name.find("_sub_") != name.npos)
            if (std::islower(name[0])) map.functions[name] = address;
    }
    if (!anchor) throw std::runtime_error(listing.string() + ": does not list the function relocate");
    // This waits for the end of the loop because relocate may be listed after other functions.
    // With relocate at 0x1000, a function at 0x1400 is stored as 0x400, which holds wherever the
    // library is loaded.
    for (auto& [name, address] : map.functions) address -= *anchor;
    return map;
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    elaboration_options options;
    command_line usage{
        "Writes the snapshot of a design.",
        "",
        {{"--dir", "DIR", "The folder that holds corvel.dir; by default the build folder", &folder}}};
    if (this_design.takes_memory_file)
        usage.options.push_back(
            {"--init", "FILE", "A memory-initialisation file: one binary word to a line", &options.memory_file});

    return run_program(usage, argc, argv, [&] {
        const fs::path library = fs::path{folder.empty() ? build_folder() : folder} / this_design.library_file;
        // The elaboration and the map are both complete before write_snapshot is entered, so if
        // either throws, it writes nothing.
        write_snapshot(library.parent_path(), this_design.elaborate(options), map_library(library));
        return 0;
    });
}
