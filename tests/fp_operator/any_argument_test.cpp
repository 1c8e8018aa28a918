// No integer argument, however large or negative, makes a function of the package hang or crash: each one
// returns, or fails one of the kernel's checks, and leaves both stacks as it found them.
#include "tests/support/session.hpp"

namespace corvel::test::any_argument {
namespace {

std::string package(int number) { return "fendral_v7_0_p_12fa1c54_sub_" + std::to_string(number); }

enum class result { scalar, bytes, integers, record };

struct function {
    int number;
    result kind;
    std::size_t record_size = 0;
};

// clang-format off
const function integer_functions[] = {
    {123, result::scalar}, {124, result::scalar}, {125, result::scalar}, {126, result::scalar},
    {127, result::scalar}, {128, result::bytes}, {129, result::scalar}, {130, result::scalar},
    {131, result::bytes}, {133, result::scalar}, {135, result::scalar}, {136, result::scalar},
    {137, result::scalar}, {138, result::scalar}, {139, result::scalar}, {140, result::scalar},
    {141, result::scalar}, {142, result::scalar}, {143, result::scalar}, {144, result::record, 16},
    {145, result::record, 240}, {146, result::scalar}, {147, result::scalar}, {148, result::scalar},
    {151, result::scalar}, {152, result::scalar}, {153, result::scalar}, {154, result::scalar},
    {155, result::scalar}, {156, result::scalar}, {157, result::scalar}, {158, result::scalar},
    {159, result::scalar}, {162, result::scalar}, {163, result::scalar}, {164, result::record, 136},
    {169, result::scalar}, {171, result::scalar}, {172, result::integers}, {176, result::scalar},
    {177, result::scalar}, {178, result::scalar}, {179, result::scalar}, {202, result::scalar},
    {203, result::scalar}, {212, result::scalar}, {215, result::scalar}, {221, result::scalar},
    {226, result::scalar}, {227, result::scalar}, {230, result::scalar}, {232, result::scalar},
    {238, result::bytes}, {239, result::bytes}, {240, result::bytes}, {241, result::bytes},
    {245, result::scalar}, {248, result::record, 432}, {249, result::record, 432}, {250, result::record, 432},
    {251, result::record, 432}, {252, result::record, 192}, {258, result::scalar}, {260, result::record, 32},
    {264, result::scalar}, {266, result::scalar}, {268, result::scalar}, {269, result::scalar},
};

/// These take the device family first.
const function family_functions[] = {
    {149, result::scalar}, {150, result::scalar}, {160, result::scalar}, {161, result::scalar},
    {165, result::scalar}, {166, result::scalar}, {167, result::scalar}, {168, result::scalar},
    {170, result::scalar}, {204, result::scalar}, {205, result::scalar}, {211, result::scalar},
    {213, result::scalar}, {214, result::scalar}, {216, result::scalar}, {217, result::scalar},
    {218, result::scalar}, {219, result::scalar}, {222, result::record, 24}, {223, result::scalar},
    {225, result::record, 72}, {228, result::record, 120}, {253, result::scalar}, {254, result::integers},
    {259, result::scalar}, {265, result::scalar}, {267, result::scalar}, {270, result::scalar},
    {271, result::scalar}, {272, result::scalar}, {273, result::record, 120}, {274, result::scalar},
    {275, result::integers},
};
// clang-format on

template <std::size_t... Sizes>
void call_record_of(session& model, int number, std::size_t size, frame& arguments) {
    ((size == Sizes ? (void)model.call_record<std::array<byte, Sizes>>(package(number), arguments) : void()), ...);
}
void call_record(session& model, int number, std::size_t size, frame& arguments) {
    call_record_of<16, 24, 32, 72, 120, 136, 192, 240, 432>(model, number, size, arguments);
}

/// Calls each function with every value in every integer argument, then with runs that start there.
void try_all(std::span<const function> functions, bool with_family) {
    session model{"Talvane"};
    const integer values[] = {0,
                              1,
                              -1,
                              2,
                              3,
                              7,
                              23,
                              24,
                              31,
                              32,
                              53,
                              64,
                              199,
                              200,
                              1000,
                              1'000'000'000,
                              integer_low,
                              integer_low + 1,
                              integer_high,
                              integer_high - 1};
    int returned = 0, refused = 0;
    for (const auto& [number, kind, record_size] : functions) {
        for (integer value : values) {
            for (integer step : {0, 1, -3}) {
                frame arguments;
                std::vector<integer> run;
                for (integer k = 0; k < 30; ++k)
                    run.push_back(integer(std::uint32_t(value) + std::uint32_t(k * step)));
                // A family comes after the bounds of an array result.
                const std::size_t family_at = kind == result::integers || kind == result::bytes ? 60 : 44;
                if (with_family) arguments.string(family_at, "ombreth").integers(family_at + 20, run);
                else arguments.integers(44, run);
                try {
                    switch (kind) {
                    case result::scalar: model.call(package(number), arguments); break;
                    case result::bytes: model.call_vector(package(number), arguments); break;
                    case result::integers: model.call_array<integer>(package(number), arguments); break;
                    case result::record: call_record(model, number, record_size, arguments); break;
                    }
                    ++returned;
                } catch (const failed_check&) {
                    ++refused;
                }
            }
        }
        model.take_reports();
    }
    EXPECT_GT(returned, refused);
}

TEST(any_argument, of_the_integer_functions_returns_or_fails_a_check) { try_all(integer_functions, false); }
TEST(any_argument, of_the_family_calculators_returns_or_fails_a_check) { try_all(family_functions, true); }

} // namespace
} // namespace corvel::test::any_argument
