/*
 * Opens a kernel on a snapshot of the constants so far and runs the caller's function in it.
 */
#include "elaboration/elaboration.hpp"
#include "simulator/kernel/design.hpp"

#include <stdexcept>

namespace corvel {

void evaluate(const netlist& constants, const std::function<void(design_image&)>& calls) {
    const std::unique_ptr<design> kernel{storn_open_snapshot(constants.finish(), {})};
    // The null test comes first, since start is called through the pointer.
    if (!kernel || kernel->start([&] { calls(kernel->image()); }) != outcome::clean)
        throw std::runtime_error("the design cannot be elaborated");
}

} // namespace corvel
