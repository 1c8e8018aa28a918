#include "exp_core/classifier.hpp"
#include "exp_core/result_stage.hpp"
#include "tests/exp_core/wiring.hpp"

namespace corvel::test::classes {

/// The classifier with its detector, the lines between them, and the datapath's own exponent detector.
snapshot classifier() {
    netlist n = talvane::packages();
    auto& operand = n.signal<wire<32>>("operand");
    auto& unit = n.instance<input_classifier>("classifier");
    auto& detector = n.instance<operand_detector>("detector");
    auto& conversion = n.instance<conversion_detector>("conversion");
    n.port_map({{unit.operand, operand},
                {detector.operand, operand},
                {conversion.operand, operand},
                {detector.mantissa_zero, unit.mantissa_zero}});
    talvane::delay<line_1>(n, "zeros", detector.all_zeros, unit.exponent_zeros);
    talvane::delay<line_1>(n, "ones", detector.all_ones, unit.exponent_ones);
    talvane::delay<line_1>(n, "group", detector.group_zero, detector.delayed_group_zero);
    n.input("operand", operand);
    n.output("code", unit.code), n.output("sign", unit.sign), n.output("mantissa_zero", unit.mantissa_zero);
    n.output("zeros", conversion.all_zeros), n.output("ones", conversion.all_ones);
    return n.finish();
}

TEST(classifier, tells_zeros_infinities_and_nans) {
    session design{classifier()};
    // the operand, then its class, its sign, whether its mantissa is zero, and the exponent field's tests
    for (std::string row :
         {"00000000000000000000000000000000 01 0 1 10", "10000000000000000000000000000000 01 1 1 10",
          "01111111100000000000000000000000 10 0 1 01", "11111111100000000000000000000000 10 1 1 01",
          "01111111110000000000000000000000 11 0 0 01", "01111111100000000000000000000001 11 0 0 01",
          "00111111100000000000000000000000 00 0 1 00", "00000000000000000000000000000001 01 0 0 10",
          "00X00000000000000000000000000000 00 0 1 00", "0111111110000000000000000000000X 11 0 0 01",
          "H1111111100000000000000000000000 10 H 1 01", "0HHHHHHHH00000000000000000000000 00 0 1 00"}) {
        design.set("operand", row.substr(0, 32)), design.run();
        EXPECT_EQ(design.get("code") + ' ' + design.get("sign") + ' ' + design.get("mantissa_zero") + ' ' +
                      design.get("zeros") + design.get("ones"),
                  row.substr(33))
            << row;
    }
}

TEST(classifier, runs_only_the_tests_of_the_field_that_changed) {
    session design{classifier()};
    design.set("operand", "00111111100000000000000000000000"), design.run();
    const auto operations = operations_after(design, "operand", "00111111100000000000000000000001");
    EXPECT_EQ(operations.front(), "fast 13 23") << "the mantissa is placed";
    EXPECT_EQ(std::ranges::count(operations, "setback0_size1"), 1) << "the exponent's tests do not run";
}

snapshot result_stage_alone() {
    netlist n = talvane::packages();
    auto& unit = n.instance<result_stage>("result");
    design_ports(n,
                 {{"code", &unit.code},
                  {"too_large", &unit.too_large},
                  {"too_small", &unit.too_small},
                  {"negative", &unit.negative},
                  {"overflow", &unit.overflow},
                  {"underflow", &unit.underflow},
                  {"sign", &unit.computed_sign},
                  {"exponent", &unit.computed_exponent},
                  {"mantissa", &unit.computed_mantissa}},
                 {{"result", &unit.result}, {"overflowed", &unit.overflowed}, {"underflowed", &unit.underflowed}});
    return n.finish();
}

TEST(result_stage, puts_the_special_value_of_the_class_or_the_first_flag) {
    session design{result_stage_alone()};
    design.set("sign", "1"), design.set_number("exponent", 0x80), design.set_number("mantissa", 0x490FDB);
    // code, too large, too small, negative, overflow and underflow, then the result and the two flags
    const std::pair<std::string, std::string> cases[] = {
        {"11 1 0 0 0 0", "7FC00000 00"}, {"01 0 0 1 0 0", "3F800000 00"}, {"10 0 0 1 0 0", "00000000 00"},
        {"10 0 0 0 0 0", "7F800000 00"}, {"10 0 0 X 0 0", "7F800000 00"}, {"00 1 0 0 0 0", "7F800000 10"},
        {"00 1 0 1 0 0", "00000000 01"}, {"00 1 0 X 0 0", "FF800000 XX"}, {"00 0 1 1 0 0", "3F800000 00"},
        {"00 0 0 0 1 0", "FF800000 10"}, {"00 0 0 0 0 1", "00000000 01"}, {"00 0 0 0 0 0", "C0490FDB 00"},
        {"0X 1 0 0 0 0", "7F800000 00"}, {"00 0 0 1 0 0", "C0490FDB 00"}};
    for (const auto& [given, expected] : cases) {
        set_each(design, {"code", "too_large", "too_small", "negative", "overflow", "underflow"}, given);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(design.number("result")));
        EXPECT_EQ(hex + (' ' + design.get("overflowed") + design.get("underflowed")), expected) << given;
    }
}

} // namespace corvel::test::classes
