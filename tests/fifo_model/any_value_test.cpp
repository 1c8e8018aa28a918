// Whatever the inputs hold, the shift register keeps running, and works as before once they are clean.
#include "tests/support/session.hpp"

#include <random>

namespace corvel::test::any_value {

const std::string_view symbols = logic::symbols;
const std::vector<std::string> inputs{"clock", "clock_enable", "address", "data_in"};

/// Each element one of the nine values, or all of them the same one.
std::string any_value(std::mt19937& random, std::size_t width) {
    std::string value(width, symbols[random() % symbols.size()]);
    if (random() % 2) std::ranges::generate(value, [&] { return symbols[random() % symbols.size()]; });
    return value;
}

TEST(any_value, on_any_input_for_any_number_of_cycles_neither_stops_nor_spoils_the_register) {
    session model{"Rostemar"};
    std::mt19937 random{9};
    for (int step = 0; step < 4000; ++step) {
        const std::string& port = inputs[random() % inputs.size()];
        model.set(port, any_value(random, model.get(port).size()));
        ASSERT_NO_THROW(model.run(random() % 3 * 2500)) << "step " << step;
        ASSERT_EQ(model.get("data_out").find('?'), std::string::npos) << "step " << step;
    }
    model.take_reports();

    // Clean words fill the register again, and each comes back at its address.
    model.set("clock_enable", "1");
    model.set_number("address", 0);
    for (std::uint64_t n = 0; n < 1024; ++n) {
        model.set_number("data_in", n * 2654435761u % (1ull << 32));
        model.cycle();
    }
    for (std::uint64_t n = 0; n < 1024; ++n) {
        model.set_number("address", 1023 - n);
        model.run();
        ASSERT_EQ(model.number("data_out"), n * 2654435761u % (1ull << 32)) << "address " << 1023 - n;
    }
    EXPECT_EQ(model.take_reports(), report_list{});
}

} // namespace corvel::test::any_value
