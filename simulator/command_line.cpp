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
        return app.exit(error) == 0 ? 0 : refused;
    }

    return platform::run_with_low_stack([&] {
        try {
            return body();
        } catch (const std::exception& error) {
            std::cerr << app.get_name() << ": " << error.what() << '\n';
            return refused;
        }
    });
}

std::string build_folder() {
    return std::filesystem::path{platform::program_path()}.parent_path().parent_path().string();
}

} // namespace corvel
