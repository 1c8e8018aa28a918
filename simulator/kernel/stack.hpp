// Memory that is handed out from one end and given back by size.
#pragma once

#include "simulator/platform.hpp"

#include <utility>

namespace corvel::kernel {

/// Ends the run with a printf-style message. It leaves by `longjmp`, since the frames in between are a
/// model's and cannot be unwound: the caller must hold nothing that needs destruction.
[[noreturn, gnu::cold, gnu::format(gnu_printf, 1, 2)]] void fail(const char* format, ...);

class stack {
public:
    stack(const char* name, std::size_t capacity) : name_(name), memory_(capacity) {}

    void* push(std::int64_t size) {
        if (std::uint64_t(size) > memory_.size() - depth_)
            fail("the %s is exhausted: %lld bytes are asked for and %zu are left", name_,
                 static_cast<long long>(size), memory_.size() - depth_);
        return memory_.data() + std::exchange(depth_, depth_ + std::size_t(size));
    }
    void pop(integer size) {
        if (std::size_t(size) > depth_)
            fail("%d bytes are released from the %s, which holds %zu", size, name_, depth_);
        depth_ -= std::size_t(size);
    }
    void clear() { depth_ = 0; }
    std::size_t depth() const { return depth_; }

private:
    const char* name_;
    platform::low_memory memory_;
    std::size_t depth_ = 0;
};

} // namespace corvel::kernel
