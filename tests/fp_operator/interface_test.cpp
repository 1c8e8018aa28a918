// The procedures between a core and its channels, called as a top level calls them: from a process of a
// unit of the test's own, under the real kernel, with signal parameters built from the unit's handles.
#include "corvel/process.hpp"
#include "elaboration/talvane/packages.hpp"
#include "simulator/host/loader.hpp"
#include "simulator/platform.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel {
namespace {

/// The integer arguments of the next call, and whether it said that it was done.
std::vector<integer> integer_arguments;
std::optional<array_bounds> first_bounds, second_bounds, third_bounds;
integer done_flag;

/// A procedure's frame, filled at literal offsets.
class procedure_call {
public:
    procedure_call() { std::memset(bytes_, 0xA5, sizeof bytes_); }

    void integers(std::size_t at) {
        for (integer value : integer_arguments) store_at(bytes_ + std::exchange(at, at + 4), value);
    }
    /// The caller's buffer for mode out, the handle's first four words, and the actual's bounds.
    void signal(std::size_t at, const signal_handle& actual, std::optional<array_bounds> bounds = {},
                transaction_buffer* buffer = nullptr) {
        std::memset(bytes_ + at, 0, 56);
        store_at(bytes_ + at, address<transaction_buffer>{buffer});
        std::memcpy(bytes_ + at + 8, &actual, 16);
        if (!bounds) bounds = load<array_bounds>(reinterpret_cast<const byte*>(&actual) + 16);
        store_at(bytes_ + at + 24, *bounds);
    }

    void run(design_image& image, int number) {
        static void* const library = host::load_model(BUILD_FOLDER, "Talvane");
        const auto procedure = reinterpret_cast<void (*)(design_image*, byte*, byte*)>(
            platform::find_symbol(library, "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number)));
        constexpr image_offset operator_package = 325664;
        procedure(&image, &image.at<byte>(operator_package), bytes_);
        done_flag = load<integer>(bytes_ + 96);
    }

private:
    alignas(8) byte bytes_[800];
};

} // namespace

struct enable_caller : instance_block {
    in<> clock_enable, unused_input, result_ready, result_valid;
    out<> datapath_enable, channel_enable;

    CORVEL_SEQUENTIAL(call, drives(datapath_enable, channel_enable),
                      on(clock_enable, unused_input, result_ready, result_valid)) {
        procedure_call frame;
        frame.integers(120);
        frame.signal(128, clock_enable), frame.signal(184, unused_input);
        frame.signal(240, result_ready), frame.signal(296, result_valid);
        frame.signal(352, datapath_enable, {}, self.record.buffer(0));
        frame.signal(408, channel_enable, {}, self.record.buffer(1));
        frame.run(cx.image, 244);
    }
};
CORVEL_PROCESS(9101, enable_caller, call)

struct result_packer : instance_block {
    in<32> result;
    in<> f1, f2, f3, f4, f5, f6;
    in<8> upper;
    out<40> bus;

    CORVEL_SEQUENTIAL(call, drives(bus), on(result, f1, f2, f3, f4, f5, f6, upper)) {
        procedure_call frame;
        frame.integers(120);
        frame.signal(160, result, first_bounds);
        for (std::size_t at = 216; const auto* flag : {&f1, &f2, &f3, &f4, &f5, &f6})
            frame.signal(at, *flag), at += 56;
        frame.signal(552, upper, second_bounds);
        frame.signal(608, bus, {}, self.record.buffer(0));
        frame.run(cx.image, 246);
    }
};
CORVEL_PROCESS(9102, result_packer, call)

struct result_splitter : instance_block {
    in<40> bus;
    out<32> low;
    out<8> middle;
    out<> top;

    CORVEL_SEQUENTIAL(call, drives(low, middle, top), on(bus)) {
        procedure_call frame;
        frame.integers(120);
        frame.signal(168, bus);
        frame.signal(224, low, first_bounds, self.record.buffer(0));
        frame.signal(280, middle, second_bounds, self.record.buffer(1));
        frame.signal(336, top, {}, self.record.buffer(2));
        frame.run(cx.image, 247);
    }
};
CORVEL_PROCESS(9103, result_splitter, call)

namespace test::interface {
namespace {

/// The unit's ports are the design's, under their own names.
template <class Unit> snapshot alone(auto... ports) {
    netlist n = talvane::packages();
    auto& unit = n.instance<Unit>("caller");
    (
        [&] {
            const auto& [name, handle, is_input] = ports(unit);
            is_input ? n.input(name, handle) : n.output(name, handle);
        }(),
        ...);
    return n.finish();
}

/// Notes the caller's schedule calls, with buffers by their offsets in its instance.
spy watch(session& design) { return spy{design.kernel().image(), design.kernel().wires().processes[0].instance}; }

#define PORT(name, is_input) [](auto& unit) { return std::tuple{#name, std::cref(unit.name), is_input}; }

snapshot enable_design() {
    return alone<enable_caller>(PORT(clock_enable, true), PORT(unused_input, true), PORT(result_ready, true),
                                PORT(result_valid, true), PORT(datapath_enable, false),
                                PORT(channel_enable, false));
}

TEST(interface, enable_logic_holds_the_datapath_while_a_result_waits) {
    struct row {
        integer mode, control;
        const char* inputs; ///< clock enable, ready, valid
        const char* enables;
    };
    const row rows[] = {
        {1, 0, "000", "10"}, {3, 0, "011", "10"}, {1, 1, "101", "01"}, {1, 1, "100", "11"}, {1, 1, "1X1", "X1"},
        {1, 1, "111", "11"}, {1, 1, "001", "00"}, {2, 1, "101", "11"}, {4, 7, "H01", "HH"}, {1, 2, "1L1", "01"},
    };
    for (const auto& [mode, control, inputs, enables] : rows) {
        integer_arguments = {mode, control};
        session design{enable_design()};
        spy calls = watch(design);
        design.set("clock_enable", {inputs, 1}), design.set("result_ready", {inputs + 1, 1});
        design.set("result_valid", {inputs + 2, 1}), design.set("unused_input", "X");
        design.run();
        EXPECT_EQ(design.get("datapath_enable") + design.get("channel_enable"), enables)
            << mode << ' ' << control << ' ' << inputs;
        EXPECT_EQ(done_flag, 1);
        // Each change wakes it once, and each activation drives both enables, the first one first.
        const auto taken = calls.take();
        ASSERT_FALSE(taken.empty());
        ASSERT_EQ(taken.size() % 2, 0u);
        EXPECT_EQ(taken[taken.size() - 2], "parameter 400 0 1 0");
        EXPECT_EQ(taken.back(), "parameter 420 0 1 0");
    }
}

snapshot packer_design() {
    return alone<result_packer>(PORT(result, true), PORT(f1, true), PORT(f2, true), PORT(f3, true), PORT(f4, true),
                                PORT(f5, true), PORT(f6, true), PORT(upper, true), PORT(bus, false));
}

const std::string r = "0110100111000011101001011010011H";

struct packing {
    std::vector<integer> settings; ///< W, U1, U2, OW, E1 to E6
    integer upper_width;
    std::string driven; ///< the low OW elements of the bus
};

std::string packed(const packing& row) {
    const integer width = row.settings[0];
    integer_arguments = row.settings;
    first_bounds = downto(width - 1, 0);
    second_bounds = downto(row.upper_width - 1, 0);
    session design{packer_design()};
    design.set("result", r);
    design.set("upper", "10HL0101");
    for (std::string flag = "f1"; const char* value : {"1", "0", "H", "L", "X", "Z"}) {
        design.set(flag, value);
        ++flag[1];
    }
    spy calls = watch(design);
    design.run();
    EXPECT_EQ(done_flag, 1);
    const integer bus_width = row.settings[3];
    EXPECT_EQ(calls.take().back(),
              "parameter 496 " + std::to_string(40 - bus_width) + ' ' + std::to_string(bus_width) + " 0");
    const std::string bus = design.get("bus");
    EXPECT_EQ(bus.substr(0, 40 - bus_width), std::string(40 - bus_width, '0'));
    return bus.substr(40 - bus_width);
}

TEST(interface, packing_lays_out_result_flags_and_upper_field_from_the_right) {
    const std::string r4 = r.substr(0, 4);
    const packing rows[] = {
        // The result alone; no flag is read.
        {{32, 0, 0, 32, 0, 0, 0, 0, 0, 0}, 0, r},
        // The sixth flag goes before the fifth.
        {{28, 0, 0, 30, 0, 0, 0, 0, 1, 1}, 0, "XZ" + r.substr(0, 28)},
        // What nothing fills stays 'U'.
        {{4, 0, 0, 9, 1, 1, 0, 0, 0, 0}, 0, "UUU01" + r4},
        {{4, 1, 0, 14, 1, 1, 1, 1, 1, 1}, 4, "10HLXZLH01" + r4},
        {{4, 0, 2, 12, 0, 0, 1, 0, 0, 0}, 7, "10HL010H" + r4},
        {{0, 0, 0, 3, 0, 1, 0, 0, 0, 0}, 0, "UU0"},
    };
    for (const auto& row : rows) EXPECT_EQ(packed(row), row.driven) << testing::PrintToString(row.settings);
}

TEST(interface, packing_refuses_a_layout_that_does_not_fit_the_bus) {
    const packing rows[] = {
        {{33, 0, 0, 32, 0, 0, 0, 0, 0, 0}, 0, ""}, // a result wider than its field
        {{30, 0, 0, 32, 1, 1, 1, 0, 0, 0}, 0, ""}, // more flags than room
        {{4, 1, 0, 9, 0, 0, 0, 0, 0, 0}, 4, ""},   // an upper field of the wrong width
        {{4, 0, 0, 9, 2, 0, -1, 0, 0, 0}, 0, ""},  // enables that count fewer flags than they select
    };
    for (const auto& row : rows) EXPECT_THROW(packed(row), failed_check) << testing::PrintToString(row.settings);
}

snapshot splitter_design() {
    return alone<result_splitter>(PORT(bus, true), PORT(low, false), PORT(middle, false), PORT(top, false));
}

struct splitting {
    std::vector<integer> settings; ///< NARROW, NARROW_SEL, LW, M1 to M7, TOP
    integer low_width, middle_width;
    std::string low, middle, top;
    std::vector<std::string> calls;
};

TEST(interface, splitting_cuts_the_bus_into_low_middle_and_top) {
    const std::string bus = "1HL0011010011100001110100101101001110001"; // 39 downto 0
    const splitting rows[] = {
        // The whole low word, and nothing else driven.
        {{0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0}, 32, 8, bus.substr(8), "00000000", "0", {"parameter 256 0 32 0"}},
        // A signed low field is extended with its sign.
        {{0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0},
         32,
         8,
         std::string(20, '1') + bus.substr(28),
         "00000000",
         "0",
         {"parameter 256 0 32 0"}},
        // A narrow field is unsigned, and the middle starts above it.
        {{1, 7, 32, 3, 2, 0, 0, 0, 0, 0, 1},
         32,
         5,
         std::string(28, '0') + "0001",
         "00111000",
         "1",
         {"parameter 256 0 32 0", "parameter 304 0 5 0", "parameter 328 0 1 0"}},
        {{1, 0, 32, 0, 0, 0, 4, 0, 0, 4, 0},
         16,
         8,
         std::string(15, '0') + "1" + std::string(16, '0'),
         "00111000",
         "0",
         {"parameter 256 0 16 0", "parameter 304 0 8 0"}},
    };
    for (const auto& row : rows) {
        integer_arguments = row.settings;
        first_bounds = downto(row.low_width - 1, 0);
        second_bounds = downto(row.middle_width - 1, 0);
        session design{splitter_design()};
        spy calls = watch(design);
        design.set("bus", bus);
        design.run();
        EXPECT_EQ(design.get("low"), row.low) << testing::PrintToString(row.settings);
        EXPECT_EQ(design.get("middle"), row.middle) << testing::PrintToString(row.settings);
        EXPECT_EQ(design.get("top"), row.top);
        EXPECT_EQ(calls.take(), row.calls);
        EXPECT_EQ(done_flag, 1);
    }
}

TEST(interface, splitting_refuses_fields_outside_the_bus) {
    const std::vector<integer> rows[] = {
        {0, 0, 41, 0, 0, 0, 0, 0, 0, 0, 0}, // a low field wider than the bus
        {0, 0, 32, 9, 0, 0, 0, 0, 0, 0, 0}, // a middle field that runs past the top
    };
    for (const auto& row : rows) {
        integer_arguments = row;
        first_bounds = downto(31, 0);
        second_bounds = downto(8, 0);
        EXPECT_THROW(session{splitter_design()}, failed_check) << testing::PrintToString(row);
    }
}

TEST(interface, latency_sum_adds_the_selected_latencies) {
    session model{"Talvane"};
    const auto sum = [&](std::vector<integer> flags_and_latencies) {
        return model.call("fendral_v7_0_p_12fa1c54_sub_245", flags_and_latencies);
    };
    EXPECT_EQ(sum({1, 0, 1, 0, 3, 5, 7, 9}), 10);
    EXPECT_EQ(sum({0, 0, 0, 0, 3, 5, 7, 9}), 0);
    EXPECT_EQ(sum({-1, 2, 0, 1, 3, 5, 7, 9}), 17);
    EXPECT_EQ(sum({1, 1, 0, 0, integer_high, 1, 0, 0}), integer_low);
}

} // namespace
} // namespace test::interface
} // namespace corvel
