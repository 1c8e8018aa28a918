// The start of every netlist for the first model.
#pragma once

#include "simulator/snapshot/netlist.hpp"

namespace corvel::talvane {

/// A netlist with the packages' blocks and constants, and no instance yet.
netlist packages();

} // namespace corvel::talvane
