// A fuzz input as a file, for code that reads nothing else. Each process has one of its own, removed when
// the input is done.
#pragma once

#include <filesystem>
#include <fstream>
#include <span>
#include <unistd.h>

namespace corvel::fuzz {

struct input_file {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("corvel_fuzz_" + std::to_string(getpid()));

    template <class Byte> explicit input_file(std::span<const Byte> bytes) {
        std::ofstream{path, std::ios::binary}.write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    input_file(const input_file&) = delete;
    ~input_file() { std::filesystem::remove(path); }
};

} // namespace corvel::fuzz
