// The steps of update routines, on a unit of the test's own: which ranges a transaction makes them
// compare, and whom they wake.
#include "corvel/process.hpp"
#include "corvel/routine.hpp"
#include "simulator/snapshot/netlist.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel {

/// Readers of the sign, the exponent and the fraction of a single-precision number.
struct field_readers : instance_block {
    static constexpr image_offset offset = 40'000;

    in<32> operand;
    in<> level;
    out<> sign, exponent, fraction;

    CORVEL_CONCURRENT(read_sign, sign <<= bit<31>(operand));
    CORVEL_CONCURRENT(read_exponent, exponent <<= bit<25>(operand));
    CORVEL_CONCURRENT(read_fraction, fraction <<= bit<0>(operand));
};
CORVEL_PROCESS(9101, field_readers, read_sign)
CORVEL_PROCESS(9102, field_readers, read_exponent)
CORVEL_PROCESS(9103, field_readers, read_fraction)

#define READER(process) field_readers::offset + offsetof(field_readers, process)
CORVEL_ROUTINE(9100, signal_at<1000>, store, on_range<0, 0, wake<READER(read_sign)>>,
               on_range<1, 8, wake<READER(read_exponent)>>, on_range<9, 31, wake<READER(read_fraction)>>)
CORVEL_ROUTINE(9104, signal_at<1200>, wake_waiting<READER(read_sign)>, wake<READER(read_exponent)>,
               wake_ready<READER(read_fraction)>, event<>)

/// Takes its input from a net, which the routine of the signal that it is associated with feeds.
struct net_reader : instance_block {
    in<2> d;
    out<2> q;
    CORVEL_CONCURRENT(pass, q <<= d);
};
CORVEL_PROCESS(9105, net_reader, pass)

constexpr image_offset first_reader = 44'000, second_reader = 44'200, first_net = 20'000, second_net = 20'200;
CORVEL_ROUTINE(9106, signal_at<1400>, store, propagate<first_net, second_net>)
CORVEL_ROUTINE(9107, signal_at<1600>, store, propagate<second_net>)
CORVEL_ROUTINE(9108, net_at<first_net>, wake<first_reader + offsetof(net_reader, pass)>, store)
CORVEL_ROUTINE(9109, net_at<second_net>, wake<second_reader + offsetof(net_reader, pass)>, store)

namespace test {
namespace {

class routines : public testing::Test {
protected:
    static snapshot design() {
        netlist n{{.signals = 400, .nets = 20'000, .instances = field_readers::offset}};
        auto& unit = n.instance<field_readers>("unit");
        n.anchor(unit, field_readers::offset);
        n.input("operand", unit.operand);
        n.input("level", unit.level);
        n.update_by(unit.operand, routine<9100>());
        n.update_by(unit.level, routine<9104>());
        return n.finish();
    }

    /// Calls a routine as the kernel would, and tells what it asked of the kernel.
    std::vector<std::string> transact(auto routine, integer offset, std::string_view symbols) {
        const std::vector<logic> value = to_logic(symbols);
        spy watch{model.kernel().image()};
        model.kernel().call([&] {
            routine(&model.kernel().image(), reinterpret_cast<const byte*>(value.data()), 0, offset,
                    integer(value.size()));
        });
        return watch.take();
    }

    session model{design()};
    field_readers& unit = model.kernel().image().at<field_readers>(field_readers::offset);
    const std::string sign = "wake " + std::to_string(READER(read_sign)),
                      exponent = "wake " + std::to_string(READER(read_exponent)),
                      fraction = "wake " + std::to_string(READER(read_fraction));
};

TEST_F(routines, compare_only_the_ranges_that_a_transaction_reaches) {
    using calls = std::vector<std::string>;
    EXPECT_EQ(transact(transaction_9100, 5, "11111111"),
              (calls{"netrange 1 8", exponent, "netrange 9 31", fraction}));
    EXPECT_EQ(transact(transaction_9100, 12, "00000000"), (calls{"netrange 9 31", fraction}));
    EXPECT_EQ(transact(transaction_9100, 12, "00000000"), calls{});
    EXPECT_EQ(transact(transaction_9100, 0, ""), calls{});
    EXPECT_EQ(transact(transaction_9100, 8, "10"), (calls{"netrange 1 8", "netrange 9 31", fraction}));
    EXPECT_EQ(transact(transaction_9100, 0, "X"), (calls{"netrange 0 0", sign}));
    EXPECT_EQ(model.get("operand"), "X0000111101100000000000000000000");
}

TEST_F(routines, gate_their_wakes_on_the_readers_flags_and_note_every_transaction) {
    using calls = std::vector<std::string>;
    const calls events{"event_callback", "event", "event_callback"};
    const auto with = [&](calls wakes) { return wakes.insert(wakes.end(), events.begin(), events.end()), wakes; };

    EXPECT_EQ(transact(transaction_9104, 0, "1"), with({exponent}));
    unit.read_sign.records[0].waiting_flag = true;
    unit.read_fraction.records[0].ready_flag = true;
    EXPECT_EQ(transact(transaction_9104, 0, "0"), with({sign, exponent, "wake_immediate " + fraction.substr(5)}));
    EXPECT_EQ(transact(transaction_9104, 0, "0"), calls{"event_callback"});
}

TEST(propagation, feeds_every_net_of_a_list_or_the_single_one_with_the_bytes_that_it_takes) {
    netlist n{{.signals = 400, .nets = first_net, .instances = first_reader}};
    auto& both = n.signal<wire<2>>("both");
    auto& second_only = n.signal<wire<1>>("second_only");
    auto &first = n.instance<net_reader>("first"), &second = n.instance<net_reader>("second");
    n.anchor(first, first_reader);
    n.anchor(second, second_reader);
    n.connect(first.d, both);
    n.connect(second.d, {bit<1>(both), bit<0>(second_only)});
    n.input("both", both);
    n.input("second_only", second_only);
    n.output("first", first.q);
    n.output("second", second.q);
    n.update_by(both, routine<9106>());
    n.update_by(second_only, routine<9107>());
    n.update_by(first.d, routine<9108>());
    n.update_by(second.d, routine<9109>());
    session model{n.finish()};

    spy watch{model.kernel().image()};
    const auto wake = [](image_offset reader) {
        return "wake " + std::to_string(reader + offsetof(net_reader, pass));
    };
    model.set("both", "10");
    model.kernel().step();
    auto calls = watch.take();
    calls.resize(4); // then the readers run
    EXPECT_EQ(calls, (std::vector<std::string>{"propagate 20000", "propagate 20200", wake(first_reader),
                                               wake(second_reader)}));
    model.set("second_only", "1");
    model.run();
    EXPECT_EQ(model.get("first"), "10");
    EXPECT_EQ(model.get("second"), "11");
    EXPECT_EQ(watch.take().front(), "propagate 20200");
}

} // namespace
} // namespace test
} // namespace corvel
