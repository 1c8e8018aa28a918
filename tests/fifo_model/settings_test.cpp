#include "tests/support/session.hpp"

namespace corvel::test::settings {

std::string sub(int number) { return "gastrel_v12_0_p_58f433c4_sub_" + std::to_string(number); }

/// The checker's parameters, by their frame offsets.
// clang-format off
enum setting {
    verbosity = 44, width = 48, depth = 52, has_address = 56, address_width = 60, for_speed = 64, variable_length = 68,
    output_register = 72, obsolete_option = 76, async_load = 80, async_clear = 84, async_set = 88, sync_load = 92,
    sync_clear = 96, sync_set = 100, has_enable = 104, clear_beats_set = 108, sync_beats_enable = 112, read_file = 116,
    chain_depth = 120
};
// clang-format on
using changes = std::vector<std::pair<setting, integer>>;

/// Checks Rostemar's own settings, with some of them changed.
void check(session& model, const changes& changed) {
    frame arguments;
    arguments.integers(verbosity, {0, 32, 1024, 1, 10, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128});
    for (auto [at, value] : changed) arguments.put(at, value);
    EXPECT_EQ(model.call(sub(17), arguments), 0);
}

void expect_findings(std::initializer_list<std::pair<changes, report_list>> cases) {
    session model{"Rostemar"};
    for (const auto& [changed, expected] : cases) {
        check(model, changed);
        EXPECT_EQ(model.take_reports(), expected) << testing::PrintToString(changed);
    }
}

auto fails(int length) { return std::pair{severity::failure, length}; }
auto warns(int length) { return std::pair{severity::warning, length}; }
auto notes(int length) { return std::pair{severity::note, length}; }

TEST(settings_check, each_bad_flag_is_named_in_order) {
#define FLAG(name, length) \
    std::tuple { name, " " #name " ", length }
    const auto flags = {FLAG(variable_length, 111),  FLAG(for_speed, 81),       FLAG(has_address, 78),
                        FLAG(has_enable, 79),        FLAG(output_register, 85), FLAG(clear_beats_set, 86),
                        FLAG(sync_beats_enable, 84), FLAG(async_clear, 81),     FLAG(async_set, 81),
                        FLAG(async_load, 82),        FLAG(sync_clear, 81),      FLAG(sync_set, 81),
                        FLAG(sync_load, 82),         FLAG(read_file, 81)};
#undef FLAG
    session model{"Rostemar"};
    changes all{{obsolete_option, 1}, {width, 0}};
    report_list in_order;
    for (auto [flag, name, length] : flags) {
        check(model, {{flag, 2}});
        const auto messages = model.take_messages();
        ASSERT_EQ(messages.size(), 1u) << name;
        EXPECT_NE(messages[0].find(name), std::string::npos) << messages[0];
        all.emplace_back(flag, -1);
        in_order.push_back(fails(length));
    }
    in_order.insert(in_order.end(), {warns(95), fails(93), fails(89), fails(89)});
    check(model, all);
    EXPECT_EQ(model.take_reports(), in_order);
}

TEST(settings_check, width_controls_and_verbosity) {
    expect_findings({
        {{}, {}},
        {{{verbosity, 1}, {width, 256}}, {}},
        {{{width, 257}}, {fails(93)}},
        {{{verbosity, 2}}, {notes(52), notes(57)}},
        {{{verbosity, 2}, {variable_length, 2}}, {fails(111), notes(52), notes(57)}},
        {{{async_set, 1}, {sync_load, 1}, {sync_set, 1}}, {}},
        {{{verbosity, 1}, {async_set, 1}, {sync_load, 1}, {sync_set, 1}}, {warns(97), warns(96)}},
        {{{verbosity, 1}, {output_register, 1}, {async_clear, 1}, {async_set, 1}}, {}},
        {{{output_register, 1}, {sync_load, 1}, {sync_set, 1}, {async_set, 1}}, {fails(89)}},
        {{{verbosity, 1}, {output_register, 1}, {async_load, 1}, {async_clear, 1}, {sync_clear, 1}},
         {fails(89), warns(181)}},
        {{{verbosity, 2},
          {for_speed, 1},
          {chain_depth, 1024},
          {output_register, 1},
          {sync_set, 1},
          {has_enable, 1}},
         {notes(53), notes(128), notes(138), notes(57)}},
    });
}

TEST(settings_check, depths_of_a_fixed_length) {
    const auto fixed = [](integer words, integer registered) {
        return changes{{variable_length, 0}, {depth, words}, {output_register, registered}};
    };
    expect_findings({
        {{{variable_length, 0}, {verbosity, 2}}, {warns(92), notes(57)}},
        {fixed(0, 0), {}},
        {fixed(-1, 0), {fails(98)}},
        {fixed(1088, 0), {}},
        {fixed(1089, 0), {fails(98)}},
        {fixed(1, 1), {}},
        {fixed(1, 2), {fails(85), fails(120)}},
        {fixed(1089, 1), {}},
        {fixed(1090, 1), {fails(120)}},
    });
}

TEST(settings_check, depths_of_a_variable_length) {
    const auto fast = [](integer words, integer registered, integer chain) {
        return changes{
            {verbosity, 2}, {for_speed, 1}, {depth, words}, {output_register, registered}, {chain_depth, chain}};
    };
    expect_findings({
        {{{has_address, 0}, {address_width, 0}}, {fails(89), fails(74), fails(86)}},
        {{{depth, 1025}}, {fails(109)}},
        {{{depth, integer_low}}, {fails(109)}},
        {{{depth, 1025}, {output_register, 1}}, {}},
        {{{depth, 1}, {output_register, 1}}, {fails(149)}},
        {{{depth, 2000}, {output_register, 2}}, {fails(85)}},
        {{{depth, 2000}, {for_speed, 2}}, {fails(81)}},
        {fast(1024, 0, 128), {notes(53), notes(108), notes(57)}},
        {fast(1026, 0, 128), {notes(53), fails(109), notes(131), notes(57)}},
        {fast(1027, 0, 128), {notes(53), fails(109), notes(57)}},
        {fast(1024, 1, 1023), {notes(53), notes(107), notes(57)}},
        {fast(1025, 1, 128), {notes(53), notes(156), notes(57)}},
        {fast(1026, 1, 128), {notes(53), fails(149), notes(57)}},
    });
}

TEST(settings_check, the_address_must_fit_the_depth) {
    session model{"Rostemar"};
    for (integer bits = 1; bits <= 10; ++bits) {
        for (integer words : {(1 << bits) / 2 + 1, 1 << bits}) {
            SCOPED_TRACE(words);
            check(model, {{verbosity, 1}, {depth, words}, {address_width, bits}});
            EXPECT_EQ(model.take_reports(), report_list{});
            check(model, {{verbosity, 1}, {depth, words}, {address_width, bits + 1}});
            EXPECT_EQ(model.take_reports(), report_list{bits <= 4 ? warns(119) : fails(bits < 10 ? 85 : 86)});
            check(model, {{depth, words}, {address_width, bits + 1}});
            const auto messages = model.take_messages();
            ASSERT_EQ(messages.size(), bits > 4);
            for (const auto& message : messages)
                EXPECT_TRUE(message.ends_with(std::to_string(bits) + '.')) << message;
        }
    }
}

TEST(sizes, from_the_settings) {
    struct {
        int number;
        std::vector<integer> arguments;
        integer expected;
    } const cases[] = {
        {18, {1024, 7, 1, 1024}, 1},
        {18, {1025, 7, 1, 1024}, 2},
        {18, {-5, 7, 1, 2}, 0},
        {18, {1025, 7, 0, 0}, 0},
        {18, {integer_high, 7, 1, 1}, integer_high},
        {19, {9, 1, 0, 7, 16}, 17},
        {19, {9, 16, 0, 7, 16}, 16},
        {19, {9, 17, 0, 7, 16}, 32},
        {19, {9, 17, 0, 7, -16}, 32},
        {19, {9, integer_low, 0, 7, -1}, integer_low},
        {19, {3, 17, 1, 7, 16}, 16},
        {19, {-1, 17, 1, 7, 16}, 16},
        {19, {10, 17, 2, 7, 16}, 1024},
        {19, {10, 17, 3, 7, 16}, 17},
        {20, {1, 1, 1, 0, 0, 0, 0, 0}, 1},
        {20, {10, 1, 0, 0, 0, 0, 0, 1}, 9},
        {20, {10, 1, 0, 0, 0, 0, 0, 0}, 10},
        {20, {10, 0, 1, 1, 1, 1, 1, 1}, 10},
        {21, {-3, 0, 0, 0, 0, 0, 2}, 1},
        {21, {0, 0, 0, 0, 0, 0, 1}, 0},
        {21, {1, 1, 1, 1, 1, 1, 0}, 0},
        {24, {5, 6, 0}, 5},
        {24, {5, 6, 2}, 6},
    };
    session model{"Rostemar"};
    for (const auto& [number, arguments, expected] : cases)
        EXPECT_EQ(model.call(sub(number), arguments), expected) << number << testing::PrintToString(arguments);
    EXPECT_EQ(model.call("brenn_utils_v3_0_p_426cd889_sub_7", {-4, -9}), -4);
    EXPECT_THROW(model.call(sub(18), {5, 7, 1, 0}), failed_check);
    EXPECT_THROW(model.call(sub(19), {9, 17, 0, 7, 0}), failed_check);
}

TEST(sizes, from_the_family) {
    session model{"Rostemar"};
    for (auto [family, words, stages, address_bits, pipeline] : {std::tuple{"Ombreth", 17, 32, 5, 128},
                                                                 {"ombreth", 16, 16, 4, 128},
                                                                 {"drazhun", 17, 32, 5, 256},
                                                                 {"elsewhere", 17, 16, 4, 64}}) {
        frame arguments;
        arguments.string(44, family).put(64, words);
        EXPECT_EQ(model.call(sub(22), arguments), stages) << family;
        EXPECT_EQ(model.call(sub(23), arguments), address_bits) << family;
        EXPECT_EQ(model.call(sub(25), arguments), pipeline) << family;
    }
}

} // namespace corvel::test::settings
