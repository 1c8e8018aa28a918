// Talvane: the exponential core.
#include "corvel/model.hpp"
#include "elaboration/elaboration.hpp"
#include "elaboration/talvane/packages.hpp"

namespace corvel {

const elaborator this_design{model::snapshot_library_file, false,
                             [](const elaboration_options&) { return talvane::packages().finish(); }};

} // namespace corvel
