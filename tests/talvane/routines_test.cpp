// Every generated update routine of the design, called as the kernel calls it with a value that differs in
// every byte: it wakes exactly the processes that the netlist says read its signal, and passes the value on
// to exactly the nets that its signal feeds, whose own routines wake their readers in turn.
#include "elaboration/elaboration.hpp"
#include "simulator/host/loader.hpp"
#include "simulator/platform.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

#include <filesystem>
#include <fstream>
#include <set>

namespace corvel::test::talvane_routines {
namespace {

struct effects {
    std::set<image_offset> woken, fed;
    bool operator==(const effects&) const = default;
    friend void PrintTo(const effects& e, std::ostream* out) {
        *out << "wakes " << testing::PrintToString(e.woken) << ", feeds " << testing::PrintToString(e.fed);
    }
};

/// The routines that this check leaves out, and why. Those that no signal of this wiring takes belong to
/// signals that it does not have: what the units give does not fix which of them carry what.
const std::map<std::string, std::string> exceptions = [] {
    std::map<std::string, std::string> all = {
        {"transaction_88", "the result's upper field has no elements, so no transaction changes it"},
        {"transaction_160", "the rounding's select vectors join the product's leading bit to a '0', in nets that "
                            "this routine does not feed"},
        {"transaction_910", "a signal of the ROM stages that this wiring does not have"},
    };
    for (int number : {254, 283})
        all["transaction_" + std::to_string(number)] =
            "each block-form chain's 4-bit line drives three of the slices' carries and a signal of its own; the "
            "netlist keeps a copy of that joined output, which nothing reads and this routine does not feed";
    for (int number : {258, 287})
        all["transaction_" + std::to_string(number)] =
            "each flip-flop's model keeps room for a signal that none of its processes reads, and that nothing "
            "drives";
    for (int number : {1254, 1272, 1308, 1309})
        all["transaction_" + std::to_string(number)] =
            "signals of the DSP wrapper that this wiring does not have: its status reaches the slice without them";
    for (int number :
         {1550, 1551, 1557, 1564, 1565, 1566, 1567, 1573, 1584, 1585, 1627, 1628, 1644, 1645, 1649, 1650})
        all["transaction_" + std::to_string(number)] =
            "signals of the rounding that this wiring does not have: its fields reach the gate and the alignment "
            "unit without them";
    return all;
}();

/// A net that has a routine of its own runs it as it is fed, within the routine that feeds it.
void read_by_netlist(const wiring& wires, const wiring::signal& signal, effects& expected) {
    for (const auto& reader : signal.readers) expected.woken.insert(wires.processes[reader.process].record);
    for (const auto& feed : signal.feeds) {
        const auto& net = wires.signals[feed.target];
        expected.fed.insert(net.record);
        if (!net.routine.empty()) read_by_netlist(wires, net, expected);
    }
}

effects done_by_routine(session& design, const wiring::signal& signal) {
    static void* const library = host::load_model(BUILD_FOLDER, "Talvane");
    using routine = const byte*(design_image*, const byte*, integer, integer, integer);
    const auto update = reinterpret_cast<routine*>(platform::find_symbol(library, signal.routine));
    std::vector<byte> changed(std::size_t(signal.width));
    const byte* current = &design.kernel().image().at<byte>(signal.value);
    for (std::size_t k = 0; k < changed.size(); ++k)
        changed[k] = current[k] == logic('0').code ? logic('1').code : logic('0').code;

    spy calls{design.kernel().image()};
    update(&design.kernel().image(), changed.data(), 0, 0, signal.width);
    effects seen;
    for (const std::string& call : calls.take()) {
        std::istringstream words{call};
        std::string operation;
        image_offset at = 0;
        words >> operation >> at;
        if (operation.starts_with("wake")) seen.woken.insert(at);
        if (operation == "propagate") seen.fed.insert(at);
    }
    return seen;
}

TEST(talvane_routines, wake_the_readers_of_their_signal_and_feed_its_nets) {
    const snapshot elaborated = this_design.elaborate({});
    session design{elaborated};
    const wiring& wires = design.kernel().wires();
    int checked = 0;
    for (const auto& signal : wires.signals) {
        if (signal.routine.empty() || exceptions.contains(signal.routine)) continue;
        effects expected;
        read_by_netlist(wires, signal, expected);
        EXPECT_EQ(done_by_routine(design, signal), expected) << signal.routine;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

/// The functions that the model exports under names with this start, from the listing that the build makes
/// beside it.
std::set<std::string> exported(const std::string& start) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{std::string(BUILD_FOLDER) + "/corvel.dir"})
        if (entry.path().filename().string().starts_with("Talvane_"))
            for (const auto& file : std::filesystem::directory_iterator{entry.path()})
                if (file.path().extension() == ".symbols") {
                    std::ifstream lines{file.path()};
                    // A line is `name kind address`; the kind of an exported function is T.
                    for (std::string name, kind; lines >> name >> kind;) {
                        if (name.starts_with('_')) name.erase(0, 1);
                        if (kind == "T" && name.starts_with(start)) names.insert(name);
                        lines.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
                    }
                }
    return names;
}

TEST(talvane_routines, each_updates_a_signal_of_the_design) {
    const snapshot elaborated = this_design.elaborate({});
    std::set<std::string> unused = exported("transaction_");
    EXPECT_GT(unused.size(), 100u);
    for (const auto& signal : elaborated.wires.signals) unused.erase(signal.routine);
    for (const std::string& name : unused) EXPECT_TRUE(exceptions.contains(name)) << name;
}

TEST(talvane_routines, each_process_function_runs_some_instance) {
    const snapshot elaborated = this_design.elaborate({});
    std::set<std::string> idle = exported("execute_");
    EXPECT_GT(idle.size(), 700u);
    for (const auto& process : elaborated.wires.processes) idle.erase(process.function);
    EXPECT_EQ(idle, std::set<std::string>{});
}

} // namespace
} // namespace corvel::test::talvane_routines
