// A Windows library made byte by byte, for the loader's tests.
#pragma once

#include <string>
#include <string_view>

namespace corvel::test {

/// The least Windows library that the loader reads whole: one section of data, at 0x1000 in its image, which
/// holds the import of `function` from `library`, with its address at 0x1030, and a relocation block that
/// moves nothing. It has no entry point and exports nothing.
std::string forged_windows_library(std::string_view library, std::string_view function);

} // namespace corvel::test
