// The contents of the ROM-table package's tables.
#pragma once

#include "fp_tables/rom_tables.hpp"

namespace corvel::talvane {

void compute_rom_words(rom_tables::constants&);

} // namespace corvel::talvane
