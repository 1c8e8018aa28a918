#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

#include <deque>
#include <dlfcn.h>
#include <random>

namespace corvel {

/// The slot through which the shift process last lent its clock to `rising_edge`, as the kernel sees it.
static std::array<std::uint32_t, 14> lent_clock;

bool vakt_vhdl_event_signal_parameter(const signal_parameter* slot, integer offset, integer count) {
    static const auto in_kernel = reinterpret_cast<decltype(&vakt_vhdl_event_signal_parameter)>(
        dlsym(RTLD_NEXT, "vakt_vhdl_event_signal_parameter"));
    lent_clock = load<decltype(lent_clock)>(slot);
    return in_kernel(slot, offset, count);
}

} // namespace corvel

namespace corvel::test::shifting {

using calls = std::vector<std::string>;

/// The kernel calls of each delta cycle, until the design has settled.
std::vector<calls> deltas(session& model) {
    spy watch{model.kernel().image(), 39316};
    std::vector<calls> all;
    while (model.kernel().step()) all.push_back(watch.take());
    return all;
}

TEST(shift_register, agrees_with_a_plain_array) {
    session model{"Rostemar"};
    std::deque<std::uint32_t> stages(1024);
    std::mt19937 random{1};
    for (int row = 0; row < 5000; ++row) {
        const std::uint32_t word = random(), address = random() % 1024, enable = random() % 4 != 0;
        model.set_number("data_in", word);
        model.set_number("address", address);
        model.set_number("clock_enable", enable);
        model.cycle();
        if (enable) stages.push_front(word), stages.pop_back();
        ASSERT_EQ(model.number("data_out"), stages[address]) << "row " << row;
    }
    EXPECT_EQ(model.take_reports(), report_list{});
}

TEST(shift_register, each_change_takes_its_road_one_delta_at_a_time) {
    session model{"Rostemar"};
    const calls clock_event{"wake 107224", "event_callback", "event", "event_callback"};
    const calls shift = [&] {
        calls all = clock_event;
        all.push_back("setback0 67856 67988 32768");
        return all;
    }();
    const calls select{"wake 140096", "setback0 656 100860 32"}, show{"wake 106440", "setback0 560 67204 32"};

    model.set("clock", "1"); // zeros into zeros: scheduled, but no change
    EXPECT_EQ(deltas(model), (std::vector<calls>{shift, {}}));
    model.set("clock", "0");
    EXPECT_EQ(deltas(model), std::vector<calls>{clock_event});

    model.set("clock", "1");
    model.set_number("data_in", 5); // in the same delta, and still in time
    EXPECT_EQ(deltas(model), (std::vector<calls>{shift, select, show, {}}));
    EXPECT_EQ(model.number("data_out"), 5u);

    model.set_number("address", 1);
    EXPECT_EQ(deltas(model), (std::vector<calls>{{"wake 106928", "setback0 696 67692 10"}, select, show, {}}));
    EXPECT_EQ(model.number("data_out"), 0u);

    model.set("clock_enable", "0");
    EXPECT_EQ(deltas(model), (std::vector<calls>{{"wake 106240", "setback0_size1 600 67004"}, {}}));
}

TEST(shift_register, lends_its_clock_in_the_slot_that_this_kernel_reads) {
    session model{"Rostemar"};
    constexpr image_offset clock_handle = 39316 + 112;
    auto* handle = &model.kernel().image().at<std::uint32_t>(clock_handle);
    handle[4] = 0x5107'0004; // a word that only the kernel knows the meaning of
    model.set("clock", "1");
    model.run();
    EXPECT_EQ(lent_clock[0], 0u);
    for (auto [slot_word, handle_word] : {std::pair{2, 0}, {3, 1}, {5, 3}, {6, 4}})
        EXPECT_EQ(lent_clock[slot_word], handle[handle_word]) << "slot word " << slot_word;
}

TEST(shift_register, only_a_rising_edge_with_a_settled_enable_shifts) {
    struct {
        const char *clock_before, *clock_after, *enable_before, *enable_after;
        bool shifts;
    } const cases[] = {
        {"0", "H", "1", "1", true},  {"L", "1", "1", "1", true},  {"1", "0", "1", "1", false},
        {"X", "1", "1", "1", false}, {"U", "1", "1", "1", false}, {"0", "1", "H", "H", false},
        {"0", "1", "X", "X", false}, {"0", "1", "0", "1", false}, {"0", "1", "1", "0", true},
    };
    for (const auto& c : cases) {
        session model{"Rostemar"};
        model.set("clock", c.clock_before);
        model.set("clock_enable", c.enable_before);
        model.run(1);
        model.set_number("data_in", 1);
        model.set("clock", c.clock_after);
        model.set("clock_enable", c.enable_after);
        model.run(1);
        EXPECT_EQ(model.number("data_out"), c.shifts) << "case " << &c - cases;
    }
}

TEST(shift_register, metavalues_shift_through_and_an_unknown_address_shows_the_first_stage) {
    session model{"Rostemar"};
    const std::string word = "UX01ZWLH-" + std::string(23, '1');
    model.set("data_in", word);
    model.cycle();
    model.set("address", "00000001X1");
    model.run();
    EXPECT_EQ(model.get("data_out"), word);
    EXPECT_EQ(model.take_reports(), (report_list{{severity::warning, 55}}));
}

TEST(numeric_std, to_integer_and_to_01) {
    session model{"Rostemar"};
    const auto warning = [](int length) {
        return length ? report_list{{severity::warning, length}} : report_list{};
    };
    for (auto [symbols, value, length] : {std::tuple{"0000000101", 5, 0},
                                          {"H0000000L1", 513, 0},
                                          {"1U", 0, 55},
                                          {"X1", 0, 55},
                                          {"1Z1", 0, 55},
                                          {"W", 0, 55},
                                          {"1--", 0, 55},
                                          {"", 0, 50}}) {
        EXPECT_EQ(
            model.call("ieee_p_4a0ffec9_sub_3", frame{}.vector(44, symbols, to(1, integer(std::strlen(symbols))))),
            value)
            << symbols;
        EXPECT_EQ(model.take_reports(), warning(length)) << symbols;
    }

    const auto to_01 = [&](std::string_view symbols) {
        return model.call_vector("ieee_p_4a0ffec9_sub_4",
                                 frame{}.vector(60, symbols, to(1, integer(symbols.size()))).put(80, logic('Z')));
    };
    EXPECT_EQ(to_01("0L1H"), (text_result{"0011", downto(3, 0)}));
    EXPECT_EQ(to_01("01XH"), (text_result{"ZZZZ", downto(3, 0)}));
    EXPECT_EQ(to_01(""), (text_result{"", {0, 1, 0, -1}}));
    EXPECT_EQ(model.take_reports(), warning(47));
}

} // namespace corvel::test::shifting
