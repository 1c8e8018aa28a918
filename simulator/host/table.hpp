// Plays a vector table against a design: one clock cycle for each row.
#pragma once

#include "simulator/kernel/design.hpp"

#include <iosfwd>

namespace corvel::host {

inline constexpr picoseconds clock_period = 10'000;

/// Prints each row as soon as it has run, until the table or the run ends. Throws on bad input, naming
/// `source` and the line, and on output that cannot be written.
void play(design&, std::istream& table, const std::string& source, std::ostream& out);

} // namespace corvel::host
