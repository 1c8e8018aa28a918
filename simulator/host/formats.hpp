// How a port's value is written in a vector table.
#pragma once

#include "corvel/logic.hpp"

#include <span>
#include <string>
#include <string_view>

namespace corvel::host {

struct format {
    std::string_view suffix;
    std::size_t narrowest, widest; ///< the ports that it suits

    /// Fills `value` and returns true, or leaves it in any state.
    bool (*parse)(std::string_view text, std::span<logic> value);
    void (*print)(std::span<const logic> value, std::string& line);
    /// What `parse` accepts, for an error message.
    std::string (*expectation)(std::size_t width);
};

/// Null if no format has this suffix. The empty one is a character for each element.
const format* find_format(std::string_view suffix);

} // namespace corvel::host
