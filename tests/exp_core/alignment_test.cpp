/*
 * Tests the result alignment unit on its own. alignment_alone() makes the unit's fields the ports
 * of a design, inputs in the first list and outputs in the second, and each test opens a session
 * on it. The checks cover the message reported at the start, the one-place shift of two fields,
 * the split of the rounded value and the passing of flags. The last test instead calls a function
 * of the design with a hand-laid frame and inspects the placement it returns.
 */
#include "exp_core/alignment.hpp"
#include "tests/exp_core/wiring.hpp"

namespace corvel::test::alignment {

snapshot alignment_alone() {
    netlist n = talvane::packages();
    auto& unit = n.instance<result_alignment>("alignment");
    design_ports(n,
                 {{"low_flag", &unit.low_flag},
                  {"high_flag", &unit.high_flag},
                  {"passed_flag", &unit.passed_flag},
                  {"wide_field", &unit.wide_field},
                  {"field_select", &unit.field_select},
                  {"exponent_select", &unit.exponent_select},
                  {"exponent_source", &unit.exponent_source},
                  {"exponent_top", &unit.exponent_top},
                  {"normalised", &unit.normalised}},
                 {{"flags", &unit.flags},
                  {"passed_flag_copy", &unit.passed_flag_copy},
                  {"aligned", &unit.aligned_field},
                  {"exponent", &unit.combined_exponent},
                  {"mantissa", &unit.mantissa},
                  {"leading_bit", &unit.leading_bit}});
    return n.finish();
}

TEST(result_alignment, describes_the_core_once_at_time_zero) {
    session design{alignment_alone()};
    const auto messages = design.take_messages();
    ASSERT_EQ(messages.size(), 1u);
    // Asserted, not expected, because the loops below index up to the last character. Their
    // positions count from 1, and each '\r' after the first directly follows a full stop, as 56
    // follows 55.
    ASSERT_EQ(messages[0].size(), 231u);
    for (std::size_t line_start : {1, 56, 87, 130, 177}) EXPECT_EQ(messages[0][line_start - 1], '\r') << line_start;
    // and each of its lines is a sentence
    for (std::size_t line_end : {55, 86, 129, 176, 231}) EXPECT_EQ(messages[0][line_end - 1], '.') << line_end;
    // Neither a changed input nor a long run may bring the message back.
    design.set("wide_field", "11111111111111"), design.run(20000);
    EXPECT_TRUE(design.take_messages().empty());
}

TEST(result_alignment, aligns_the_fields_by_the_leading_bit) {
    session design{alignment_alone()};
    design.set("wide_field", "10110011100011");
    // Select 00 takes the top 12 bits of wide_field, and 01 the 12 bits one place lower. The
    // exponent is the inverse of exponent_top followed by 11 bits of exponent_source, chosen the
    // same way: '1' and 01101100011 for 00, '1' and 11011000111 for 01. An 'X' or 'L' in the low
    // select bit acts as '1'.
    design.set("exponent_source", "01101100011110"), design.set("exponent_top", "0");
    // the select of both, then the aligned field and the exponent with its top bit flipped
    for (std::string row : {"00 101100111000 101101100011", "01 011001110001 111011000111",
                            "0X 011001110001 111011000111", "0L 011001110001 111011000111"}) {
        design.set("field_select", row.substr(0, 2)), design.set("exponent_select", row.substr(0, 2)), design.run();
        EXPECT_EQ(design.get("aligned") + ' ' + design.get("exponent"), row.substr(3)) << row;
    }
    design.set("exponent_top", "X"), design.run();
    EXPECT_EQ(design.get("exponent").front(), 'X');
}

TEST(result_alignment, splits_the_rounded_value_and_passes_its_flags) {
    session design{alignment_alone()};
    // The leading bit comes out inverted, so '1' gives '0' and 'U' stays 'U', while the other 23
    // bits pass unchanged.
    design.set("normalised", "100000000000000000000101"), design.run();
    EXPECT_EQ(design.get("leading_bit") + ' ' + design.get("mantissa"), "0 00000000000000000000101");
    design.set("normalised", "U11111111111111111111111"), design.run();
    EXPECT_EQ(design.get("leading_bit") + ' ' + design.get("mantissa"), "U 11111111111111111111111");
    // flags shows high_flag first, then low_flag. The copy must keep 'H' and not turn it into '1'.
    set_each(design, {"low_flag", "high_flag", "passed_flag"}, "1 0 H");
    EXPECT_EQ(design.get("flags") + ' ' + design.get("passed_flag_copy"), "01 H");
}

TEST(result_alignment, places_the_rounding_registers) {
    session design{alignment_alone()};
    // FLAG_A, FLAG_B and N, then the first four entries for a placement that starts with 1, 0, 1, 1
    for (std::string row : {"0 0 17 0001", "0 0 18 0010", "1 0 17 0101", "1 1 40 0001", "0 1 2 0001"}) {
        std::array<byte, 200> placed{1, 0, 1, 1};
        // Set far beyond the first four entries, so that a result which merely copied its argument
        // would fail the check of the tail.
        placed[150] = 1;
        std::istringstream fields{row};
        int spread, last_only;
        integer width;
        fields >> spread >> last_only >> width;
        frame arguments;
        arguments.reference(60, placed).put(80, bool(spread)).put(81, bool(last_only)).put(84, width);
        const std::string entries =
            placement_returned(design, "fendral_v7_0_a_471082fd_5a6493e6_sub_720", arguments);
        // The result is no plain mask of the argument: the third row has entry 1 set although
        // placed[1] is 0, and entry 0 stays clear in every row although placed[0] is 1.
        EXPECT_EQ(entries.substr(0, 4), row.substr(row.size() - 4)) << row;
        EXPECT_EQ(entries.find('1', 4), entries.npos) << "the rest is FALSE";
    }
}

} // namespace corvel::test::alignment
