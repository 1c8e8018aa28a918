// Talvane: the exponential core.
#include "corvel/model.hpp"
#include "elaboration/elaboration.hpp"
#include "elaboration/talvane/core.hpp"
#include "elaboration/talvane/packages.hpp"
#include "elaboration/talvane/tops.hpp"

namespace corvel {
namespace {

// The options are ignored. Each step adds to the same netlist, and the groups of the core find one
// another through the signals of `core`, which must therefore be placed before them.
snapshot elaborate(const elaboration_options&) {
    netlist n = talvane::packages();
    auto& top = talvane::place_outer_top(n);
    talvane::place_outer_lines(n, top);
    auto& core = talvane::place_core_top(n);
    n.port_map({{core.clock, top.clock},
                {core.enable, top.core_enable},
                {core.operand, top.operand},
                {core.result, top.datapath_result},
                {core.overflow_flag, top.flag_sources[0]},
                {core.underflow_flag, top.flag_sources[1]}});
    talvane::place_classifier(n, core);
    talvane::place_conversion(n, core);
    talvane::place_reduction(n, core);
    talvane::place_evaluation(n, core);
    talvane::place_result(n, core);
    return n.finish();
}

} // namespace

// `elaborate` is handed over as a function, beside the library file it belongs to; nothing else
// here calls it.
const elaborator this_design{model::snapshot_library_file, false, elaborate};

} // namespace corvel
