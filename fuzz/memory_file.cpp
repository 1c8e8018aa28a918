// Elaborates Rostemar with any file as its memory-initialisation file, which the model's own reader reads.
// Each file ends in a snapshot or in an error.
#include "elaboration/elaboration.hpp"
#include "fuzz/input_file.hpp"
#include "simulator/platform.hpp"

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::input_file file{std::span{data, size}};
    return platform::run_with_low_stack([&] {
        try {
            this_design.elaborate({file.path.string()});
        } catch (const std::runtime_error&) {
        }
        return 0;
    });
}
