/*
 * Checks what leaves the DSP slice: pattern detection, the delay of the result, the status and
 * carry outputs, and the kernel calls that drive them. The tests change constants before finish()
 * takes the snapshot, then set ports and let time pass. An output follows its source after 100
 * units, so a run of 200 is long enough to read a settled value. Where the value alone would not
 * show how a signal is assembled, a spy records the calls, and the test looks for an exact run of
 * them.
 */
#include "tests/dsp_slice/slice_design.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::dsp_outputs {

// Element 0 is the leftmost and highest bit, so bit k goes to element 47 - k. For the number 5,
// bits 0 and 2 set elements 47 and 45. Bits above 47 are ignored.
dsp::bit_vector bits_of(std::uint64_t number) {
    dsp::bit_vector bits;
    for (int k = 0; k < 48; ++k) bits.elements[std::size_t(47 - k)] = number >> k & 1;
    return bits;
}

TEST(dsp_slice, detects_its_pattern_where_the_mask_is_clear) {
    slice_design design;
    // The mask's ones cover the top eight bits, which are left out of the comparison. So
    // 0xAB0F'0000'1234 still matches, while 0x0F0F'0000'1235 differs in an unmasked bit and
    // matches nothing. The complement of the pattern is 0xF0F0'FFFF'EDCB, which 0x00F0'FFFF'EDCB
    // equals below the mask. The last row matches too, but the global set/reset holds both outputs
    // at 0.
    design.constants.pattern = bits_of(0x0F0F'0000'1234);
    design.constants.mask = bits_of(0xFF00'0000'0000);
    session slice{design.n.finish()};
    slice.set("operation_mode_in", "0110000"); // the result is the addend
    struct {
        std::uint64_t addend;
        const char *set_reset, *detect, *complement;
    } const cases[] = {
        {0x0F0F'0000'1234, "0", "1", "0"}, {0xAB0F'0000'1234, "0", "1", "0"}, {0x0F0F'0000'1235, "0", "0", "0"},
        {0x00F0'FFFF'EDCB, "0", "0", "1"}, {0x77F0'FFFF'EDCB, "0", "0", "1"}, {0x0F0F'0000'1234, "1", "0", "0"},
    };
    for (const auto& c : cases) {
        slice.set("global_set_reset", c.set_reset);
        slice.set_number("addend_in", c.addend);
        slice.run(200);
        EXPECT_EQ(slice.get("pattern_detect_out") + slice.get("complement_detect_out"),
                  std::string(c.detect) + c.complement)
            << std::hex << c.addend << ' ' << c.set_reset;
    }
    // An unknown bit fails the check even where the mask would ignore it.
    slice.set("global_set_reset", "0");
    slice.set("addend_in", "X000" + std::string(44, '0'));
    slice.run(200);
    EXPECT_EQ(slice.get("pattern_detect_out") + slice.get("complement_detect_out"), "00");
}

TEST(dsp_slice, takes_its_pattern_from_the_addend_by_its_generic) {
    slice_design design;
    design.constants.pattern_select = "ADDEND_";
    // Only the low eight bits are compared, so the forty ones above them in the cascade do not
    // spoil the match with an addend that has zeros there.
    design.constants.mask = bits_of(0xFFFF'FFFF'FF00);
    session slice{design.n.finish()};
    // The result is O3, the cascade, and the pattern the addend.
    apply(slice, {{"operation_mode_in", "0010000"},
                  {"addend_in", std::string(40, '0') + "00000110"},
                  {"result_cascade_in", std::string(40, '1') + "00000110"}});
    EXPECT_EQ(slice.get("pattern_detect_out"), "1");
    // The cascade, and with it the result, stays at 110 while the addend becomes 111. That the
    // match is lost shows that the addend is the pattern.
    apply(slice, {{"addend_in", std::string(40, '0') + "00000111"}});
    EXPECT_EQ(slice.get("pattern_detect_out"), "0");
}

TEST(dsp_slice, detects_nothing_while_its_mode_is_not_valid) {
    session slice{slice_design{}.n.finish()};
    apply(slice, {{"operation_mode_in", "0110000"}});
    EXPECT_EQ(slice.get("pattern_detect_out"), "1");
    // This writes straight into the signal's storage, so no event tells the detector of it. The
    // change of addend that follows makes it evaluate again; with a valid mode, the all-ones
    // result would match the complement and give "01".
    const_cast<bool&>(inside(slice).second_validity.value()) = false;
    apply(slice, {{"addend_in", std::string(48, '1')}});
    EXPECT_EQ(slice.get("pattern_detect_out") + slice.get("complement_detect_out"), "XX");
}

TEST(dsp_slice, shows_a_result_after_100_units_and_no_shorter_glitch) {
    session slice{slice_design{}.n.finish()};
    slice.set("operation_mode_in", "0110000");
    slice.run(200);
    const auto result = [&] { return slice.number("result_out"); };
    slice.set_number("addend_in", 5);
    // One unit short of the delay the old value must still show.
    slice.run(99);
    EXPECT_EQ(result(), 0u);
    slice.run(1);
    EXPECT_EQ(result(), 5u);

    // The output delay also rejects pulses shorter than itself: 6 lasts 60 units, so it must not
    // appear either now or in the 100 units after.
    slice.set_number("addend_in", 6), slice.run(60); // a pulse of 60 units
    slice.set_number("addend_in", 5), slice.run(60);
    EXPECT_EQ(result(), 5u);
    slice.run(100);
    EXPECT_EQ(result(), 5u);

    // Two changes within 100 units. Each bit is delayed on its own, and no bit of 6 lasts into 9.
    slice.set_number("addend_in", 6), slice.run(60);
    // In binary the values are 0101, 0110 and 1001. Bits 0 and 1 differ only during the 60 units
    // of the 6, so their pulses are rejected. Bits 2 and 3 change when the 9 arrives, so the
    // output goes from 5 to 9 in one step, 100 units after that.
    slice.set_number("addend_in", 9), slice.run(60);
    EXPECT_EQ(result(), 5u);
    slice.run(39);
    EXPECT_EQ(result(), 5u);
    slice.run(1);
    EXPECT_EQ(result(), 9u);
}

TEST(dsp_slice, status_outputs_are_unknown_but_under_set_reset) {
    session slice{slice_design{}.n.finish()};
    slice.run(200);
    EXPECT_EQ(slice.get("first_status_out") + slice.get("second_status_out"), "XX");
    // Both outputs become known only through the global set/reset, which forces them to 0 without
    // a clock.
    apply(slice, {{"global_set_reset", "1"}});
    EXPECT_EQ(slice.get("first_status_out") + slice.get("second_status_out"), "00");
}

TEST(dsp_slice, drives_every_port_at_each_change) {
    session slice{slice_design{}.n.finish()};
    slice.run(200);
    spy watch{slice.kernel().image(), dsp_slice::offset};
    // Both ports are set before the kernel takes a step, so the last calls recorded belong to the
    // settled values of both changes.
    slice.set("addend_in", std::string(47, '0') + "1"), slice.set("operation_mode_in", "0110000");
    while (slice.kernel().step()) {
    }
    std::vector<std::string> calls = watch.take(), ports;
    // Eleven ports with two calls each make 22. The recording must hold at least that many, or the
    // iterator would lie before its beginning.
    calls.erase(calls.begin(), calls.end() - 22);
    // handle, buffer and width of each port, in the order of assignment
    for (const auto& [handle, buffer, width] : std::initializer_list<std::array<int, 3>>{{0x20, 0x6658, 30},
                                                                                         {0x40, 0x6688, 18},
                                                                                         {0x60, 0x66AC, 1},
                                                                                         {0x90, 0x66C0, 4},
                                                                                         {0xE0, 0x66D4, 1},
                                                                                         {0x110, 0x66E8, 48},
                                                                                         {0x130, 0x6728, 1},
                                                                                         {0x160, 0x673C, 1},
                                                                                         {0x190, 0x6750, 48},
                                                                                         {0x1B0, 0x6790, 1},
                                                                                         {0xB0, 0x67A4, 1}}) {
        // The first port, for instance, gives "slow 32 26200 0 30 100", which drives 30 elements
        // from position 0 after 100 units, then "reject 32 26200 100 100".
        const std::string driver = std::to_string(handle) + ' ' + std::to_string(buffer);
        ports.push_back("slow " + driver + " 0 " + std::to_string(width) + " 100");
        ports.push_back("reject " + driver + " 100 100");
    }
    EXPECT_EQ(calls, ports);
}

TEST(dsp_slice, builds_o1_from_the_product_and_its_sign) {
    session slice{slice_design{}.n.finish()};
    apply(slice, {{"operation_mode_in", "0000001"}, {"narrow_in", "000000000000000001"}});
    spy watch{slice.kernel().image(), dsp_slice::offset};
    // The wide operand is -2 and the narrow one 1, so the product is -2. Its 43 bits go to
    // elements 5 to 47 first, and then five copies of its sign fill elements 0 to 4, which gives
    // 47 ones and a zero.
    slice.set("wide_in", "111111111111111111111111111110"), slice.run(200);
    const std::vector<std::string> calls = watch.take(), pieces{"slow 7040 18816 5 43 0", "slow 7040 18816 0 5 0"};
    EXPECT_FALSE(std::ranges::search(calls, pieces).empty());
    EXPECT_EQ(slice.get("result_out"), std::string(47, '1') + "0");
}

TEST(dsp_slice, schedules_the_signals_that_it_builds_in_pieces) {
    session slice{slice_design{}.n.finish()};
    slice.run(200);
    spy watch{slice.kernel().image(), dsp_slice::offset};
    // O3 is the cascade shifted right by 17 places, and the sum of all ones and 1 carries out of every segment.
    apply(slice, {{"operation_mode_in", "1011101"},
                  {"result_cascade_in", std::string(48, '1')},
                  {"addend_in", std::string(47, '0') + "1"}});
    const std::vector<std::string> calls = watch.take();
    // Each entry is a run of calls that must follow one another directly, while the entries
    // themselves may come in any order. The first drives all 48 elements of O3 and then elements
    // 17 to 47 again, for the 31 bits that remain after the shift by 17.
    const std::vector<std::vector<std::string>> pieces = {
        {call("slow", {0x1BC0, 0x4B30, 0, 48, 0}), call("slow", {0x1BC0, 0x4B30, 17, 31, 0})},
        {call("fast", {0x2350, 0x4A10, 0, 48})},
        {call("fast", {0x1F80, 0x528C, 3, 1})},
        {call("fast", {0x25F0, 0x59B8, 1, 1})},
        {call("fast", {0x1F80, 0x5A1C, 0, 1})},
        {call("slow", {0x2000, 0x5EA8, 0, 1, 0}), call("slow", {0x2000, 0x5EA8, 1, 1, 0}),
         call("slow", {0x2000, 0x5EA8, 2, 1, 0}), call("slow", {0x2000, 0x5EA8, 3, 1, 0})},
    };
    for (const auto& piece : pieces) EXPECT_FALSE(std::ranges::search(calls, piece).empty()) << piece.front();
    EXPECT_EQ(slice.get("carry_out"), "1XXX");
}

} // namespace corvel::test::dsp_outputs
