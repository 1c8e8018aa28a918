// Finds a design under corvel.dir and opens it through its library.
#pragma once

#include "simulator/kernel/design.hpp"

#include <memory>

namespace corvel::host {

/// Loads the library of the design `name`, or throws. A model's paths are relative, so `folder` becomes
/// the working directory.
void* load_model(const std::filesystem::path& folder, const std::string& name);

/// Calls `tamb_open`. Null if the kernel has refused the design, in which case it has said why.
std::unique_ptr<design> open_model(void* library, const char* log_file = nullptr);

} // namespace corvel::host
