// Plays random rows through the host, as `corvel` does, and prints how fast and how large the run was.
// The exponential gets a new operand between -87 and 88 each cycle. The shift register's floor is what a
// cycle of it must at least cost: four 32 KiB copies (the new contents into the buffer, the buffer into the
// queue, the queue into the signal, and the old value).
#include "simulator/command_line.hpp"
#include "simulator/host/loader.hpp"
#include "simulator/host/table.hpp"

#include <bit>
#include <chrono>
#include <cstring>
#include <iostream>
#include <random>
#include <streambuf>
#include <sys/resource.h>

namespace {

using namespace corvel;
using clock_type = std::chrono::steady_clock;

/// A vector table that writes its rows as they are read, so that a long run needs no memory for them.
class random_table : public std::streambuf {
public:
    random_table(std::string header, std::function<void(std::mt19937&, std::string&)> row, long rows)
        : line_(std::move(header)), row_(std::move(row)), rows_(rows) {
        setg(line_.data(), line_.data(), line_.data() + line_.size());
    }

private:
    int_type underflow() override {
        if (rows_-- <= 0) return traits_type::eof();
        line_.clear();
        row_(random_, line_);
        line_ += '\n';
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

    std::string line_;
    std::function<void(std::mt19937&, std::string&)> row_;
    long rows_;
    std::mt19937 random_{2026};
};

void append_hex(std::uint32_t word, std::string& line) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", unsigned(word));
    line += hex;
}

random_table table_for(const std::string& name, long rows) {
    if (name == "Rostemar")
        return {"clock_enable address:dec data_in:hex | data_out:hex\n",
                [](std::mt19937& random, std::string& line) {
                    line += std::to_string(random() % 8 != 0) + ' ' + std::to_string(random() % 1024) + ' ';
                    append_hex(std::uint32_t(random()), line);
                },
                rows};
    if (name == "Talvane")
        return {"a_valid a_data:hex | result_valid result_data:hex\n",
                [operands = std::uniform_real_distribution<float>(-87, 88)](std::mt19937& random,
                                                                            std::string& line) mutable {
                    line += "1 ";
                    append_hex(std::bit_cast<std::uint32_t>(operands(random)), line);
                },
                rows};
    throw std::runtime_error("there is no bench for '" + name + "'; there are for Rostemar and Talvane");
}

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

/// Four 32 KiB copies per cycle, as fast as the machine makes them.
double floor_per_cycle(long cycles) {
    static std::byte from[32768], to[4][32768];
    const auto start = clock_type::now();
    for (long n = 0; n < cycles; ++n) {
        for (auto& each : to) std::memcpy(each, from, sizeof from);
        from[n % sizeof from] = std::byte(n);
        asm volatile("" ::: "memory");
    }
    return seconds_since(start) / double(cycles);
}

long peak_kilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int bench(const std::string& name, long cycles) {
    const auto opening = clock_type::now();
    void* library = host::load_model(build_folder(), name);
    const auto simulation = host::open_model(library);
    if (!simulation) return 2;

    random_table rows = table_for(name, cycles);
    std::istream table{&rows};
    struct : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    } discard;
    std::ostream printed{&discard};
    double start_up = 0, running = 0;
    const outcome result = simulation->start([&] {
        start_up = seconds_since(opening);
        const auto start = clock_type::now();
        host::play(*simulation, table, "random rows", printed);
        running = seconds_since(start);
    });
    const auto counted = simulation->count();
    const double per_cycle = running / double(cycles);

    std::printf("%s, %ld cycles\n", name.c_str(), cycles);
    std::printf("  start-up               %8.2f ms\n", start_up * 1e3);
    std::printf("  cycles per second      %8.0f\n", 1 / per_cycle);
    std::printf("  time per cycle         %8.2f us", per_cycle * 1e6);
    if (name == "Rostemar") {
        const double floor = floor_per_cycle(std::min(cycles, 100'000L));
        std::printf("   (floor %.2f us: %.1f times)", floor * 1e6, per_cycle / floor);
    }
    std::printf("\n");
    std::printf("  activations per cycle  %8.2f\n", double(counted.activations) / double(cycles));
    std::printf("  delta cycles per cycle %8.2f\n", double(counted.delta_cycles) / double(cycles));
    std::printf("  time per activation    %8.1f ns\n", running / double(counted.activations) * 1e9);
    std::printf("  peak memory            %8.1f MB\n", double(peak_kilobytes()) / 1024);
    return int(result);
}

} // namespace

int main(int argc, char** argv) {
    std::string design, cycles = "100000";
    const command_line usage{"Measures a design's speed through the host, on random rows.",
                             "",
                             {{"DESIGN", "", "The design's name", &design, true},
                              {"CYCLES", "", "How many rows to play; 100000 by default", &cycles}}};
    return run_program(usage, argc, argv, [&] { return bench(design, std::stol(cycles)); });
}
