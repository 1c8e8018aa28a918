// The one signal of the primitive library's package. Its handle lies in the package's block.
#pragma once

#include "corvel/context.hpp"
#include "corvel/signal.hpp"

namespace corvel {

struct global_signals {
    static constexpr image_offset offset = 0x504E8;

    /// While it is '1', every register of a primitive holds its initial value.
    wire<> set_reset;
};

inline const wire<>& global_set_reset(const context& cx) { return cx.constants<global_signals>().set_reset; }

} // namespace corvel
