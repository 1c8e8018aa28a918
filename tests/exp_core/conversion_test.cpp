// The conversion to fixed point under the kernel, at its place in the image. Zero-latency lines stand in for
// its delay lines, and a unit of the test's own for its exponent detector, shifter, sticky unit and adder.
#include "elaboration/talvane/cells.hpp"
#include "elaboration/talvane/packages.hpp"
#include "exp_core/conversion.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

#include <random>

namespace corvel {

template <int Width> std::uint64_t number_of(const logic_vector<Width>& bits) {
    std::uint64_t n = 0;
    for (logic each : bits) n = n << 1 | (each == '1');
    return n;
}

/// What the children compute, from the operand and the unit's own signals.
struct conversion_children : instance_block {
    in<32> operand;
    in<10> shift;
    in<36> addend;
    out<> ones, zeros, exact;
    out<34> shifted; ///< the significand moved to 34 bits and right by `shift`
    out<36> sum;
    out<34> rounded;

    static std::uint64_t significand(const logic_vector<32>& operand) {
        return (1ull << 23 | (number_of(operand) & 0x7FFFFF)) << 10;
    }
    static integer amount(const logic_vector<10>& shift) {
        const auto raw = integer(number_of(shift));
        return raw >= 512 ? raw - 1024 : raw;
    }
    static logic_vector<34> shift_right(const logic_vector<32>& operand, const logic_vector<10>& shift) {
        const integer by = amount(shift);
        return logic_vector<34>::of_number(by < 0 || by >= 34 ? 0 : significand(operand) >> by);
    }
    static logic nothing_dropped(const logic_vector<32>& operand, const logic_vector<10>& shift) {
        const integer by = amount(shift);
        return logic::of_bit(by <= 0 || by >= 34 || (significand(operand) & ((1ull << by) - 1)) == 0);
    }
    static logic field_is(const logic_vector<8>& field, std::uint64_t value) {
        return logic::of_bit(field == logic_vector<8>::of_number(value));
    }
    static logic_vector<36> plus_one(const logic_vector<36>& addend) {
        return logic_vector<36>::of_number(number_of(addend) + 1);
    }

    CORVEL_CONCURRENT(test_ones, ones <<= of(field_is, slice<30, 23>(operand), 255u));
    CORVEL_CONCURRENT(test_zeros, zeros <<= of(field_is, slice<30, 23>(operand), 0u));
    CORVEL_CONCURRENT(move, shifted <<= of(shift_right, operand, shift));
    CORVEL_CONCURRENT(test_dropped, exact <<= of(nothing_dropped, operand, shift));
    CORVEL_CONCURRENT(add, sum <<= of(plus_one, addend));
    CORVEL_CONCURRENT(keep, rounded <<= slice<34, 1>(sum));
};
CORVEL_PROCESS(9201, conversion_children, test_ones)
CORVEL_PROCESS(9202, conversion_children, test_zeros)
CORVEL_PROCESS(9203, conversion_children, move)
CORVEL_PROCESS(9204, conversion_children, test_dropped)
CORVEL_PROCESS(9205, conversion_children, add)
CORVEL_PROCESS(9206, conversion_children, keep)

namespace test::conversion {
namespace {

snapshot conversion_alone() {
    netlist n = talvane::packages();
    auto& unit = n.instance<fixed_point_conversion>("conversion");
    n.anchor(unit, conversion_block);
    auto& children = n.instance<conversion_children>("children");
    n.port_map({{children.operand, unit.operand},
                {children.shift, unit.shift_1},
                {children.addend, unit.addend},
                {children.ones, unit.exponent_ones},
                {children.zeros, unit.exponent_zeros},
                {children.exact, unit.exact},
                {children.shifted, unit.shifted},
                {children.sum, unit.sum},
                {children.rounded, unit.rounded}});
    using namespace talvane;
    delay<line_1>(n, "nonzero", unit.mantissa_nonzero, unit.mantissa_nonzero_1);
    delay<line_1>(n, "sign 1", unit.sign, unit.sign_1);
    delay<line_1>(n, "sign 2", unit.sign_1, unit.sign_2);
    delay<line_1>(n, "sign 3", unit.sign_2, unit.sign_3);
    delay<class_line_2>(n, "code", unit.checked_code, unit.checked_code_1);
    delay<line_1>(n, "zero", unit.gated_mantissa_zero, unit.mantissa_zero_1);
    delay<line_10>(n, "shift", unit.shift, unit.shift_1);
    delay<line_9>(n, "exactness", unit.exactness_shift, unit.exactness_shift_1);
    delay<line_1>(n, "special", unit.special, unit.special_1);
    delay<line_1>(n, "range", unit.out_of_range, unit.out_of_range_1);

    n.input("operand", unit.operand), n.input("clock", unit.clock), n.input("enable", unit.enable);
    n.output("result", unit.result), n.output("special", unit.special_flag), n.output("range", unit.range_flag);
    n.output("third", unit.third_flag), n.output("sticky_amount", unit.sticky_amount);
    n.output("shift_amount", unit.shift_amount);
    return n.finish();
}

/// The operand, rounded to nearest even at 26 fraction bits, in 34-bit two's complement; saturated where
/// it does not fit, and the most negative value for a NaN.
struct converted {
    std::uint64_t value;
    bool special, range;
};

converted convert(std::uint32_t x) {
    constexpr std::uint64_t most_negative = 1ull << 33, largest = most_negative - 1, mask = (1ull << 34) - 1;
    const int field = x >> 23 & 255, shift = 133 - field;
    const std::uint32_t mantissa = x & 0x7FFFFF;
    const bool negative = x >> 31;
    if (field == 255) return {mantissa || negative ? most_negative : largest, true, mantissa == 0};
    if (field == 0 && mantissa == 0) return {0, false, false};
    if (shift < 0) {
        const bool may_fit = shift == -1 && negative;
        return {negative ? most_negative : largest, false, !may_fit || mantissa != 0 || !negative};
    }
    if (shift >= 34) return {0, false, false};
    const std::uint64_t moved = (1ull << 23 | mantissa) << 10 >> shift;
    const std::uint64_t kept = moved >> 1, dropped = ((1ull << 23 | mantissa) << 10) & ((1ull << shift) - 1);
    const bool round = moved & 1, tie = dropped == 0;
    const std::uint64_t value = kept + (round && (!tie || (kept & 1)));
    if (!negative && value > largest) return {largest, false, true};
    return {negative ? (0 - value) & mask : value, false, false};
}

const snapshot& design() {
    static const snapshot elaborated = conversion_alone();
    return elaborated;
}

} // namespace

TEST(conversion, rounds_to_nearest_even_and_saturates) {
    session unit{design()};
    EXPECT_EQ(unit.get("third"), "0");
    std::vector<std::uint32_t> operands = {0x3F800000, 0xBF800000, 0x00000000, 0x80000000, 0x7F800000, 0xFF800000,
                                           0x7FC00000, 0xFF800001, 0x00000001, 0x3A000001, 0x32000000, 0x32800000,
                                           0x4EFFFFFF, 0x4F000000, 0xCF000000, 0xCF000001, 0x43000000, 0xC3000000,
                                           0x42FFFFFF, 0x33000000, 0x33400000, 0x33C00000};
    // Ties: a significand whose last kept bit is even or odd, with nothing below the round bit.
    for (int field = 100; field <= 133; ++field) operands.push_back(std::uint32_t(field) << 23 | 1);
    for (int field = 98; field <= 136; ++field)
        for (std::uint32_t sign : {0u, 1u}) operands.push_back(sign << 31 | std::uint32_t(field) << 23 | 0x400000);
    std::mt19937 random{6};
    for (int n = 0; n < 300; ++n) operands.push_back(random());
    for (std::uint32_t x : operands) {
        unit.set_number("operand", x), unit.run();
        const converted expected = convert(x);
        EXPECT_EQ(unit.number("result"), expected.value) << std::hex << x;
        EXPECT_EQ(unit.get("special") + unit.get("range"),
                  std::string(1, "01"[expected.special]) + "01"[expected.range])
            << std::hex << x;
    }
}

TEST(conversion, hands_the_shift_amounts_on) {
    session unit{design()};
    for (int field : {0, 100, 123, 133, 134, 255}) {
        unit.set_number("operand", std::uint32_t(field) << 23), unit.run();
        EXPECT_EQ(unit.number("shift_amount"), std::uint64_t(133 - field) & 63) << field;
        EXPECT_EQ(unit.number("sticky_amount"), std::uint64_t(123 - field) & 31) << field;
    }
}

TEST(conversion, clock_recomputes_the_result_in_two_parts) {
    session unit{design()};
    unit.set_number("operand", 0xBF800000), unit.run();
    spy calls{unit.kernel().image(), conversion_block};
    unit.set("clock", "1"), unit.run();
    using conversion = fixed_point_conversion;
    const auto at = [](std::size_t offset) { return std::to_string(offset); };
    const std::size_t buffers = offsetof(conversion, saturate) + sizeof(process_record);
    const std::string result = at(offsetof(conversion, own_result)) + " " + at(buffers + 40);
    EXPECT_EQ(calls.take(), (std::vector<std::string>{
                                "setback0_size1 " + at(offsetof(conversion, own_range)) + " " + at(buffers),
                                "setback0_size1 " + at(offsetof(conversion, own_special)) + " " + at(buffers + 20),
                                "slow " + result + " 0 1 0", "slow " + result + " 1 33 0"}));
}

} // namespace test::conversion
} // namespace corvel
