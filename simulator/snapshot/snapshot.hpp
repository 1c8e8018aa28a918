// An elaborated design, and the three files that hold it:
//
//   corvel.mem      the image, with every constant and initial value; the same for all targets
//   corvel.svtype   the type table
//   corvel.reloc    the wiring, and where the functions lie in one build of the model's library
//
// Each file carries its own length and checksum, and the checksum of the image that it belongs with.
#pragma once

#include "corvel/records.hpp"

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace corvel {

/// How the records in an image belong together. Signals and processes are named by their position here.
struct wiring {
    using index = std::uint32_t;

    /// Bytes `from` onward are copied to bytes `to` onward of `target`, in the same delta cycle.
    struct feed {
        integer from, count;
        index target;
        integer to;
        auto fields() { return std::tie(from, count, target, to); }
    };
    struct reader {
        index process;
        integer offset, count;
        auto fields() { return std::tie(process, offset, count); }
    };
    /// A signal or a net.
    struct signal {
        image_offset record, value;
        integer width;
        bool keeps_last_value;
        std::string routine; ///< empty where the kernel does the updating
        std::vector<feed> feeds;
        std::vector<reader> readers;
        auto fields() { return std::tie(record, value, width, keeps_last_value, routine, feeds, readers); }
    };
    struct handle {
        image_offset at;
        index signal;
        integer offset;
        auto fields() { return std::tie(at, signal, offset); }
    };
    /// Drives `count` bytes, which start at `first` as the process counts and at `offset` in the signal.
    struct driver {
        image_offset buffer, value_area;
        index signal;
        integer first, offset, count;
        auto fields() { return std::tie(buffer, value_area, signal, first, offset, count); }
    };
    struct process {
        std::string function, instance_name;
        image_offset instance, record;
        std::vector<driver> drivers;
        auto fields() { return std::tie(function, instance_name, instance, record, drivers); }
    };
    struct port {
        std::string name;
        bool is_input;
        index signal;
        auto fields() { return std::tie(name, is_input, signal); }
    };

    std::vector<signal> signals;
    std::vector<handle> handles;
    std::vector<process> processes;
    std::vector<port> ports;
    auto fields() { return std::tie(signals, handles, processes, ports); }

    /// Throws unless every index and range is sound for an image of this size.
    void validate(std::size_t image_size) const;
};

/// One build of a model's library.
struct library_map {
    std::uint64_t checksum;
    std::map<std::string, std::int64_t> functions; ///< by their distance from `relocate`
    auto fields() { return std::tie(checksum, functions); }
};

struct snapshot {
    std::vector<byte> image, types;
    wiring wires;
};

std::uint64_t checksum(std::span<const byte>);
std::vector<byte> read_whole_file(const std::filesystem::path&);

void write_snapshot(const std::filesystem::path& folder, const snapshot&, const library_map&);

enum class snapshot_file { memory, types, relocation };
/// Writes `contents` behind a header that gives its kind and ties it to `image`.
void write_snapshot_file(const std::filesystem::path&, snapshot_file, std::span<const byte> contents,
                         std::span<const byte> image);

// The readers throw with the file's name and what is wrong with it.
std::vector<byte> read_memory_file(const std::filesystem::path&);
std::vector<byte> read_type_file(const std::filesystem::path&, std::span<const byte> image);
std::pair<wiring, library_map> read_relocation_file(const std::filesystem::path&, std::span<const byte> image);
/// Reads only which build of the library a relocation file was made for.
std::uint64_t read_library_checksum(const std::filesystem::path& relocation_file);
/// Throws, naming both files, unless `library` is the build whose checksum is `checksum`.
void require_build(const std::filesystem::path& library, std::uint64_t checksum,
                   const std::filesystem::path& relocation_file);

} // namespace corvel
