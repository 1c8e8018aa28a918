// Plays any text as a vector table on Rostemar, as `corvel` plays it. A table ends in printed rows or in
// an error that names its line.
#include "simulator/host/loader.hpp"
#include "simulator/host/table.hpp"
#include "simulator/platform.hpp"

#include <sstream>

using namespace corvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static void* const library = host::load_model(BUILD_FOLDER, "Rostemar");
    return platform::run_with_low_stack([&] {
        std::istringstream table{std::string(reinterpret_cast<const char*>(data), size)};
        std::ostringstream out;
        const auto simulation = host::open_model(library);
        if (!simulation) std::abort(); // the built snapshot is sound, whatever the table
        simulation->listener = [](const design::message&) {};
        simulation->start([&] {
            try {
                host::play(*simulation, table, "the table", out);
            } catch (const std::runtime_error&) {
            }
        });
        return 0;
    });
}
