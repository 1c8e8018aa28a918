// No integer argument, however large or negative, makes a function of the runtime, the building blocks or
// the ROM package hang or crash: each one returns, or fails one of the kernel's checks, and leaves both
// stacks as it found them. Every combination of the values below is tried in each function's integers.
#include "tests/packages/names.hpp"

namespace corvel::test::any_argument_of_the_packages {
namespace {

enum class result { scalar, real_number, vector, text, reals };
/// A `text` is a selector, a coefficient or digits; an `address` is a ROM's; `indices` are an array of integers;
/// a `choice` is an enumeration and a `flag` a boolean, 0 or 1.
enum class argument { number, real_number, text, address, indices, choice, flag, level };

struct function {
    std::string name;
    result kind;
    std::vector<argument> arguments;
};

std::string rom_package(int number) { return "fendral_v7_0_p_6f1d3dd8_sub_" + std::to_string(number); }

using enum argument;
const function functions[] = {
    {"ieee_p_4a0ffec9_sub_17", result::scalar, {number, number}},
    {"ieee_p_4a0ffec9_sub_18", result::scalar, {number, number}},
    {"ieee_p_4a0ffec9_sub_19", result::scalar, {number}},
    {"ieee_p_d09549db_sub_86", result::scalar, {number, number}},
    {"ieee_p_d09549db_sub_87", result::scalar, {number, number}},
    {"ieee_p_2e2d482b_sub_94", result::scalar, {number, number}},
    {"ieee_p_ecc547d1_sub_45", result::reals, {indices, real_number, number}},
    {"ieee_p_ecc547d1_sub_47", result::real_number, {real_number, number}},

    {mordane(95), result::scalar, {number}},
    {mordane(97), result::scalar, {number, number, number}},
    {mordane(98), result::scalar, {number}},
    {mordane(109), result::scalar, {number, number}},
    {mordane(117), result::scalar, {number, number, number, number}},
    {mordane(118), result::scalar, {number, number}},
    {mordane(119), result::scalar, {number, number}},
    {mordane(120), result::scalar, {number, number, flag}},
    {mordane(116), result::scalar, {text, number}},
    {mordane(112), result::scalar, {text, number}},
    {mordane(114), result::text, {text, number, choice, number}},
    {mordane(121), result::scalar, {text, number, choice, flag}},
    {utils(22), result::vector, {text, number, level}},
    {utils(23), result::vector, {text, number}},
    {utils(25), result::scalar, {number, number}},
    {utils(26), result::scalar, {number, number}},
    {"pimsel_v2_0_p_4f3a5aaa_sub_44", result::scalar, {number}},

    {rom_package(48), result::scalar, {number, text, number}},
    {rom_package(49), result::scalar, {number, text, number}},
    {rom_package(50), result::scalar, {number, text, number}},
    {rom_package(51), result::vector, {number, text, number, address}},
    {rom_package(52), result::scalar, {number, text, number}},
    {rom_package(53), result::scalar, {number, text}},
    {rom_package(63), result::scalar, {number}},
    {rom_package(64), result::scalar, {number}},
    {rom_package(65), result::scalar, {number}},
    {rom_package(66), result::vector, {number, address}},
};

const integer integers[] = {
    0, 1, -1, 2, 3, 23, 52, 1000, integer_low, integer_low + 1, integer_high, integer_high - 1};
const real reals[] = {0.0, -1.5, 1e300, std::numeric_limits<real>::infinity()};
/// Both of the ROM package's sets, coefficients, and what fits none of them.
const std::string texts[] = {"", "divide_by_ln2", "mul_ln2", "0110", "1000000000000000000000000000000000001"};
const std::string addresses[] = {"", "0000000001", "1X11111111"};
const std::vector<integer> index_lists[] = {{}, {0, 2}};

std::size_t value_count(argument each) {
    switch (each) {
    case number: return std::size(integers);
    case real_number: return std::size(reals);
    case text: return std::size(texts);
    case address: return std::size(addresses);
    case indices: return std::size(index_lists);
    case choice:
    case flag:
    case level: return 2;
    }
    return 0;
}

/// Fills the frame with the `choices`-th value of each argument, where each lies by its type.
void put_arguments(frame& arguments, const function& called, std::span<const std::size_t> choices) {
    std::size_t at = called.kind == result::scalar || called.kind == result::real_number ? 44 : 60;
    for (std::size_t n = 0; n < choices.size(); ++n) {
        const std::size_t k = choices[n];
        switch (called.arguments[n]) {
        case number: arguments.put(at, integers[k]), at += 4; break;
        case real_number: at = (at + 7) / 8 * 8, arguments.put(at, reals[k]), at += 8; break;
        case text: arguments.string(at, texts[k]), at += 20; break;
        case address: arguments.vector(at, addresses[k]), at += 20; break;
        case indices: arguments.array(at, index_lists[k], to(1, integer(index_lists[k].size()))), at += 20; break;
        case choice: arguments.put(at, integer(k)), at += 4; break;
        case flag: arguments.put(at, bool(k)), at += 1; break;
        case level: arguments.put(at, logic{k ? 'Z' : '0'}), at += 1; break;
        }
    }
}

/// Calls the function once for every combination of its arguments' values.
void try_every_combination(session& model, const function& called, int& returned, int& refused) {
    std::vector<std::size_t> choices(called.arguments.size());
    do {
        frame arguments;
        put_arguments(arguments, called, choices);
        try {
            switch (called.kind) {
            case result::scalar: model.call(called.name, arguments); break;
            case result::real_number: model.call<real>(called.name, arguments); break;
            case result::vector: model.call_vector(called.name, arguments); break;
            case result::text: model.call_string(called.name, arguments); break;
            case result::reals: model.call_array<real>(called.name, arguments); break;
            }
            ++returned;
        } catch (const failed_check&) {
            ++refused;
        }
        model.take_reports();
        // The next combination, the first argument counting fastest.
        std::size_t n = 0;
        for (; n < choices.size() && ++choices[n] == value_count(called.arguments[n]); ++n) choices[n] = 0;
        if (n == choices.size()) break;
    } while (true);
}

TEST(any_argument, of_the_other_packages_integer_functions_returns_or_fails_a_check) {
    session model{"Talvane"};
    for (const function& called : functions) {
        int returned = 0, refused = 0;
        try_every_combination(model, called, returned, refused);
        EXPECT_GT(returned, 0) << called.name;
    }
}

} // namespace
} // namespace corvel::test::any_argument_of_the_packages
