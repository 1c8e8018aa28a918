/*
 * Checks the clocked side of the DSP slice: which control wins when a register is updated, what
 * the registers start from and clear to, and how the clock gets to them. Tests give the initial
 * and cleared constants distinct values before finish(), so that the value found afterwards tells
 * which path was taken. Registers keep their contents from one step to the next, so the rows and
 * phases of a test build on each other. Some internal flags and routines are reached directly,
 * because no port leads to them.
 */
#include "simulator/host/loader.hpp"
#include "simulator/platform.hpp"
#include "tests/dsp_slice/slice_design.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::dsp_registers {

using calls = std::vector<std::string>;

TEST(dsp_slice, registers_obey_set_reset_then_reset_then_enable) {
    slice_design design;
    design.constants.addend_initial = dsp::word::of_number(0xAAAA);
    design.constants.addend_cleared = dsp::word::of_number(0x5555);
    session slice{design.n.finish()};
    const auto stage = [&] { return inside(slice).addend_stage.value(); };

    // Each row starts from the stage that the row before left, so an expected 7 beside an addend
    // of 9 means that nothing was loaded. The global set/reset takes H as 1 and L as 0. The reset
    // and the enable are compared exactly: an enable of H does not load, and a reset of H neither
    // clears nor lets the register load.
    struct {
        const char *set_reset, *reset, *enable;
        std::uint64_t addend, stage;
    } const rows[] = {
        {"1", "0", "1", 7, 0xAAAA}, // global set/reset, on any clock change
        {"0", "1", "1", 7, 0x5555}, // reset before enable
        {"0", "0", "1", 7, 7},      {"0", "0", "H", 9, 7}, {"0", "0", "0", 9, 7}, {"0", "H", "1", 9, 7},
        {"0", "X", "1", 9, 7},      {"Z", "1", "1", 9, 7}, // a global set/reset of 'X' stops every register
        {"H", "0", "1", 9, 0xAAAA}, {"L", "0", "1", 9, 9},
    };
    for (const auto& row : rows) {
        apply(slice, {{"global_set_reset", row.set_reset}, {"reset_5", row.reset}, {"clock_enable_7", row.enable}});
        slice.set_number("addend_in", row.addend);
        slice.cycle();
        EXPECT_EQ(stage(), dsp::word::of_number(row.stage)) << row.set_reset << row.reset << row.enable;
    }
}

TEST(dsp_slice, operand_stages_never_load) {
    slice_design design;
    // Three different numbers tell the sources apart: 6 is the initial value, 2 the cleared one,
    // and 3 arrives at the port. With a narrow operand of 1 the product is the wide term itself.
    design.constants.wide_stage_initial[0] = logic_vector<30>::of_number(6);
    design.constants.wide_stage_cleared[0] = logic_vector<30>::of_number(2);
    session slice{design.n.finish()};
    // The wide term comes from the first stage, and the product shows it.
    apply(slice, {{"operation_mode_in", "0000101"},
                  {"input_mode_in", "00001"},
                  {"narrow_in", "000000000000000001"},
                  {"wide_in", "000000000000000000000000000011"}});
    // All the enables are on, so a stage that could load would give 3 after the cycle instead of
    // 0.
    for (int k = 1; k <= 13; ++k) slice.set("clock_enable_" + std::to_string(k), "1");
    slice.cycle();
    EXPECT_EQ(slice.number("result_out"), 0u);
    // The initial value shows without a clock cycle, whereas the reset further down is followed by
    // one before its 2 is expected.
    apply(slice, {{"global_set_reset", "1"}});
    EXPECT_EQ(slice.number("result_out"), 6u);
    apply(slice, {{"global_set_reset", "0"}});
    slice.cycle();
    EXPECT_EQ(slice.number("result_out"), 6u);
    apply(slice, {{"reset_1", "1"}});
    slice.cycle();
    EXPECT_EQ(slice.number("result_out"), 2u);
}

TEST(dsp_slice, result_registers_clear_on_auto_reset_and_keep_a_history) {
    session slice{slice_design{}.n.finish()};
    const dsp_slice& unit = inside(slice);
    apply(slice, {{"operation_mode_in", "0110000"}, {"clock_enable_13", "1"}});
    // Four symbols in the order detect, its past, complement, its past. "0110" after the second
    // cycle means that the complement matches now and the pattern matched one cycle earlier.
    const auto detected = [&] {
        return symbols_of(unit.pattern_detect_stage) + symbols_of(unit.pattern_detect_past) +
               symbols_of(unit.complement_detect_stage) + symbols_of(unit.complement_detect_past);
    };
    // The addend is all zero, which the pattern matches, and then all ones, which its complement matches.
    slice.cycle();
    EXPECT_EQ(detected(), "1000");
    apply(slice, {{"addend_in", std::string(48, '1')}});
    slice.cycle();
    EXPECT_EQ(detected(), "0110");
    EXPECT_EQ(symbols_of(unit.result_stage), std::string(48, '1'));

    // No configuration of this design sets the flag, so the test does.
    const_cast<bool&>(unit.auto_reset.value()) = true;
    slice.set("clock", "0"), slice.run(10), slice.set("clock", "1"), slice.run(10);
    EXPECT_EQ(detected(), "0000");
    EXPECT_EQ(symbols_of(unit.result_stage), std::string(48, '0'));
}

TEST(dsp_slice, an_inverted_clock_acts_on_its_falling_edge) {
    slice_design design;
    // Must come before finish(), which builds the running design from the netlist.
    design.n.initial(design.unit.clock_inversion, '1');
    session slice{design.n.finish()};
    apply(slice, {{"clock_enable_7", "1"}, {"addend_in", std::string(47, '0') + "1"}});
    // A rising edge at the port is a falling one inside, so the addend of 1 must not be loaded
    // until the port goes low again.
    slice.set("clock", "1"), slice.run(10);
    EXPECT_EQ(inside(slice).addend_stage.value(), dsp::word::of_number(0));
    slice.set("clock", "0"), slice.run(10);
    EXPECT_EQ(inside(slice).addend_stage.value(), dsp::word::of_number(1));
    // Either way, a level that is no level gives no edge.
    for (const auto& [level, internal] : {std::pair{"Z", "X"}, {"0", "1"}, {"U", "U"}, {"H", "0"}, {"W", "X"}}) {
        slice.set("clock", level), slice.run(10);
        EXPECT_EQ(symbols_of(inside(slice).clock), internal) << level;
    }
}

TEST(dsp_slice, clock_reaches_the_registers_through_its_buffer_and_routine) {
    session slice{slice_design{}.n.finish()};
    spy watch{slice.kernel().image(), dsp_slice::offset};
    slice.set("clock", "1");
    std::vector<calls> deltas;
    while (slice.kernel().step()) deltas.push_back(watch.take());
    const calls buffer{"slow 4912 13648 0 1 0", "reject 4912 13648 0 0"};
    calls routine;
    for (const image_offset record : {0x5FAB4, 0x5FD54, 0x5FF48, 0x60068, 0x60258, 0x603CC, 0x60528, 0x60640,
                                      0x60950, 0x60A18, 0x60B58, 0x60C20, 0x61B5C, 0x61DC8, 0x62094})
        routine.push_back("wake " + std::to_string(record));
    for (const char* step : {"event_callback", "event", "event_callback"}) routine.push_back(step);
    EXPECT_EQ(deltas, (std::vector<calls>{buffer, routine}));

    // The kernel passes on no transaction that changes nothing, so the test calls the routine with one:
    // it wakes nobody, and still gives its closing notice.
    using routine_entry = const byte*(design_image*, const byte*, integer, integer, integer);
    // The routine is looked up by name and cast, so the compiler cannot check this signature
    // against it; a wrong one would misplace the arguments.
    const auto update_clock = reinterpret_cast<routine_entry*>(
        platform::find_symbol(host::load_model(BUILD_FOLDER, "Talvane"), "transaction_1394"));
    // The clock already stands at 1 from the start of the test, which is what makes this a
    // transaction without a change.
    const logic one = '1';
    update_clock(&slice.kernel().image(), reinterpret_cast<const byte*>(&one), 0, 0, 1);
    EXPECT_EQ(watch.take(), calls{"event_callback"});
}

} // namespace corvel::test::dsp_registers
