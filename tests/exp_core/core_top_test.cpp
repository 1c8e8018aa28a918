// The core's glue under the kernel, at its place in the image and with the routines of its signals. What its
// units would drive are ports of the design here.
#include "elaboration/talvane/packages.hpp"
#include "elaboration/talvane/tops.hpp"
#include "simulator/host/loader.hpp"
#include "simulator/platform.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

namespace corvel::test::core {
namespace {

constexpr image_offset image_end = 940000;

snapshot core_alone() {
    netlist n = talvane::packages();
    auto& core = talvane::place_core_top(n);
    n.reserve(core_top_block + sizeof(core_top), image_end - core_top_block - sizeof(core_top), "the rest");

    const std::pair<const char*, const signal_handle*> inputs[] = {
        {"clock", &core.clock},
        {"enable", &core.enable},
        {"operand", &core.operand},
        {"conversion_result", &core.conversion_result},
        {"log_multiple", &core.log_multiple},
        {"reduction_result", &core.reduction_result},
        {"magnitude_from_register", &core.magnitude_from_register},
        {"exp_word", &core.exp_word},
        {"residual_word", &core.residual_word},
        {"fine_from_line", &core.fine_from_line},
        {"dsp_result", &core.dsp_result},
        {"held_quotient", &core.held_quotient},
        {"exponent_sign", &core.exponent_sign},
        {"below_one", &core.delayed_below_one},
        {"carried", &core.rounding_carry},
        {"quotient_is_127", &core.quotient_is_127},
        {"low_quotient_nonzero", &core.low_quotient_nonzero},
        {"quotient_above_limit", &core.quotient_above_limit},
    };
    for (const auto& [name, handle] : inputs) n.input(name, *handle);
    const std::pair<const char*, const signal_handle*> outputs[] = {
        {"magnitude", &core.magnitude},
        {"mantissa", &core.mantissa_field},
        {"exponent", &core.exponent_field},
        {"quotient_address", &core.quotient_address},
        {"to_register", &core.magnitude_to_register},
        {"held_multiple", &core.held_multiple},
        {"reduction_operand", &core.reduction_operand},
        {"exp_address", &core.exp_address},
        {"residual_address", &core.residual_address},
        {"fine_to_line", &core.fine_to_line},
        {"dsp_residual", &core.dsp_residual},
        {"dsp_fine", &core.dsp_fine},
        {"dsp_factor", &core.dsp_factor},
        {"addend", &core.addend},
        {"unrounded", &core.unrounded},
        {"leading_zero", &core.below_one},
        {"settled", &core.product_settled},
        {"wide_quotient", &core.wide_quotient},
        {"bias", &core.bias},
        {"limit", &core.underflow_limit},
        {"overflow_usually", &core.overflow_usually},
        {"overflow_late", &core.overflow_despite_shift},
        {"underflow", &core.underflow},
        {"ties", &core.ties_to_even},
        {"zero", &core.clocked_zero},
    };
    for (const auto& [name, handle] : outputs) n.output(name, *handle);

    return n.finish();
}

const snapshot& design() {
    static const snapshot elaborated = core_alone();
    return elaborated;
}

} // namespace

TEST(core_top, unpacks_the_operand_whatever_its_elements) {
    session core{design()};
    const std::string operand = "1X000000HL000000000000000000000U";
    core.set("operand", operand), core.run();
    EXPECT_EQ(core.get("magnitude"), "0" + operand.substr(1));
    EXPECT_EQ(core.get("exponent"), operand.substr(1, 8));
    EXPECT_EQ(core.get("mantissa"), operand.substr(9));
}

TEST(core_top, cuts_and_joins_the_buses_between_the_units) {
    session core{design()};
    const std::uint64_t fixed = 0x2'9ABC'DEF1, reduced = 0x2ABCDEF, exp = 0x5A5A5A5, product = 0x6B6B6B6;
    core.set_number("conversion_result", fixed), core.set_number("magnitude_from_register", 0x1'2345'6789);
    core.set_number("log_multiple", 0x3'0000'0001), core.set_number("reduction_result", reduced);
    core.set_number("exp_word", exp), core.set_number("residual_word", 0x2D);
    core.set_number("fine_from_line", 0xFACE), core.set_number("dsp_result", product);
    core.set_number("held_quotient", 0x81), core.run();

    const std::uint64_t magnitude = fixed & ((1ull << 33) - 1), y = reduced & 0x3FFFFFF;
    EXPECT_EQ(core.number("quotient_address"), magnitude >> 23);
    EXPECT_EQ(core.number("to_register"), magnitude);
    EXPECT_EQ(core.number("reduction_operand"), 0x1'2345'6789u);
    EXPECT_EQ(core.number("held_multiple"), 0x3'0000'0001u);
    EXPECT_EQ(core.number("exp_address"), y >> 16);
    EXPECT_EQ(core.number("fine_to_line"), y & 0xFFFF);
    EXPECT_EQ(core.number("residual_address"), (y & 0xFFFF) >> 10);
    EXPECT_EQ(core.number("dsp_residual"), 0x2Du);
    EXPECT_EQ(core.number("dsp_fine"), 0xFACEu);
    EXPECT_EQ(core.number("dsp_factor"), exp >> 10);
    EXPECT_EQ(core.number("addend"), exp);
    EXPECT_EQ(core.number("unrounded"), (product >> 1) & 0x3FFFFFF);
    EXPECT_EQ(core.get("leading_zero"), (product >> 26) ? "0" : "1");
    EXPECT_EQ(core.number("wide_quotient"), 0x81u);
    EXPECT_EQ(core.get("ties") + core.get("zero"), "10");
}

TEST(core_top, biases_the_exponent_by_the_rounding) {
    session core{design()};
    // below one, carried, then the bias and the underflow limit; 'H' and 'L' count as neither.
    const std::tuple<const char*, const char*, unsigned> cases[] = {
        {"1", "1", 127}, {"1", "0", 126}, {"1", "L", 126}, {"0", "1", 128}, {"H", "1", 128}, {"0", "0", 127}};
    for (const auto& [below_one, carried, bias] : cases) {
        core.set("below_one", below_one), core.set("carried", carried), core.run();
        EXPECT_EQ(core.number("bias"), bias) << below_one << carried;
        EXPECT_EQ(core.number("limit"), bias - 1) << below_one << carried;
    }
}

TEST(core_top, tests_the_exponent_range) {
    session core{design()};
    // sign, quotient bit 7, below one, carried, quotient is 127, low bits nonzero, above limit;
    // then overflow as usual, late overflow and underflow.
    const std::pair<const char*, const char*> cases[] = {
        {"1100011", "001"}, {"0100011", "100"}, {"0110011", "010"}, {"0110001", "000"}, {"0000111", "000"},
        {"0001111", "100"}, {"0001001", "000"}, {"X100011", "101"}, {"100000X", "00X"}, {"0000000", "000"},
    };
    const char* inputs[] = {"exponent_sign",   "held_quotient",        "below_one",           "carried",
                            "quotient_is_127", "low_quotient_nonzero", "quotient_above_limit"};
    for (const auto& [given, expected] : cases) {
        for (int k = 0; k < 7; ++k)
            k == 1 ? core.set("held_quotient", std::string(1, given[1]) + "0000000")
                   : core.set(inputs[k], std::string(1, given[k]));
        core.run();
        EXPECT_EQ(core.get("overflow_usually") + core.get("overflow_late") + core.get("underflow"), expected)
            << given;
    }
}

TEST(core_top, pulses_after_each_change_of_the_product) {
    session core{design()};
    EXPECT_EQ(core.get("settled"), "0");
    core.set_number("dsp_result", 5), core.run();
    EXPECT_EQ(core.get("settled"), "0");
    core.run(499'999);
    EXPECT_EQ(core.get("settled"), "0");
    core.run(1);
    EXPECT_EQ(core.get("settled"), "1");
    spy calls{core.kernel().image(), core_top_block};
    core.set_number("dsp_result", 6), core.run(250'000);
    const std::string pulse = "slow " + std::to_string(offsetof(core_top, product_settled)) + " " +
                              std::to_string(offsetof(core_top, watch_product) + sizeof(process_record));
    std::vector<std::string> pulses;
    for (const std::string& call : calls.take())
        if (call.starts_with(pulse)) pulses.push_back(call.substr(pulse.size()));
    EXPECT_EQ(pulses, (std::vector<std::string>{" 0 1 0", " 0 1 500000"}));
    EXPECT_EQ(core.get("settled"), "0");
    core.run(250'000);
    EXPECT_EQ(core.get("settled"), "1");
}

TEST(core_top, product_routine_wakes_by_the_bytes_written) {
    session core{design()};
    static void* const library = host::load_model(BUILD_FOLDER, "Talvane");
    using routine = void(design_image*, const byte*, integer, integer, integer);
    const auto product = reinterpret_cast<routine*>(platform::find_symbol(library, "transaction_149"));
    const std::vector<logic> changed = to_logic("11");
    spy calls{core.kernel().image()};
    product(&core.kernel().image(), &changed[0].code, 0, 3, 2);
    EXPECT_EQ(calls.take(),
              (std::vector<std::string>{"wake_immediate 362096", "propagate 317240", "propagate 317512",
                                        "netrange 0 25", "wake_immediate 362196"}));
    product(&core.kernel().image(), &changed[0].code, 0, 3, 2);
    EXPECT_EQ(calls.take(), std::vector<std::string>{});
    product(&core.kernel().image(), &changed[0].code, 0, 0, 2);
    EXPECT_EQ(calls.take(),
              (std::vector<std::string>{"wake_immediate 362096", "propagate 317240", "propagate 317512",
                                        "netrange 0 25", "wake_immediate 362196", "netrange 0 0", "wake 360108"}));
}

TEST(core_top, architecture_function_returns_one) {
    session core{design()};
    EXPECT_EQ(core.call("fendral_v7_0_a_d4d55360_2ad649cb_sub_284", std::vector<integer>{}), 1);
}

} // namespace corvel::test::core
