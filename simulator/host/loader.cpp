/*
 * Maps a design's name to the library in its snapshot folder, checks that library against the
 * snapshot's relocation file, loads it and calls its entry point. load_model comes first, and its
 * handle is what open_model searches for the symbol.
 */
#include "simulator/host/loader.hpp"

#include "simulator/command_line.hpp"
#include "simulator/platform.hpp"

#include <stdexcept>

namespace corvel::host {

namespace fs = std::filesystem;

void* load_model(const fs::path& folder, const std::string& name) {
    // Made absolute now, because the library is still loaded by this path after the working
    // directory has changed.
    const fs::path snapshots = fs::absolute(folder) / "corvel.dir";
    if (!fs::is_directory(snapshots)) throw std::runtime_error(snapshots.string() + ": there is no such folder");

    // A design lies in <name>_<id>, and its library is corvelk_<id>.dll.
    std::map<std::string, fs::path> libraries;
    for (const fs::path& each : fs::directory_iterator{snapshots}) {
        const std::string entry = each.filename().string();
        // Splits at the last underscore, so a design's name may contain some itself. The entry
        // my_top_1a gives the design my_top and the library corvelk_1a.dll, as the suffix keeps
        // its underscore.
        if (const auto split = entry.rfind('_'); split != entry.npos)
            libraries[entry.substr(0, split)] = each / ("corvelk" + entry.substr(split) + ".dll");
    }
    if (!libraries.contains(name)) {
        std::string known;
        for (const auto& [design, library] : libraries) known += ' ' + design;
        throw std::runtime_error("there is no design " + in_quotes(name) + "; the designs are:" + known);
    }
    // The system's loader trusts what it maps, so a damaged library is refused before it gets there.
    const fs::path& library = libraries[name];
    const fs::path relocation_file = library.parent_path() / "corvel.reloc";
    require_build(library, read_library_checksum(relocation_file), relocation_file);
    // Comes after the last use of `folder`, which may be relative to the old working directory.
    fs::current_path(folder);
    return platform::load_library(library.string());
}

std::unique_ptr<design> open_model(void* library, const char* log_file) {
    const auto tamb_open =
        reinterpret_cast<void* (*)(const setup_record*)>(platform::find_symbol(library, "tamb_open"));
    if (!tamb_open) throw std::runtime_error("the design's library does not export tamb_open");
    const setup_record setup{log_file};
    // The returned object belongs to the caller from here on. A null result passes through as an
    // empty pointer.
    return std::unique_ptr<design>{static_cast<design*>(tamb_open(&setup))};
}

} // namespace corvel::host
