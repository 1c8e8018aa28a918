// What each design's elaboration provides. There is one program for each design, because the two link
// the same sources compiled for different models.
#pragma once

#include "simulator/snapshot/netlist.hpp"

#include <functional>

namespace corvel {

struct elaboration_options {
    std::string memory_file; ///< none if empty
};

struct elaborator {
    const char* library_file;
    bool takes_memory_file;
    snapshot (*elaborate)(const elaboration_options&);
};

extern const elaborator this_design;

/// Calls the model's own functions, under the kernel and with the constants that `design` has so far.
/// Throws if they report an error or fail a check.
void evaluate(const netlist& design, const std::function<void(design_image&)>& calls);

} // namespace corvel
