// Elaborates Rostemar with any file as its memory-initialisation file, which the model's own reader reads.
// Each file ends in a snapshot or in an error.
#include "elaboration/elaboration.hpp"
#include "simulator/platform.hpp"

#include <fstream>
#include <unistd.h>

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("corvel_memory_" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream{file, std::ios::binary}.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return platform::run_with_low_stack([&] {
        try {
            this_design.elaborate({file});
        } catch (const std::runtime_error&) {
        }
        return 0;
    });
}
