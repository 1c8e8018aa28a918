#include "tests/dsp_slice/slice_design.hpp"

#include <random>

namespace corvel::test::dsp_arithmetic {

constexpr std::uint64_t low_48 = (std::uint64_t{1} << 48) - 1;

std::int64_t signed_bits(std::uint64_t value, int width) {
    const std::uint64_t sign = std::uint64_t{1} << (width - 1);
    value &= (sign << 1) - 1;
    return std::int64_t(value ^ sign) - std::int64_t(sign);
}

struct operands {
    std::uint64_t wide, narrow, addend, pre_add, cascade, carry;

    std::int64_t product(std::int64_t first_factor) const { return first_factor * signed_bits(narrow, 18); }
    std::uint64_t multiplied() const { return std::uint64_t(product(signed_bits(wide, 25))) & low_48; }
};

struct mode {
    const char *name, *operation_mode, *alu_mode, *input_mode;
    std::uint64_t (*result)(const operands&);
    /// Whether carry output 3 is valid; it is then bit 48 of the unsigned sum of O1, O2, O3 and the carry,
    /// with O3 and the carry inverted where the result is.
    bool shows_carry = false;
};

const mode modes[] = {
    {"multiply and add", "0110101", "0000", "00000",
     [](const operands& x) { return (x.multiplied() + x.addend + x.carry) & low_48; }},
    {"pre-add", "0110101", "0000", "00100",
     [](const operands& x) {
         return (std::uint64_t(x.product(signed_bits(x.wide + x.pre_add, 25))) + x.addend + x.carry) & low_48;
     }},
    {"pre-subtract", "0110101", "0000", "01100",
     [](const operands& x) {
         return (std::uint64_t(x.product(signed_bits(x.pre_add - x.wide, 25))) + x.addend + x.carry) & low_48;
     }},
    {"subtract", "0110101", "0011", "00000",
     [](const operands& x) { return (x.addend - x.multiplied() - x.carry) & low_48; }},
    {"cascade", "0011101", "0000", "00000",
     [](const operands& x) { return (x.cascade + x.addend + x.multiplied() + x.carry) & low_48; }, true},
    {"shifted cascade", "1011101", "0000", "00000",
     [](const operands& x) {
         const auto shifted = std::uint64_t(signed_bits(x.cascade, 48) >> 17) & low_48;
         return (shifted + x.addend + x.multiplied() + x.carry) & low_48;
     },
     true},
    {"cascade less addend", "0011100", "0011", "00000",
     [](const operands& x) { return (x.cascade - x.addend - x.carry) & low_48; }, true},
    {"and", "0010001", "1100", "00000", [](const operands& x) { return x.multiplied() & x.cascade; }},
    {"or", "0011001", "1100", "00000", [](const operands& x) { return x.multiplied() | x.cascade; }},
    {"and not", "0010001", "1101", "00000", [](const operands& x) { return x.multiplied() & ~x.cascade & low_48; }},
    {"nand", "0010001", "1110", "00000", [](const operands& x) { return ~(x.multiplied() & x.cascade) & low_48; }},
    {"xor", "0010001", "0100", "00000", [](const operands& x) { return x.multiplied() ^ x.cascade; }},
    {"xnor", "0010001", "0101", "00000", [](const operands& x) { return x.multiplied() ^ (~x.cascade & low_48); }},
};

std::uint64_t carry_of(const mode& m, const operands& x) {
    std::uint64_t o1 = x.multiplied(), o2 = x.addend;
    std::uint64_t o3 = x.cascade;
    if (m.operation_mode[0] == '1') o3 = std::uint64_t(signed_bits(x.cascade, 48) >> 17) & low_48;
    const bool inverted = std::string_view(m.alu_mode) == "0011";
    if (m.operation_mode[6] == '0') o1 = 0; // O1 is zero rather than the product
    return ((o1 + o2 + (inverted ? ~o3 & low_48 : o3) + x.carry) >> 48 & 1) ^ inverted;
}

operands random_operands(std::mt19937_64& random) {
    return {random() & ((1 << 30) - 1), random() & ((1 << 18) - 1), random() & low_48,
            random() & ((1 << 25) - 1), random() & low_48,          random() & 1};
}

void apply(session& slice, const operands& x) {
    slice.set_number("wide_in", x.wide);
    slice.set_number("narrow_in", x.narrow);
    slice.set_number("addend_in", x.addend);
    slice.set_number("pre_add_in", x.pre_add);
    slice.set_number("result_cascade_in", x.cascade);
    slice.set_number("carry_in", x.carry);
    slice.run(200);
}

TEST(dsp_slice, agrees_with_integer_arithmetic_in_every_mode) {
    session slice{slice_design{}.n.finish()};
    std::mt19937_64 random{5};
    for (const mode& m : modes) {
        slice.set("operation_mode_in", m.operation_mode);
        slice.set("alu_mode_in", m.alu_mode);
        slice.set("input_mode_in", m.input_mode);
        for (int row = 0; row < 200; ++row) {
            const operands x = random_operands(random);
            apply(slice, x);
            ASSERT_EQ(slice.number("result_out"), m.result(x)) << m.name << ", row " << row;
            ASSERT_EQ(slice.number("result_cascade_out"), m.result(x)) << m.name << ", row " << row;
            const std::string carries = slice.get("carry_out");
            ASSERT_EQ(carries.substr(1), "XXX") << m.name;
            if (m.shows_carry) ASSERT_EQ(carries[0], "01"[carry_of(m, x)]) << m.name << ", row " << row;
            else ASSERT_EQ(carries[0], 'X') << m.name; // a multiplication, or a logic mode
        }
    }
}

TEST(dsp_slice, with_two_segments_adds_each_half_alone) {
    slice_design design;
    design.set_segment_mode("TWO24");
    session slice{design.n.finish()};
    slice.set("operation_mode_in", "0011100");
    std::mt19937_64 random{7};
    constexpr std::uint64_t low_24 = (1 << 24) - 1;
    for (int row = 0; row < 300; ++row) {
        const operands x = random_operands(random);
        apply(slice, x);
        const std::uint64_t low = (x.cascade & low_24) + (x.addend & low_24) + x.carry,
                            high = (x.cascade >> 24) + (x.addend >> 24);
        ASSERT_EQ(slice.number("result_out"), (low & low_24) | (high & low_24) << 24) << row;
        ASSERT_EQ(slice.get("carry_out"), std::string(1, "01"[high >> 24]) + "XXX") << row;
    }
}

TEST(dsp_slice, with_two_segments_clears_the_product) {
    slice_design design;
    design.set_segment_mode("TWO24");
    session slice{design.n.finish()};
    apply(slice, {{"operation_mode_in", "0000101"},
                  {"wide_in", "000000000000000000000000000011"},
                  {"narrow_in", "000000000000000011"}});
    EXPECT_EQ(slice.number("result_out"), 0u);
}

TEST(dsp_slice, takes_its_carry_in_from_the_chosen_source) {
    session slice{slice_design{}.n.finish()};
    // O3 is the addend, so the result is the addend plus the carry-in.
    struct {
        const char *select, *carry_in, *cascade_carry, *sign_cascade, *cascade, *alu_mode;
        std::uint64_t addend, result;
    } const cases[] = {
        {"000", "1", "0", "0", "0", "0000", 4, 5},
        {"001", "0", "0", "0", "0", "0000", 4, 5}, // not the sign of the cascade
        {"010", "0", "1", "0", "0", "0000", 4, 5},
        {"011", "0", "0", "0", "1", "0000", 4, 5},
        {"101", "0", "0", "0", "0", "0000", 4, 5}, // not the sign of the result
        {"000", "1", "0", "0", "0", "0100", 4, 4}, // the logic modes take no carry
    };
    for (const auto& c : cases) {
        const std::string cascade = std::string(c.cascade) + std::string(47, '0');
        apply(slice, {{"operation_mode_in", "0110000"},
                      {"carry_select_in", c.select},
                      {"carry_in", c.carry_in},
                      {"carry_cascade_in", c.cascade_carry},
                      {"sign_cascade_in", c.sign_cascade},
                      {"result_cascade_in", cascade},
                      {"alu_mode_in", c.alu_mode}});
        slice.set_number("addend_in", c.addend);
        slice.run(200);
        EXPECT_EQ(slice.number("result_out"), c.result) << c.select;
    }
    slice.take_reports();
}

TEST(dsp_slice, clears_the_multiplier_output_by_its_carry_in_select) {
    session slice{slice_design{}.n.finish()};
    apply(slice, {{"operation_mode_in", "0000101"},
                  {"wide_in", "000000000000000000000000000011"},
                  {"narrow_in", "000000000000000011"}});
    EXPECT_EQ(slice.number("result_out"), 9u);
    apply(slice, {{"carry_select_in", "010"}});
    EXPECT_EQ(slice.number("result_out"), 0u);
    EXPECT_EQ(symbols_of(inside(slice).product), std::string(39, '0') + "1001");
}

TEST(dsp_slice, keeps_its_wide_term_while_the_input_mode_cannot_choose_one) {
    session slice{slice_design{}.n.finish()};
    apply(slice, {{"operation_mode_in", "0000101"},
                  {"narrow_in", "000000000000000001"},
                  {"wide_in", "000000000000000000000000000011"}});
    apply(slice, {{"input_mode_in", "0000X"}, {"wide_in", "000000000000000000000000000101"}});
    EXPECT_EQ(slice.number("result_out"), 3u);
    apply(slice, {{"input_mode_in", "00000"}});
    EXPECT_EQ(slice.number("result_out"), 5u);
    apply(slice, {{"input_mode_in", "00010"}}); // the gating constant, whatever bit 0 is
    EXPECT_EQ(slice.number("result_out"), 0u);
}

TEST(dsp_slice, inverts_the_inputs_that_its_generics_name) {
    slice_design design;
    design.n.initial(design.unit.carry_inversion, '1');
    design.n.initial(design.unit.operation_mode_inversion, "0000001");
    session slice{design.n.finish()};
    // O1 is zero rather than the product, and the carry-in is set.
    apply(slice, {{"operation_mode_in", "0110001"},
                  {"wide_in", "000000000000000000000000000011"},
                  {"narrow_in", "000000000000000011"},
                  {"addend_in", std::string(45, '0') + "100"}});
    EXPECT_EQ(slice.number("result_out"), 5u);
}

TEST(dsp_slice, warns_of_the_multiplier_sign_carry) {
    session slice{slice_design{}.n.finish()};
    const report_list first{{severity::warning, 236}, {severity::warning, 185}, {severity::warning, 184}},
        again{{severity::warning, 185}};
    apply(slice, {{"operation_mode_in", "0110101"}, {"sign_cascade_in", "1"}, {"carry_select_in", "010"}});
    EXPECT_EQ(slice.take_reports(), first);
    // That select takes the carry cascade input (choice 2), and each warning says so.
    const auto& constants = slice.kernel().image().at<dsp::slice_constants>(dsp::slice_constants::offset);
    EXPECT_EQ(constants.carry_choices[2], constants.sign_warning_select);
    for (const auto* text :
         {constants.sign_cascade_warning.view().data, constants.multiply_mode_warning.view().data,
          constants.unregistered_warning.view().data})
        EXPECT_EQ(std::string_view(text, 49), "The carry-in select takes the carry cascade input");
    apply(slice, {{"operation_mode_in", "0110100"}}); // no longer a multiplication
    EXPECT_EQ(slice.take_reports(), report_list{});
    apply(slice, {{"operation_mode_in", "0110101"}});
    EXPECT_EQ(slice.take_reports(), again);
}

TEST(dsp_slice, gives_no_sign_carry_warning_for_cascades_that_are_zero_or_unknown) {
    session quiet{slice_design{}.n.finish()};
    apply(quiet, {{"operation_mode_in", "0110100"}, {"carry_select_in", "010"}});
    EXPECT_EQ(quiet.take_reports(), (report_list{{severity::warning, 184}})); // both cascades are '0'
    apply(quiet, {{"sign_cascade_in", "X"}, {"carry_select_in", "010"}});
    EXPECT_EQ(quiet.take_reports(), report_list{});
}

TEST(dsp_slice, refuses_the_fourth_o1_choice_while_the_multiplier_is_in_use) {
    session slice{slice_design{}.n.finish()};
    apply(slice, {{"operation_mode_in", "0110011"}, {"addend_in", std::string(45, '0') + "111"}});
    EXPECT_EQ(slice.number("result_out"), 7u);
    // Once for the new mode, and again when the result that the multiplexer also reads has changed.
    EXPECT_EQ(slice.take_reports(), (report_list{{severity::warning, 150}, {severity::warning, 150}}));
}

TEST(dsp_slice, reports_a_configuration_error_once_at_time_zero) {
    slice_design design;
    design.unit.configuration_error = true;
    session slice{design.n.finish()};
    slice.run(200'000);
    EXPECT_EQ(slice.take_reports(), (report_list{{severity::error, 30}}));
    EXPECT_EQ(symbols_of(inside(slice).mode_check_enable), "1");
}

TEST(dsp_slice, finds_unknown_elements_in_either_vector) {
    session slice{slice_design{}.n.finish()};
    const std::string clean(48, '0');
    for (const auto& [first, second, found] :
         {std::tuple{clean, clean, 0}, {"H" + clean.substr(1), clean, 1}, {clean, clean.substr(1) + "X", 1}}) {
        // The caller's bounds, whatever they are, become those of the parameters.
        frame arguments;
        arguments.vector(44, first, to(0, 47)).vector(64, second, to(0, 47));
        EXPECT_EQ(slice.call("welmar_a_e45c88e1_c0358b53_sub_709", arguments), found);
        EXPECT_EQ(arguments.get<array_bounds>(48), downto(47, 0));
        EXPECT_EQ(arguments.get<array_bounds>(68), downto(47, 0));
    }
}

} // namespace corvel::test::dsp_arithmetic
