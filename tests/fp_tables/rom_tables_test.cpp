/*
 * Reads the ROMs through a model session and checks them against formulas, exact sums and the
 * queries that describe them. One table of cases drives the first two tests: each ROM is called by
 * its number and again through a function that selects it, and both must return the same word. The
 * rough formula shows that a word sits at its address, while the sum over all addresses catches a
 * wrong low bit that the tolerance would let pass. The other tests ask for widths and stage
 * counts, also with selectors that name no table.
 */
#include "tests/support/session.hpp"

#include <cmath>

namespace corvel::test::rom_package {

std::string sub(int number) { return "fendral_v7_0_p_6f1d3dd8_sub_" + std::to_string(number); }

const std::string narrow = "divide_by_ln2", wide = "mul_ln2";
// The answer when no ROM fits. Its bounds count upward while those of a ROM's word count downward,
// so the two cannot be confused.
const text_result no_table{"XXX", to(0, 2)};

/// Keeps the sums of the widest words in range.
constexpr std::uint64_t modulus = 1'000'000'000'000'037;

// Reduces at each bit, because words of up to 70 bits do not fit in 64. The doubled value stays
// below 2 * modulus + 1, far from overflow. Any symbol other than 1 counts as 0.
std::uint64_t value_of(const std::string& word) {
    std::uint64_t value = 0;
    for (char bit : word) value = (2 * value + (bit == '1')) % modulus;
    return value;
}

// Reads the address as a two's complement number: with size 1024, address 1023 stands for -1 and
// gives exp(-1/1024), and address 512 gives exp(-0.5).
double signed_exp(int address, int size) {
    return std::exp(double(address < size / 2 ? address : address - size) / size);
}

// An empty set means that the ROM is chosen by fraction alone, and a fraction of 0 that it is
// chosen by neither.
struct rom_case {
    int number, address_width, data_width;
    std::uint64_t sum; ///< from 80-digit decimal arithmetic
    double (*roughly)(int address);
    integer fraction = 0;
    std::string set = {};
    integer stage = 0;
};

// For example, ROM 55 at address 1 should hold about 32 / ln 2 = 46.2, and 46 lies within the
// tolerance. The lambdas capture nothing, so they convert to plain function pointers.
const rom_case roms[] = {
    {54, 5, 6, 738, [](int i) { return (i + 0.5) / M_LN2; }, 23, narrow, 0},
    {55, 5, 11, 22896, [](int i) { return 32 * i / M_LN2; }, 23, narrow, 1},
    {56, 4, 32, 22327833536, [](int i) { return i * M_LN2 * 0x1p28; }, 23, wide, 0},
    {57, 4, 36, 357245336618, [](int i) { return i * M_LN2 * 0x1p32; }, 23, wide, 1},
    {58, 5, 6, 738, [](int i) { return (i + 0.5) / M_LN2; }, 52, narrow, 0},
    {59, 5, 11, 22896, [](int i) { return 32 * i / M_LN2; }, 52, narrow, 1},
    {60, 4, 15, 177279, [](int i) { return 1024 * i / M_LN2; }, 52, narrow, 2},
    {61, 6, 65, 444647737501697, [](int i) { return i * M_LN2 * 0x1p59; }, 52, wide, 0},
    {62, 5, 70, 176040565105845, [](int i) { return i * M_LN2 * 0x1p65; }, 52, wide, 1},
    {67, 10, 27, 71583829274, [](int i) { return signed_exp(i, 1024) * 0x1p26 + 0.25; }, 23},
    {68, 9, 57, 510302778821304, [](int i) { return signed_exp(i, 512) * 0x1p56; }, 52},
    {73, 6, 6, 683, [](int i) { return (i + 0.5) * (i + 0.5) / 128; }},
};

text_result stage_word(session& model, integer fraction, const std::string& set, integer stage,
                       const std::string& address) {
    return model.call_vector(sub(51), frame{}.put(60, fraction).string(64, set).put(84, stage).vector(88, address));
}

/// By way of the function that selects the ROM.
text_result selected_word(session& model, const rom_case& rom, const std::string& address) {
    // The set has to be tested first, because rows with a set have a fraction too and would
    // otherwise go to the wrong selector.
    if (!rom.set.empty()) return stage_word(model, rom.fraction, rom.set, rom.stage, address);
    if (rom.fraction) return model.call_vector(sub(66), frame{}.put(60, rom.fraction).vector(64, address));
    return model.call_vector(sub(72), frame{}.vector(60, address));
}

TEST(rom_tables, every_word_is_at_its_address_and_the_sums_are_exact) {
    session model{"Talvane"};
    for (const rom_case& rom : roms) {
        SCOPED_TRACE(rom.number);
        std::uint64_t sum = 0;
        for (int i = 0; i < 1 << rom.address_width; ++i) {
            const auto address = to_logic(binary(i, rom.address_width));
            // The frame is kept in a variable because the address bounds are read back from it, at
            // 64, after the call.
            frame without_bounds;
            const auto word =
                model.call_vector(sub(rom.number), without_bounds.reference(60, address.data(), address.size()));
            ASSERT_EQ(without_bounds.get<array_bounds>(64), downto(rom.address_width - 1, 0));
            ASSERT_EQ(word.bounds, downto(rom.data_width - 1, 0));
            ASSERT_EQ(selected_word(model, rom, to_symbols(address)), word);

            // A double holds only 53 bits exactly, so wide words are rounded here. The tolerance
            // therefore has a part relative to the value, besides the 0.75 that covers rounding in
            // either direction.
            double value = 0;
            for (char bit : word.value) value = 2 * value + (bit == '1');
            ASSERT_NEAR(value, rom.roughly(i), 0.75 + value * 1e-14) << i;
            sum = (sum + value_of(word.value)) % modulus;
        }
        EXPECT_EQ(sum, rom.sum);
    }
    EXPECT_EQ(model.take_reports(), report_list{});
}

TEST(rom_tables, addresses_that_match_no_key) {
    session model{"Talvane"};
    for (const rom_case& rom : roms) {
        SCOPED_TRACE(rom.number);
        // One symbol short of a full address, so that the tests below can choose the last one.
        const std::string leading(rom.address_width - 1, '0');
        for (const char* last : {"L", "H", "-"})
            EXPECT_EQ(selected_word(model, rom, leading + last).value, std::string(rom.data_width, 'X'));
        // Symbols beyond the ROM's address width are ignored, so the trailing X does no harm.
        EXPECT_EQ(selected_word(model, rom, leading + "1X"), selected_word(model, rom, leading + "1"));
        EXPECT_THROW(selected_word(model, rom, leading), failed_check);
    }
}

TEST(rom_tables, geometry_of_the_table_sets) {
    // Blanks after a name are ignored, but a cut name or an x after the blanks matches nothing.
    // The padded selectors are 25 characters long, the longest accepted.
    struct {
        std::string selector;
        integer fraction;
        std::vector<integer> address_widths = {}, data_widths = {};
    } const cases[] = {
        {wide, 23, {4, 4}, {32, 36}},
        {wide, 52, {6, 5}, {65, 70}},
        {narrow, 23, {5, 5}, {6, 11}},
        {narrow + std::string(12, ' '), 52, {5, 5, 4}, {6, 11, 15}},
        {wide, 24},
        {narrow.substr(0, 12), 23},
        {wide + std::string(17, ' ') + 'x', 23},
        {"", 0},
    };
    session model{"Talvane"};
    for (const auto& [selector, fraction, address_widths, data_widths] : cases) {
        for (integer stage = -1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << selector << ' ' << fraction << ' ' << stage);
            frame query;
            // The bounds at 52 replace those that string() stored, so this order matters. Starting
            // at 3 shows that the functions do not rely on a selector counted from 1.
            query.put(44, fraction)
                .string(48, selector)
                .put(52, to(3, 2 + integer(selector.size())))
                .put(68, stage);
            // A stage of -1 converts to a huge unsigned number, so one comparison rules out both
            // ends.
            const bool exists = std::size_t(stage) < data_widths.size();
            EXPECT_EQ(model.call(sub(48), query), 2);
            // This is the width of the last stage, whichever valid stage is asked for: 15 for the
            // narrow set at 52, where the next query gives 6, 11 and 15 in turn.
            EXPECT_EQ(model.call(sub(49), query), exists ? data_widths.back() : 0);
            EXPECT_EQ(model.call(sub(50), query), exists ? data_widths[stage] : 0);
            EXPECT_EQ(model.call(sub(52), query), exists ? address_widths[stage] : 0);
            EXPECT_EQ(model.call(sub(53), query), integer(data_widths.size()));
            // Six zeros are enough for the widest address in these sets, and narrower ROMs ignore
            // the rest.
            EXPECT_EQ(stage_word(model, fraction, selector, stage, "000000") == no_table, !exists);
        }
    }

    const std::string too_long(26, ' ');
    for (int number : {48, 49, 50, 52, 53})
        EXPECT_THROW(model.call(sub(number), frame{}.put(44, 23).string(48, too_long).put(68, 0)), failed_check);
    EXPECT_THROW(stage_word(model, 23, too_long, 0, "00000"), failed_check);
}

TEST(rom_tables, queries_by_precision_and_constants) {
    session model{"Talvane"};
    for (auto [fraction, kind, width] : {std::tuple{23, 3, 27}, {52, 3, 57}, {24, 2, 0}}) {
        EXPECT_EQ(model.call(sub(63), {fraction}), kind);
        EXPECT_EQ(model.call(sub(64), {fraction}), width);
        EXPECT_EQ(model.call(sub(65), {fraction}), width);
    }
    // With no ROM for the fraction even an empty address is accepted, whereas a real ROM fails on
    // a short one.
    EXPECT_EQ(model.call_vector(sub(66), frame{}.put(60, 24).vector(64, "")), no_table);

    // Gathered into one list so that a mismatch prints all the constants together. The expected
    // values stand in the order of the numbers.
    std::vector<integer> values;
    for (int number : {69, 70, 71, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85})
        values.push_back(model.call(sub(number), {}));
    EXPECT_EQ(values, (std::vector{2, 6, 6, 1, 2, 33, 2, 2, 36, 1, 2, 23, 22, 40, 32}));
}

} // namespace corvel::test::rom_package
