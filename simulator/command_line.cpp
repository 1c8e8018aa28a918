/*
 * Wraps a program's body in argument parsing and error handling, so that bad usage and exceptions
 * end in a message and one exit status. The body starts only after the options have been stored
 * through their pointers.
 */
#include "simulator/command_line.hpp"

#include "simulator/platform.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>

namespace corvel {

int run_program(const command_line& usage, int argc, char** argv, const std::function<int()>& body) {
    constexpr int refused = 2;
    CLI::App app{usage.summary, std::filesystem::path{argv[0]}.stem().string()};
    app.footer(usage.details);
    for (const auto& each : usage.options)
        app.add_option(each.name, *each.value, each.help)->type_name(each.placeholder)->required(each.required);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also reports a request for help by throwing, and its exit code for that is 0. The
        // various codes for real errors become one.
        return app.exit(error) == 0 ? 0 : refused;
    }

    // Exceptions are caught inside the callback, so none has to pass through the platform's switch
    // of stacks.
    return platform::run_with_low_stack([&] {
        try {
            return body();
        } catch (const std::exception& error) {
            std::cerr << app.get_name() << ": " << error.what() << '\n';
            return refused;
        }
    });
}

std::string in_quotes(std::string_view text) {
    constexpr std::size_t longest = 40;
    std::string shown = "'";
    for (const char each : text) {
        // A cut never splits the bytes of one character.
        if (shown.size() > longest && (each & 0xC0) != 0x80) return shown + "...'";
        // The conversion to unsigned matters where char is signed: bytes from 0x80 up would be
        // negative and count as control codes.
        if (const auto code = static_cast<unsigned char>(each); code < 0x20 || code == 0x7F) {
            constexpr char digits[] = "0123456789ABCDEF";
            shown += {'\\', 'x', digits[code >> 4], digits[code & 15]};
        } else {
            shown += each;
        }
    }
    return shown + "'";
}

std::string build_folder() {
    // A program at build/bin/corvel gives build: the first step drops the file name, the second
    // its folder.
    return std::filesystem::path{platform::program_path()}.parent_path().parent_path().string();
}

} // namespace corvel
