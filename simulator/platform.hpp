// All that the simulator knows of the machine: shared libraries, and memory that a four-byte address
// can reach. On a 64-bit target that is the lowest 4 GiB, and it must hold the image, the kernel's stacks
// and the thread stack on which model code builds its frames.
#pragma once

#include "corvel/address.hpp"

#include <functional>
#include <string>

namespace corvel::platform {

/// Zero-filled memory with low addresses. Pages that are never touched cost nothing.
class low_memory {
public:
    explicit low_memory(std::size_t size);
    low_memory(const low_memory&) = delete;
    ~low_memory();

    byte* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    byte* data_;
    std::size_t size_;
};

/// Runs the body of a program that calls model code. A closed pipe is a write error to it, not a signal.
int run_with_low_stack(const std::function<int()>& program);

/// Loads a library for the rest of the process, or throws. The 32-bit Linux build loads Windows libraries too.
void* load_library(const std::string& path);
/// Null if the library exports no such name.
void* find_symbol(void* library, const std::string& name);

std::string program_path();

} // namespace corvel::platform
