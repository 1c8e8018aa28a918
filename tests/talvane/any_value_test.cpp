// Whatever the inputs hold, for however long, the exponential core keeps running, and once they are clean
// again its results are the integer version's.
#include "tests/support/exponential_reference.hpp"
#include "tests/support/session.hpp"

#include <random>

namespace corvel::test::talvane_any_value {
namespace {

const std::string_view symbols = logic::symbols;

/// Each element one of the nine values, or all of them the same one.
std::string any_value(std::mt19937& random, std::size_t width) {
    std::string value(width, symbols[random() % symbols.size()]);
    if (random() % 2) std::ranges::generate(value, [&] { return symbols[random() % symbols.size()]; });
    return value;
}

/// Most operands where the result is neither 1 nor a limit, some anywhere.
std::uint32_t any_operand(std::mt19937& random) {
    const std::uint32_t word = random();
    return random() % 4 ? (word & 0x807FFFFF) | (98 + word % 37) << 23 : word;
}

/// Once the inputs are clean, what the noise left in the pipeline, and a reset that it left behind, whose end
/// the valid waits out, are gone after these.
constexpr int settling_cycles = 3;

TEST(talvane_any_value, on_any_input_for_any_number_of_cycles_neither_stops_nor_spoils_the_core) {
    session model{"Talvane"};
    std::vector<std::pair<std::string, std::string>> clean_inputs;
    std::vector<std::string> outputs;
    for (const design::port& each : model.kernel().ports()) {
        if (each.is_input) clean_inputs.emplace_back(each.name, model.get(each.name));
        else outputs.push_back(each.name);
    }

    std::mt19937 random{17};
    for (int step = 0; step < 3000; ++step) {
        const std::string& port = clean_inputs[random() % clean_inputs.size()].first;
        model.set(port, any_value(random, model.get(port).size()));
        ASSERT_NO_THROW(random() % 4 ? model.run(random() % 3 * 2500) : model.cycle()) << "step " << step;
        for (const std::string& output : outputs)
            ASSERT_EQ(model.get(output).find('?'), std::string::npos) << output << " at step " << step;
        if (step % 100 == 0) model.take_reports();
    }
    model.take_reports();

    // The inputs as they were at time zero, and an operand each cycle, whose result comes a cycle later.
    for (const auto& [port, value] : clean_inputs) model.set(port, value);
    model.set("a_valid", "1");
    std::uint32_t previous = 0;
    for (int k = -settling_cycles; k <= 300; ++k) {
        const std::uint32_t operand = any_operand(random);
        model.set_number("a_data", operand);
        model.cycle();
        if (k <= 0) model.take_reports();
        else {
            ASSERT_EQ(model.get("result_valid"), "1") << "cycle " << k;
            ASSERT_EQ(model.get("result_data"), binary(exponential_reference(previous), 32))
                << "exp of " << binary(previous, 32);
        }
        previous = operand;
    }
    EXPECT_EQ(model.take_reports(), report_list{});
}

} // namespace
} // namespace corvel::test::talvane_any_value
