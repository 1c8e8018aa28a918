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
        model.kernel().call(
            [&] { routine(&model.kernel().image(), &value.data()->code, 0, offset, integer(value.size())); });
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

} // namespace
} // namespace test
} // namespace corvel
