// The simulation cycle, on small units of the test's own.
#include "corvel/process.hpp"
#include "simulator/snapshot/netlist.hpp"
#include "tests/support/session.hpp"

namespace corvel {

template <drive How> struct delayed_copy : instance_block {
    in<2> d;
    out<2> q;
    CORVEL_CONCURRENT(pass, via<How, 100>(q) <<= d);
};
using transport_copy = delayed_copy<drive::transport>;
using inertial_copy = delayed_copy<drive::inertial>;
CORVEL_PROCESS(9001, transport_copy, pass)
CORVEL_PROCESS(9002, inertial_copy, pass)

struct inverters : instance_block {
    in<3> d;
    out<3> q;
    CORVEL_CONCURRENT_EACH(invert, 3, bit<I>(q) <<= ~bit<I>(d));
};
CORVEL_PROCESSES(inverters, invert, 9003, 9004, 9005)

struct patchwork : instance_block {
    in<> clock;
    out<4> q;
    CORVEL_SEQUENTIAL(patch, drives(q), on(clock)) {
        if (!rising_edge(clock)) return;
        self.assign(slice<3, 1>(q), "111");
        self.assign(slice<1, 0>(q), "ZH");
    }
};
CORVEL_PROCESS(9006, patchwork, patch)

namespace test {
namespace {

netlist empty_netlist() { return netlist{{.signals = 400, .nets = 20'000, .instances = 40'000}}; }

template <class Unit> snapshot from_d_to_q() {
    netlist n = empty_netlist();
    auto& unit = n.instance<Unit>("unit");
    n.input("d", unit.d);
    n.output("q", unit.q);
    return n.finish();
}

/// `q` every 50 ps, while `d` takes the given values at the same pace.
template <class Unit> std::string trace(std::initializer_list<const char*> inputs) {
    session design{from_d_to_q<Unit>()};
    design.run(1000);
    std::string seen;
    for (const char* value : inputs) {
        design.set("d", value);
        design.run(50);
        seen += design.get("q") + ' ';
    }
    return seen;
}

TEST(timing, a_transport_delay_passes_every_pulse) {
    EXPECT_EQ(trace<transport_copy>({"11", "01", "01", "00", "00"}), "00 11 01 01 00 ");
}

TEST(timing, an_inertial_delay_swallows_short_pulses_element_by_element) {
    EXPECT_EQ(trace<inertial_copy>({"11", "01", "01", "00", "00"}), "00 01 01 01 00 ");
    EXPECT_EQ(trace<inertial_copy>({"10", "10", "00", "00", "00"}), "00 10 10 00 00 ");
}

TEST(timing, a_change_wakes_only_the_readers_of_its_bytes_and_shows_a_delta_later) {
    session design{from_d_to_q<inverters>()};
    const auto before = design.kernel().count().activations;
    design.set("d", "010");
    design.kernel().step();
    EXPECT_EQ(design.get("q"), "111");
    design.kernel().step();
    EXPECT_EQ(design.get("q"), "101");
    EXPECT_FALSE(design.kernel().step());
    EXPECT_EQ(design.kernel().count().activations, before + 1);
}

TEST(timing, the_later_of_two_assignments_wins_and_only_a_true_edge_counts) {
    netlist n = empty_netlist();
    auto& unit = n.instance<patchwork>("unit");
    n.input("clock", unit.clock);
    n.output("q", unit.q);
    session design{n.finish()};
    for (const char* level : {"X", "1", "L"}) design.set("clock", level), design.run();
    EXPECT_EQ(design.get("q"), "0000");
    design.set("clock", "H"), design.run();
    EXPECT_EQ(design.get("q"), "11ZH");
}

TEST(ports, take_slices_constants_and_concatenations_in_both_directions_without_a_delta) {
    netlist n = empty_netlist();
    auto &d = n.signal<wire<4>>("d"), &q = n.signal<wire<4>>("q");
    auto& unit = n.instance<inverters>("unit");
    n.connect(unit.d, {bit<0>(d), '1', bit<3>(d)});
    n.connect(unit.q, {slice<1, 0>(q), bit<3>(q)});
    n.input("d", d);
    n.output("q", q);
    session design{n.finish()};
    EXPECT_EQ(design.get("q"), "1010");
    design.set("d", "1000");
    design.kernel().step(), design.kernel().step();
    EXPECT_EQ(design.get("q"), "0010");
}

TEST(timing, a_design_that_never_settles_ends_the_run) {
    netlist n = empty_netlist();
    auto& unit = n.instance<inverters>("ring");
    n.connect(unit.d, unit.q);
    EXPECT_THROW(session{n.finish()}, failed_check);
}

TEST(netlist, refuses_an_unsound_design) {
    using mistake = void (*)(netlist&, inverters&, inverters&);
    const std::pair<const char*, mistake> cases[] = {
        {"not connected", [](netlist&, inverters&, inverters&) {}},
        {"has width 3", [](netlist& n, inverters&, inverters& b) { n.connect(b.d, "00"); }},
        {"another driver",
         [](netlist& n, inverters& a, inverters& b) { n.connect(b.d, "000"), n.connect(b.q, a.q); }},
        {"cannot be driven",
         [](netlist& n, inverters& a, inverters& b) { n.connect(b.d, "000"), n.connect(b.q, a.d); }},
        {"overlaps", [](netlist& n, inverters& a, inverters& b) { n.anchor(a, 40'000), n.anchor(b, 40'100); }},
    };
    for (const auto& [complaint, make] : cases) {
        try {
            netlist n = empty_netlist();
            auto &a = n.instance<inverters>("a"), &b = n.instance<inverters>("b");
            n.connect(a.d, "000");
            make(n, a, b);
            n.finish();
            ADD_FAILURE() << complaint;
        } catch (const std::runtime_error& error) {
            EXPECT_PRED_FORMAT2(testing::IsSubstring, complaint, error.what());
        }
    }
}

} // namespace
} // namespace test
} // namespace corvel
