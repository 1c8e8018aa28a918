#include "simulator/host/loader.hpp"
#include "tests/support/session.hpp"
#include "tests/support/spy.hpp"

#include <filesystem>
#include <unistd.h>

namespace corvel::test::entry_points {

struct model_case {
    std::string design, folder, library;
    std::vector<std::string> registered; ///< after relocation
    bool initialises_heap;
};

const model_case models[] = {
    {"Talvane",
     "corvel.dir/Talvane_A3C95E1B07D24F6E8B1D52C0E4F7A196/",
     "corvelk_A3C95E1B07D24F6E8B1D52C0E4F7A196.dll",
     {"file 322440", "file 322476", "line 387140", "line 387452"},
     true},
    {"Rostemar",
     "corvel.dir/Rostemar_5E0B7A24C19F4D3A86E2F01B9C47D835/",
     "corvelk_5E0B7A24C19F4D3A86E2F01B9C47D835.dll",
     {"file 36176", "file 36212"},
     false},
};

TEST(entry_points, open_bind_and_start_in_the_order_that_the_kernel_expects) {
    // Other runs of this test may share the folder.
    const std::string log_file =
        (std::filesystem::temp_directory_path() / ("corvel_entry_points_" + std::to_string(getpid()) + ".log"))
            .string();
    for (const model_case& model : models) {
        const std::string library = model.folder + model.library, relocation = model.folder + "corvel.reloc";
        for (const char* log : {static_cast<const char*>(nullptr), log_file.c_str()}) {
            SCOPED_TRACE(model.design + (log ? " with a log" : ""));
            binding_spy watch;
            const auto design = host::open_model(host::load_model(BUILD_FOLDER, model.design), log);
            ASSERT_TRUE(design);
            design->listener = [](const design::message&) {};
            EXPECT_EQ(design->start(), outcome::clean);

            std::vector<std::string> expected{
                "create " + model.folder + "corvel.mem 0 1 " +
                    (log ? "3: " + library + " -log " + log : "2: " + library + " -nolog (null)"),
                "type_file " + model.folder + "corvel.svtype"};
            if (model.initialises_heap) expected.push_back("heap ms varnex 0 10485760 0");
            expected.push_back("relocate " + relocation + ' ' + library + " itself");
            expected.insert(expected.end(), model.registered.begin(), model.registered.end());
            expected.insert(expected.end(), {"sensitize " + relocation, "time_zero " + relocation, "execute"});
            EXPECT_EQ(watch.take(), expected);
        }
    }
    std::filesystem::remove(log_file);
}

} // namespace corvel::test::entry_points
