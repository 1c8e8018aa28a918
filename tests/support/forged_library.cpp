#include "tests/support/forged_library.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace corvel::test {

std::string forged_windows_library(std::string_view library, std::string_view function) {
    std::string image(0x400, '\0');
    const auto put = [&](std::size_t at, auto value) { std::memcpy(image.data() + at, &value, sizeof value); };
    const auto text = [&](std::size_t at, std::string_view name) { image.replace(at, name.size(), name); };
    const std::size_t headers = 0x44, optional = headers + 20, section = optional + 224, data = 0x200;
    text(0, "MZ"), put(0x3C, std::uint32_t{0x40}), text(0x40, "PE");                     // where the headers start
    put(headers, std::uint16_t{0x14C}), put(headers + 2, std::uint16_t{1});              // i386, one section
    put(headers + 16, std::uint16_t{224}), put(headers + 18, std::uint16_t{0x2102});     // a 32-bit library
    put(optional, std::uint16_t{0x10B}), put(optional + 28, std::uint32_t{0x10000000});  // its base address
    put(optional + 32, std::uint32_t{0x1000}), put(optional + 36, std::uint32_t{0x200}); // section, file units
    put(optional + 56, std::uint32_t{0x2000}), put(optional + 60, std::uint32_t{0x200}); // image, headers
    put(optional + 92, std::uint32_t{16});                                               // directories
    put(optional + 96 + 8, std::array<std::uint32_t, 2>{0x1000, 40});                    // imports
    put(optional + 96 + 5 * 8, std::array<std::uint32_t, 2>{0x1080, 12});                // relocations
    text(section, ".idata"), put(section + 8, std::array<std::uint32_t, 4>{0x100, 0x1000, 0x200, data});
    put(section + 36, std::uint32_t{0xC0000040}); // readable and writable data
    // One library's imports: their names at 0x1028, their addresses at 0x1030, the library's name at 0x1040.
    put(data, std::array<std::uint32_t, 5>{0x1028, 0, 0, 0x1040, 0x1030});
    put(data + 0x28, std::uint32_t{0x1050}), put(data + 0x30, std::uint32_t{0x1050});
    text(data + 0x40, library), text(data + 0x52, function); // a function's name follows a two-byte hint
    put(data + 0x80, std::array<std::uint32_t, 3>{0x1000, 12, 0});
    return image;
}

} // namespace corvel::test
