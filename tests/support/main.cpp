#include "simulator/platform.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return corvel::platform::run_with_low_stack([] { return RUN_ALL_TESTS(); });
}
