/*
 * Checks the lookup tables of the exponential core and the two-stage units that multiply by a
 * constant through them. Tables come from the units' own build functions; small netlists then hold
 * one unit, with adders and address lines where it needs them, and a session drives the address
 * and reads the output. The expected values are computed from the same tables or from the ROM
 * package, so a failure points at lookup, wiring or rounding. The tests also pin the order of the
 * scheduling calls, which a change of process structure would alter even where the values stay
 * right.
 */
#include "elaboration/talvane/tables.hpp"
#include "exp_core/rom_stage.hpp"
#include "tests/exp_core/wiring.hpp"

#include <random>

namespace corvel::test::roms {

using talvane::built_table;

// Wraps one ROM between an address input and a data output. The constants of both two-stage units
// are defined before the instance, whichever ROM is asked for, and the caller's table becomes the
// initial value of the unit's own.
template <class Unit> snapshot single(const typename Unit::shape::table& table) {
    netlist n = talvane::packages();
    n.define<quotient_unit::constants>(), n.define<multiple_unit::constants>();
    auto& unit = n.instance<Unit>("rom");
    n.initial(unit.table, table);
    auto& address = n.signal<wire<Unit::address_width>>("address");
    n.connect(unit.address, address);
    n.input("address", address), n.output("data", unit.data);
    return n.finish();
}

// Builds the table once, loads it into a design and compares the output with the stored word at
// each address. It then pins the calls that a single change of address causes.
template <class Unit> void looks_up_every_word() {
    using table = typename Unit::shape::table;
    const table words = built_table<Unit, table>([](context& cx) { return Unit::build(cx); });
    session design{single<Unit>(words)};
    for (integer address = 0; address < table::bounds.length; ++address) {
        design.set_number("address", std::uint64_t(address)), design.run();
        ASSERT_EQ(design.get("data"), to_symbols(words[address].elements)) << address;
    }
    // The index runs downwards, as in 1023 downto 0, so address 0 is the last element in memory. A
    // lookup that took the address as a plain offset would read the table backwards.
    EXPECT_EQ(to_symbols(words[0].elements), to_symbols(words.elements.back().elements)) << "stored last";
    const std::string width = std::to_string(width_of<typename Unit::shape::word>);
    // The loop has left the address at the last word, all ones, so going to all zeros is a real
    // change and sets the lookup off.
    EXPECT_EQ(operations_after(design, "address", std::string(Unit::address_width, '0')),
              (std::vector<std::string>{"setback0 " + width, "setback0 " + width, "fast 0 " + width,
                                        "slow 0 " + width + " 0"}));
}

TEST(rom, looks_up_every_word_of_the_two_single_tables) {
    looks_up_every_word<exp_rom>();
    looks_up_every_word<residual_rom>();
}

/// The words that the ROM package gives, by address.
std::map<integer, std::string> package_words(integer count, integer address_width, auto word_at) {
    // Words are turned into strings inside the callback, so the result holds no reference into the
    // image that evaluate lends.
    std::map<integer, std::string> words;
    netlist n = talvane::packages();
    evaluate(n, [&](design_image& image) {
        context cx{image};
        for (integer a = 0; a < count; ++a) {
            const vector_ref word = word_at(cx, numeric_std::to_unsigned_of_size(cx, a, address_width));
            words[a] = to_symbols({word.begin(), word.end()});
        }
    });
    return words;
}

TEST(rom, builds_its_tables_from_the_package_and_tells_their_widths) {
    auto expected_exp =
        package_words(1024, 10, [](context& cx, vector_ref a) { return rom_tables::exp_word(cx, 23, a); });
    auto expected_residual =
        package_words(64, 6, [](context& cx, vector_ref a) { return rom_tables::residual_word(cx, a); });
    // The table is left at its default, because this design serves just to call the model's
    // functions; the words come from what they return.
    session design{single<residual_rom>({})};
    frame exp_arguments, arguments;
    const auto exp_table =
        design.call_record<exp_rom::shape::table>("fendral_v7_0_a_d0ddaf6_5a6493e6_sub_685", exp_arguments);
    // The frame goes in empty and holds the bounds of the result after the call: 1024 words of 27
    // bits. The residual table below has 64 words of 6 bits.
    EXPECT_EQ((exp_arguments.get<std::array<array_bounds, 2>>(44)), (std::array{downto(1023, 0), downto(26, 0)}));
    const auto residual =
        design.call_record<residual_rom::shape::table>("fendral_v7_0_a_30508f26_5a6493e6_sub_686", arguments);
    EXPECT_EQ((arguments.get<std::array<array_bounds, 2>>(44)), (std::array{downto(63, 0), downto(5, 0)}));
    // Both ends of the index and two addresses between them are enough to expose a reversed or
    // shifted table.
    for (integer a : {0, 1, 517, 1023}) EXPECT_EQ(to_symbols(exp_table[a].elements), expected_exp[a]) << a;
    for (integer z : {0, 1, 33, 63}) EXPECT_EQ(to_symbols(residual[z].elements), expected_residual[z]) << z;

    // the fraction width and the last stage, then the sum of the stages' address widths
    for (auto [hash, selector] : {std::pair{"6d1cc28b", "divide_by_ln2"}, {"31621a54", "mul_ln2"}}) {
        const std::string unit = std::string("fendral_v7_0_a_") + hash + "_5a6493e6_sub_";
        // The two units differ in the address width of a stage. With 5 the expected sums are 0, 5,
        // 10, 10 and 0; with 4 they are 0, 4, 8, 8 and 0. The sum stops growing after the second
        // stage, even for integer_high, and a fraction width of 24 gives 0.
        const integer single_width = std::string(hash) == "6d1cc28b" ? 5 : 4;
        for (auto [fraction, last, total] : {std::tuple{23, -1, 0},
                                             {23, 0, single_width},
                                             {23, 1, 2 * single_width},
                                             {23, integer_high, 2 * single_width},
                                             {24, 1, 0}}) {
            frame query;
            query.put(44, fraction).string(48, selector).put(68, last);
            EXPECT_EQ(design.call(unit + (single_width == 5 ? "380" : "443"), query), total) << hash << ' ' << last;
        }
        frame none;
        EXPECT_EQ(design.call(unit + (single_width == 5 ? "381" : "444"), none), single_width);
    }
}

/// The tables of the two stages, as the design uses them: the first in its low bits only.
template <class Unit> std::pair<typename Unit::shape::table, typename Unit::shape::table> stage_tables() {
    // Both stages share one address width and one table type, while the stage number and the data
    // width vary: the low stage fills 6 of 11 bits in the quotient unit and 32 of 36 in the
    // multiple unit.
    const auto stage = [](integer n, integer data_width) {
        return built_table<Unit, typename Unit::shape::table>(
            [&](context& cx) { return Unit::build(cx, n, Unit::address_width, data_width); });
    };
    return {stage(0, Unit::low_width), stage(1, Unit::width)};
}

/// A two-stage unit with its tables, its two adders in series and the lines that split its address.
template <class Unit, class First, class Second, class AddressLine> snapshot two_stage() {
    // Data runs from the address through two lines into the halves of the unit, and from its two
    // terms through the adders: totals element 0 plus or minus the low term gives element 1, which
    // with the high term gives element 2. One sign input feeds both halves.
    constexpr int address_width = Unit::address_width;
    const auto [low, high] = stage_tables<Unit>();
    netlist n = talvane::packages();
    auto& unit = n.instance<Unit>("rom");
    n.initial(unit.low_table, low), n.initial(unit.high_table, high);
    auto& address = n.signal<wire<2 * address_width>>("address");
    auto &negative = n.signal<wire<>>("negative"), &clock = n.signal<wire<>>("clock");
    n.port_map({{unit.address, address}, {unit.low_sign, negative}, {unit.high_sign, negative}});
    talvane::delay<AddressLine>(n, "low address", bus(address).slice(address_width - 1, 0), unit.low_address);
    talvane::delay<AddressLine>(n, "high address", bus(address).slice(2 * address_width - 1, address_width),
                                unit.high_address);
    add_sub_of<First>(n, "first", element<0>(unit.totals), unit.low_term, unit.subtract_low,
                      element<1>(unit.totals));
    // The clock matters where Second is a registered adder: its sum needs a cycle after the run
    // before the product can be read.
    add_sub_of<Second>(n, "second", element<1>(unit.totals), unit.high_term, unit.subtract_high,
                       element<2>(unit.totals), {clock, '1', '0'});
    n.input("address", address), n.input("negative", negative), n.input("clock", clock);
    n.output("product", unit.product), n.output("low_term", unit.low_term);
    return n.finish();
}

// Reads the low bits of a word, which stand at the end of its symbols. For a 32-bit low-stage word
// the first 4 of 36 symbols are skipped.
std::uint64_t number_of(const logic_vector<36>& word, int bits) {
    return std::stoull(to_symbols(word.elements).substr(36 - bits), nullptr, 2);
}

TEST(rom, divides_by_ln2_in_two_stages) {
    using table = quotient_unit::shape::table;
    const auto [low, high] = stage_tables<quotient_unit>();
    session design{two_stage<quotient_unit, add_sub_11, add_sub_11, line_5>()};
    for (std::uint32_t t = 0; t < 1024; t += 7) {
        design.set_number("address", t), design.run();
        // Cuts the word to its low bits, 6 for the low stage, since the symbols above them are no
        // part of the value.
        const auto word = [](const table& words, std::uint32_t at, int bits) {
            const std::string symbols = to_symbols(words[integer(at)].elements);
            return std::stoul(symbols.substr(11 - bits), nullptr, 2);
        };
        // Adding 4, half of the 8 that the shift by 3 divides by, rounds half up: terms that sum
        // to 11 give 15 >> 3 = 1, and 12 gives 16 >> 3 = 2. The mask keeps the sum to the adder's
        // 11 bits. Address 1022 takes low word 30 and high word 31.
        const std::uint32_t expected = ((4 + word(low, t & 31, 6) + word(high, t >> 5, 11)) & 0x7FF) >> 3;
        ASSERT_EQ(design.number("product"), expected) << t;
        ASSERT_EQ(design.get("low_term").substr(0, 5), "00000") << "whatever the word's top bits hold";
    }
}

TEST(rom, takes_a_multiple_of_ln2_with_the_operand_s_opposite_sign) {
    const auto [low, high] = stage_tables<multiple_unit>();
    session design{two_stage<multiple_unit, add_sub_36, registered_add_sub_36, line_4>()};
    for (std::uint32_t n = 0; n < 256; n += 5) {
        for (const bool negative : {false, true}) {
            design.set_number("address", n), design.set("negative", negative ? "1" : "0"), design.run();
            // The second adder is registered here, so the product follows after a clock cycle and
            // not after the run alone.
            design.cycle();
            const std::uint64_t first = number_of(low[integer(n & 15)], 32),
                                second = number_of(high[integer(n >> 4)], 36);
            // The 2 is half of the 4 that the later shift divides by. Unsigned wrap-around is
            // harmless, as the mask keeps 36 bits: terms that sum to 10 give 12 >> 2 = 3 for a
            // negative operand, and for a positive one 2 - 10 = -8, which becomes 0x3FFFFFFFE, or
            // -2 in 34 bits.
            const std::uint64_t total = negative ? 2 + first + second : 2 - first - second;
            ASSERT_EQ(design.number("product"), (total & 0xFFFFFFFFF) >> 2) << n << ' ' << negative;
        }
    }
}

/// The operations of the unit's own processes, in the order of the calls, while a new address and sign reach
/// its product through its adders. The unit is that of `first_process`.
std::vector<std::string> own_operations(session& design, const std::string& first_process, std::size_t size) {
    // The instance of the named process gives the unit's place in the image, and the spy counts
    // from it. A function name that matches no process would leave the base at 0 and select the
    // wrong calls.
    image_offset base = 0;
    for (const auto& process : design.kernel().wires().processes)
        if (process.function == first_process) base = process.instance;
    spy watch{design.kernel().image(), base};
    // Address 0x35 has bits set in both halves, 21 and 1 for the quotient unit and 5 and 3 for the
    // multiple unit. The cycle lets a registered adder pass its sum on.
    design.set_number("address", 0x35), design.set("negative", "1"), design.run(), design.cycle();
    std::vector<std::string> operations;
    for (const std::string& call : watch.take()) {
        std::istringstream words{call};
        std::string operation;
        // A call of fewer than three words, such as a wake, leaves the buffer at -1 and is dropped
        // by the range test, as are buffers outside the unit.
        std::int64_t handle = -1, buffer = -1;
        words >> operation >> handle >> buffer;
        if (buffer >= 0 && buffer < std::int64_t(size)) operations.push_back(operation_of(call));
    }
    return operations;
}

TEST(rom, stages_schedule_by_their_processes) {
    // The unit, then its first operations: the controls where they follow the sign, the two lookups, the
    // copies and the terms. All that follows is the product's, as the carries ripple through the adders.
    const auto schedules = [](const snapshot& unit, const char* first_process, std::size_t size,
                              const std::vector<std::string>& first, const std::string& product) {
        session design{unit};
        const auto operations = own_operations(design, first_process, size);
        // This must be fatal: the slice below would run past the end if there were fewer
        // operations, and the loop would check nothing if there were no more.
        ASSERT_GT(operations.size(), first.size());
        EXPECT_EQ(std::vector(operations.begin(), operations.begin() + std::ptrdiff_t(first.size())), first);
        for (auto rest = operations.begin() + std::ptrdiff_t(first.size()); rest != operations.end(); ++rest)
            EXPECT_EQ(*rest, product);
    };
    // The low term has 6 bits at offset 5 of 11, hence "fast 5 6", and the product has 11 - 3 = 8
    // bits.
    schedules(two_stage<quotient_unit, add_sub_11, add_sub_11, line_5>(), "execute_1592", sizeof(quotient_unit),
              {"setback0 6", "setback0 11", "setback0 6", "setback0 11", "fast 5 6", "fast 0 11"}, "setback0 8");
    // Two single-bit controls come first here, as adding or subtracting depends on the sign. The
    // low term has 32 bits at offset 4, and the product has 36 - 2 = 34.
    schedules(two_stage<multiple_unit, add_sub_36, registered_add_sub_36, line_4>(), "execute_2012",
              sizeof(multiple_unit),
              {"setback0_size1", "setback0_size1", "setback0 32", "setback0 36", "setback0 32", "setback0 36",
               "fast 4 32", "fast 0 36"},
              "setback0 34");
}

} // namespace corvel::test::roms
