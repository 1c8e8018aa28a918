// Every function of the operator package and of the helper package beside it is exported, including those
// that nothing in the model calls.
#include "simulator/host/loader.hpp"
#include "simulator/platform.hpp"
#include "tests/support/session.hpp"

namespace corvel::test::exports {
namespace {

TEST(exports, every_function_of_both_packages) {
    void* library = host::load_model(BUILD_FOLDER, "Talvane");
    std::vector<std::string> missing;
    const auto expect = [&](const std::string& prefix, int first, int last) {
        for (int number = first; number <= last; ++number)
            if (const std::string name = prefix + std::to_string(number); !platform::find_symbol(library, name))
                missing.push_back(name);
    };
    expect("fendral_v7_0_p_12fa1c54_sub_", 123, 275);
    expect("fendral_v7_0_p_734c196d_sub_", 276, 280);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

} // namespace
} // namespace corvel::test::exports
