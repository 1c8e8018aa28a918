// Update routines, called as the kernel calls them, on signals of their own whose records lie where the
// routines expect them. Whatever they wake lies in a stretch of the image that holds no process, which the
// kernel takes for its first.
#include "elaboration/talvane/cells.hpp"
#include "elaboration/talvane/packages.hpp"
#include "exp_core/core_top.hpp"
#include "exp_core/outer_top.hpp"
#include "exp_core/placement.hpp"
#include "simulator/host/loader.hpp"
#include "simulator/platform.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::routines {
namespace {

using calls = std::vector<std::string>;

// A design of bare signals, each tied to one update routine by its site, with a single delay line
// as its cell. The routines address records at fixed offsets, so the layout matters more than the
// behaviour.
snapshot signals_alone() {
    netlist n = talvane::packages();
    auto &d = n.signal<wire<>>("d"), &q = n.signal<wire<>>("q");
    talvane::delay<line_1>(n, "line", d, q);
    n.input("d", d);
    // The stretch covers the records that the tests expect to be woken, from 410704 to beyond
    // 806068, so a wake writes into reserved memory and not over a signal.
    n.reserve(334080, 940000 - 334080, "the instances");
    // The signal type appears in no parameter and cannot be deduced, which is why the calls below
    // spell out operator().
    const auto own = [&]<class Signal>(const char* name, routine_site site) {
        n.update_by(n.signal<Signal>(name), site);
    };
    own.operator()<wire<>>("clock", routine<0>());
    own.operator()<wire<0>>("upper field", routine<88>());
    own.operator()<wire<5>>("comparator carries", routine<254>());
    own.operator()<wire<33>>("fixed magnitude", routine<121>());
    own.operator()<wire<>>("overflow", routine<165>());
    own.operator()<wire<>>("late overflow", routine<167>());
    own.operator()<wire<>>("reduction sign", routine<127>());
    own.operator()<wire<>>("flip-flop clock", routine<287>());
    own.operator()<wire<>>("first flag source", routine<61>());
    own.operator()<wire<>>("result valid", routine<94>());
    return n.finish();
}

// Calls single routines on an image of its own and returns what they asked of the kernel. Signal
// values and process flags last from one run to the next, so the order of runs within a test
// matters.
class routine_call {
public:
    routine_call() : watch_{design_.kernel().image()} {}

    design_image& image() { return design_.kernel().image(); }
    calls run(int number, std::string_view symbols, integer offset) {
        // Loaded once and shared by all the tests in the process; the routines are then found by
        // number, as in "transaction_254".
        static void* const library = host::load_model(BUILD_FOLDER, "Talvane");
        using routine = const byte*(design_image*, const byte*, integer, integer, integer);
        const auto function =
            reinterpret_cast<routine*>(platform::find_symbol(library, "transaction_" + std::to_string(number)));
        const auto value = to_logic(symbols);
        // The offset counts elements from the start of the signal, and the size is the number of
        // symbols, so an empty string passes a length of 0.
        function(&image(), reinterpret_cast<const byte*>(value.data()), 0, offset, integer(value.size()));
        // Taking the calls empties the record, so each result covers one run.
        return watch_.take();
    }

private:
    // Must stay above the spy: members are initialised in the order of declaration, and the spy's
    // constructor needs this design's image.
    session design_{signals_alone()};
    spy watch_;
};

calls wakes(std::initializer_list<image_offset> records, const char* kind = "wake") {
    calls expected;
    // The brackets make a string first; without them two character pointers would be added, which
    // does not compile.
    for (image_offset at : records) expected.push_back(kind + (" " + std::to_string(at)));
    return expected;
}
calls operator+(calls a, const calls& b) { return a.insert(a.end(), b.begin(), b.end()), a; }

// A routine that keeps events gives the notice alone when the value stays the same, and all three
// calls when it changes.
const calls notice = {"event_callback"}, event = {"event_callback", "event", "event_callback"};

} // namespace

TEST(routines, the_clock_wakes_all_that_it_clocks_and_keeps_its_events) {
    routine_call clock;
    EXPECT_EQ(clock.run(0, "0", 0), notice);
    const calls clocked = clock.run(0, "1", 0);
    // Twenty calls in all: 17 before the event and the three of the event itself.
    ASSERT_EQ(clocked.size(), 17u + event.size());
    EXPECT_EQ(calls(clocked.begin(), clocked.begin() + 4),
              wakes({CORVEL_OUTER_TOP(register_clear), CORVEL_OUTER_TOP(watch_reset),
                     placement::valid_line_block + offsetof(valid_line, load),
                     placement::valid_line_block + offsetof(valid_line, load_second)}));
    EXPECT_EQ(clocked[12], "wake " + std::to_string(placement::dsp_clock_buffer));
    EXPECT_EQ(clocked[13], "wake " + std::to_string(CORVEL_CORE_TOP(clock_zero)));
    EXPECT_EQ(calls(clocked.end() - 3, clocked.end()), event);
    EXPECT_EQ(clock.run(0, "1", 0), notice);
}

TEST(routines, an_empty_vector_never_changes) {
    routine_call upper;
    EXPECT_EQ(upper.run(88, "", 0), notice);
}

TEST(routines, range_wakes_follow_the_bytes_that_changed) {
    routine_call carries;
    const calls propagation = {"propagate 310576"};
    const auto compare = [](int low, int high) {
        return calls{"netrange " + std::to_string(low) + ' ' + std::to_string(high)};
    };
    // Element 0 alone changes, and it lies in both watched ranges, 0 to 3 and 0 to 0, so both
    // records wake.
    EXPECT_EQ(carries.run(254, "1000", 0),
              propagation + compare(0, 3) + wakes({410704}) + compare(0, 0) + wakes({410804}));
    // Now element 2 changes and element 0 keeps its 1. Both ranges are compared, but just the
    // wider one wakes its record.
    EXPECT_EQ(carries.run(254, "1010", 0), propagation + compare(0, 3) + wakes({410704}) + compare(0, 0));
    // Element 4 lies outside both ranges, so the change goes to the net without a comparison. The
    // same value again does nothing at all.
    EXPECT_EQ(carries.run(254, "1", 4), propagation);
    EXPECT_EQ(carries.run(254, "1", 4), calls{});

    // A ready wake waits for its process to have run once.
    EXPECT_EQ(carries.run(121, "1", 12), calls{});
    // The flag is set by hand, as no process runs at this record. The run before has already
    // stored the 1 in element 12, so the next one sends 0 to make a change.
    carries.image().at<process_record>(CORVEL_CORE_TOP(to_register)).ready_flag = true;
    EXPECT_EQ(carries.run(121, "0", 12), wakes({CORVEL_CORE_TOP(to_register)}, "wake_immediate"));
    // Element 9 also falls in the range 0 to 9 and wakes a second record, which element 12 did
    // not.
    EXPECT_EQ(carries.run(121, "1", 9), wakes({CORVEL_CORE_TOP(to_register)}, "wake_immediate") + compare(0, 9) +
                                            wakes({CORVEL_CORE_TOP(cut_index)}));
}

TEST(routines, propagate_to_their_nets) {
    routine_call flags;
    EXPECT_EQ(flags.run(165, "1", 0), calls{"propagate 318872"});
    EXPECT_EQ(flags.run(167, "1", 0), calls{"propagate 318872"});
    EXPECT_EQ(flags.run(61, "1", 0), (calls{"propagate 319680", "propagate 320680"}));
}

TEST(routines, long_lists_wake_pairs_in_order) {
    routine_call sign;
    const calls woken = sign.run(127, "1", 0);
    // 69 wakes and two propagations. After the first record the pairs shown lie 456 bytes apart,
    // such as 755124 and 755580.
    ASSERT_EQ(woken.size(), 69u + 2);
    EXPECT_EQ(calls(woken.begin(), woken.begin() + 5), wakes({740248, 755124, 755580, 756972, 757428}));
    EXPECT_EQ(calls(woken.end() - 4, woken.end()),
              wakes({805612, 806068}) + calls({"propagate 315744", "propagate 316152"}));
}

TEST(routines, waiting_wakes_come_before_static_ones) {
    routine_call valid;
    EXPECT_EQ(valid.run(94, "1", 0), wakes({CORVEL_OUTER_TOP(copy_valid)}) + event);
    // Without this flag the first run skipped the enable process; with it, the same routine wakes
    // that process ahead of the copy.
    valid.image().at<process_record>(CORVEL_OUTER_TOP(enable)).waiting_flag = true;
    EXPECT_EQ(valid.run(94, "0", 0), wakes({CORVEL_OUTER_TOP(enable), CORVEL_OUTER_TOP(copy_valid)}) + event);
    EXPECT_EQ(valid.run(287, "1", 0), event);
    EXPECT_EQ(valid.run(287, "1", 0), notice);
}

} // namespace corvel::test::routines
