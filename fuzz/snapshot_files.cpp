// Reads any bytes as one of the three snapshot files, beside the image and types of either design. The first
// byte chooses the file, the design with its bit 6 and, with its high bit, whether the rest is written behind
// a sound header, so that the readers' later checks are reached too. A wiring that the checks let through is run,
// with every input driven by each of the nine values: the kernel trusts it from then on. A relocation file is
// also read as the host reads it, for the library's checksum alone.
#include "fuzz/input_file.hpp"
#include "simulator/kernel/design.hpp"
#include "simulator/platform.hpp"

using namespace corvel;

namespace {

/// The files that a design's own build wrote.
struct built_design {
    std::vector<byte> image, types;

    explicit built_design(const std::filesystem::path& folder)
        : image(read_memory_file(folder / "corvel.mem")), types(read_type_file(folder / "corvel.svtype", image)) {}
};

// The processes and update routines that the wiring names, none of which does anything.
void process_body(design_image*, void*) {}
const byte* update_routine(design_image*, const byte*, integer, integer, integer) { return nullptr; }

void* find_function(const std::string& name) {
    if (name.starts_with("execute_")) return reinterpret_cast<void*>(process_body);
    return name.starts_with("transaction_") ? reinterpret_cast<void*>(update_routine) : nullptr;
}

void run(const snapshot& design) {
    const std::unique_ptr<corvel::design> kernel{storn_open_snapshot(design, find_function)};
    if (!kernel) return;
    kernel->listener = [](const design::message&) {};
    kernel->start([&] {
        std::vector<logic> value;
        for (char level : std::string_view{logic::symbols}) {
            for (const design::port& each : kernel->ports()) {
                if (!each.is_input) continue;
                value.assign(each.value.size(), logic{level});
                kernel->drive(each, value);
            }
            if (!kernel->run_for(10'000)) return;
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const built_design designs[] = {
        built_design{BUILD_FOLDER "/corvel.dir/Rostemar_5E0B7A24C19F4D3A86E2F01B9C47D835"},
        built_design{BUILD_FOLDER "/corvel.dir/Talvane_A3C95E1B07D24F6E8B1D52C0E4F7A196"}};
    if (size == 0) return 0;

    const built_design& built = designs[data[0] >> 6 & 1];
    const auto kind = snapshot_file((data[0] & 0x3F) % 3);
    const std::span<const byte> contents{reinterpret_cast<const byte*>(data + 1), size - 1};
    const fuzz::input_file input{contents};
    const std::filesystem::path& file = input.path;
    if (data[0] & 0x80) write_snapshot_file(file, kind, contents, built.image);
    const auto refusing = [](auto read) {
        try {
            read();
        } catch (const std::runtime_error&) {
        }
    };
    return platform::run_with_low_stack([&] {
        switch (kind) {
        case snapshot_file::memory: refusing([&] { read_memory_file(file); }); break;
        case snapshot_file::types: refusing([&] { read_type_file(file, built.image); }); break;
        case snapshot_file::relocation:
            // The host reads only the library's checksum, before the kernel reads the whole.
            refusing([&] { read_library_checksum(file); });
            refusing([&] { run({built.image, built.types, read_relocation_file(file, built.image).first}); });
            break;
        }
        return 0;
    });
}
