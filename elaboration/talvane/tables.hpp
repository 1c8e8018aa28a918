// The ROM units' tables, as the model's own builders make them from the ROM package while elaborating.
#pragma once

#include "elaboration/elaboration.hpp"
#include "elaboration/talvane/packages.hpp"

namespace corvel::talvane {

/// What `build` returns, called under the kernel with the packages and the unit's constants in place.
template <class Unit, class Table> Table built_table(auto build) {
    netlist n = packages();
    if constexpr (requires { typename Unit::constants; }) n.define<typename Unit::constants>();
    Table table;
    evaluate(n, [&](design_image& image) {
        context cx{image};
        table = build(cx);
    });
    return table;
}

} // namespace corvel::talvane
