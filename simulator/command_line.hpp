// The frame of the host and of the elaboration programs: arguments, errors and the exit status.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvel {

struct command_line {
    /// A name without dashes is a positional argument.
    struct option {
        std::string name, placeholder, help;
        std::string* value;
        bool required = false;
    };

    std::string summary, details;
    std::vector<option> options;
};

/// Fills in the options and runs `body` where it may call model code. Bad usage and exceptions give status 2.
int run_program(const command_line&, int argc, char** argv, const std::function<int()>& body);

/// The folder above the one that this program lies in.
std::string build_folder();

/// Text from outside, as a message shows it: in quotes, with control bytes escaped, and cut short past a
/// few dozen characters.
std::string in_quotes(std::string_view text);

} // namespace corvel
