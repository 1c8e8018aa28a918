/*
 * Drives the operation mode, carry select and ALU mode of a lone DSP slice and compares how its
 * mode check classifies them. Several tests run up to the time at which the check begins, then
 * pass modes to one helper, which sets the ports, lets the slice settle and returns messages,
 * code, flag and verdict as one string. The rows of a test share one running slice, so their order
 * matters: whether a mode warns depends on the modes before it. Other tests look at the key
 * tables, call the warning procedures directly or watch the kernel calls.
 */
#include "tests/dsp_slice/slice_design.hpp"
#include "tests/support/spy.hpp"

#include <set>

namespace corvel::test::dsp_mode_check {

constexpr picoseconds check_starts = 100010;

std::string key_symbols(const auto& key) { return to_symbols(key.elements); }

struct checked_slice {
    // Members are initialised in the order of declaration: the netlist must exist before finish()
    // turns it into the running session, and the constants are then read through the design that
    // stays alive beside it.
    slice_design design;
    session slice{design.n.finish()};
    const dsp::slice_constants& constants = design.constants;

    /// Sets the three mode inputs, and tells what was reported and what the check then drives.
    std::string check(const std::string& operation_mode, const std::string& carry_select,
                      const std::string& alu_mode = "0000") {
        apply(
            slice,
            {{"operation_mode_in", operation_mode}, {"carry_select_in", carry_select}, {"alu_mode_in", alu_mode}});
        std::string seen;
        // The kernel's arithmetic warns of every operand with an unknown element.
        for (const std::string& message : slice.take_messages())
            if (!message.starts_with("An arithmetic operand holds a metavalue")) seen += message + " / ";
        // Read after the messages are taken, so the string describes the state that the slice
        // settled in: "-1 1 invalid" is a mode without a code, with the flag raised.
        const dsp_slice& unit = inside(slice);
        return seen + std::to_string(unit.mode_code.value()) + ' ' + symbols_of(unit.unlisted_flag) + ' ' +
               (unit.mode_valid.value() ? "valid" : "invalid");
    }
};

TEST(dsp_slice_mode_check, is_quiet_until_the_slice_has_started) {
    checked_slice c;
    c.slice.set("operation_mode_in", "0110000");
    // The unlisted mode is already present from the start, yet nothing is reported at 100009; one
    // unit more brings the warning.
    c.slice.run(check_starts - 1);
    EXPECT_EQ(c.slice.take_reports(), report_list{});
    c.slice.run(1);
    EXPECT_EQ(c.slice.take_reports(), (report_list{{severity::warning, 94}}));
}

TEST(dsp_slice_mode_check, warns_once_until_an_accepted_mode_rearms_it) {
    checked_slice c;
    c.slice.run(check_starts);
    // A combined key holds ten symbols, the seven of the operation mode followed by the three of
    // the carry select. So "0000000100" is split below into mode 0000000 and carry-in 100.
    const std::string first_warned = key_symbols(c.constants.combined_keys[1]),
                      second_warned = key_symbols(c.constants.combined_keys[2]);
    ASSERT_EQ(first_warned, "0000000100");
    EXPECT_EQ(c.check("0000000", "000"), "1 0 valid");
    EXPECT_EQ(c.check("0110000", "000"), "Unknown DSP slice combination: op 0110000 with carry-in of 000 is not "
                                         "listed among known ones. / -1 1 invalid");
    // Also unlisted, but silent, because the row before has used up the one warning and no
    // accepted mode lies between.
    EXPECT_EQ(c.check("1110000", "000"), "-1 1 invalid");
    EXPECT_EQ(c.check("0110101", "000"), "-1 0 valid"); // accepted by its low bits, without a code
    EXPECT_EQ(c.check(first_warned.substr(0, 7), first_warned.substr(7)),
              "The DSP slice's operation mode is 0000000 and carry-in is 100, with arithmetic ALU; this feeds its "
              "own result back. / 3 0 invalid");
    // Silent for the same reason: key 1 has just warned. The codes 3 and 4 still tell the two keys
    // apart.
    EXPECT_EQ(c.check(second_warned.substr(0, 7), second_warned.substr(7)), "4 0 invalid");
    EXPECT_EQ(c.check("0000000", "000"), "1 0 valid");
    // The message shows X for each Z that was set. The valid row before this one is what lets it
    // warn again.
    EXPECT_EQ(c.check("ZZZZZZZ", "000"), "Unknown DSP slice combination: op XXXXXXX with carry-in of 000 is not "
                                         "listed among known ones. / -1 1 invalid");
}

TEST(dsp_slice_mode_check, checks_the_operation_mode_alone_under_a_logic_alu) {
    checked_slice c;
    c.slice.run(check_starts);
    ASSERT_EQ(key_symbols(c.constants.mode_only_keys[1]), "0000010");
    EXPECT_EQ(c.check("0000000", "000", "1000"), "1 0 valid");
    EXPECT_EQ(c.check("0000010", "111", "1100"),
              "The DSP slice's operation mode is 0000010, under the logic ALU; this feeds its own result back. / "
              "1 0 invalid");
    // Neither accepted nor reported. The next row is valid again and so rearms the warning that
    // the last row expects.
    EXPECT_EQ(c.check("0000000", "000", "0100"), "1 0 invalid"); // an ALU mode that is not checked
    EXPECT_EQ(c.check("0000000", "111", "1000"), "1 0 valid");
    EXPECT_EQ(
        c.check("U000000", "000", "1000"),
        "Unknown DSP slice combination: op U000000 under the logic ALU is not listed among known ones. / -1 1 "
        "invalid");
}

TEST(dsp_slice_mode_check, makes_the_pattern_detector_unknown) {
    checked_slice c;
    c.slice.run(check_starts);
    c.check("0110101", "000"); // the result is the addend, zero, as is the pattern
    EXPECT_EQ(c.slice.get("pattern_detect_out"), "1");
    // The string that check() returns is dropped here, as the call serves only to set the ports
    // and let the outputs follow.
    c.check("0110101", "101"); // feeds the sign of the result back
    EXPECT_EQ(c.slice.get("pattern_detect_out"), "X");
}

TEST(dsp_slice_mode_check, keys_are_distinct) {
    const dsp::slice_constants constants{};
    std::set<std::string> combined, mode_only;
    // A set drops duplicates, so a key that appears twice would leave the size below the expected
    // count.
    for (const auto& key : constants.combined_keys) combined.insert(key_symbols(key));
    for (const auto& key : constants.mode_only_keys) mode_only.insert(key_symbols(key));
    EXPECT_EQ(combined.size(), 155u);
    EXPECT_EQ(mode_only.size(), 36u);
}

TEST(dsp_slice_mode_check, procedures_write_their_warnings_through_a_line_of_their_own) {
    checked_slice c;
    frame arguments;
    arguments.string(120, "0011000").string(140, "110");
    // Called directly, the procedure needs no simulated time to pass. It leaves a 1 at offset 96
    // of the same frame that carried its two texts.
    c.slice.call<void>("welmar_a_e45c88e1_c0358b53_sub_710", arguments);
    EXPECT_EQ(arguments.get<integer>(96), 1);
    frame mode_only;
    c.slice.call<void>("welmar_a_e45c88e1_c0358b53_sub_711", mode_only.string(120, "1111111"));
    EXPECT_EQ(c.slice.take_messages(),
              (std::vector<std::string>{"The DSP slice's operation mode is 0011000 and carry-in is 110, with "
                                        "arithmetic ALU; this feeds its own result back.",
                                        "The DSP slice's operation mode is 1111111, under the logic ALU; this "
                                        "feeds its own result back."}));
}

TEST(dsp_slice_mode_check, drives_the_code_then_the_flag_then_the_validity) {
    checked_slice c;
    c.slice.run(check_starts);
    // Created after the run to the start of the check, so that it records just what the new mode
    // brings about.
    spy watch{c.slice.kernel().image(), dsp_slice::offset};
    c.check("0110000", "000");
    const std::vector<std::string> calls = watch.take(),
                                   expected{"setback0 8944 25648 4", "setback0_size1 7568 25628",
                                            "setback0_size1 7712 25668"};
    // The search succeeds only on an unbroken run in this order; other calls may come before or
    // after it but not in between.
    EXPECT_FALSE(std::ranges::search(calls, expected).empty());
}

} // namespace corvel::test::dsp_mode_check
