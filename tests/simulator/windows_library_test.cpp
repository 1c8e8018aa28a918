// A Windows library loaded into this program, as the system's own calls see it through our stand-ins.
#include "simulator/platform.hpp"
#include "tests/support/forged_library.hpp"

#include <gtest/gtest.h>

#ifdef CORVEL_WINDOWS_IMAGES
#include "simulator/windows_image.hpp"

#include <fstream>
#include <unistd.h>

namespace corvel::test {
namespace {

namespace windows = platform::windows;
using windows::dword;

/// A function of KERNEL32.dll, as Windows code calls it.
template <class Signature> auto system_call(const char* name) {
    return reinterpret_cast<Signature*>(windows::system_import("KERNEL32.dll", name));
}

struct memory_information {
    dword base, allocation_base, allocation_protection, region_size, state, protection, type;
};

TEST(windows_library, is_mapped_and_bound_as_the_system_would_report_it) {
    const std::string path = testing::TempDir() + "forged_" + std::to_string(getpid()) + ".dll";
    std::ofstream{path, std::ios::binary} << forged_windows_library("KERNEL32.dll", "GetLastError");
    auto* const image = static_cast<std::uint8_t*>(platform::load_library(path));
    const auto last_error = system_call<dword __attribute__((stdcall)) ()>("GetLastError");
    EXPECT_EQ(*reinterpret_cast<dword*>(image + 0x1030), dword(reinterpret_cast<std::uintptr_t>(last_error)));

    const auto module_named = system_call<void* __attribute__((stdcall)) (const char*)>("GetModuleHandleA");
    EXPECT_EQ(module_named(("FORGED_" + std::to_string(getpid()) + ".DLL").c_str()), image);
    EXPECT_EQ(module_named(("forged_" + std::to_string(getpid())).c_str()), image);
    EXPECT_EQ(module_named("KERNEL32.dll"), nullptr);
    EXPECT_EQ(last_error(), 126u);
    const auto function_of = system_call<void* __attribute__((stdcall)) (void*, const char*)>("GetProcAddress");
    EXPECT_EQ(function_of(image, "GetLastError"), nullptr);
    EXPECT_EQ(last_error(), 127u);

    // The headers are read-only, the section readable and writable, and the rest of the image not there.
    const auto query =
        system_call<dword __attribute__((stdcall)) (const void*, memory_information*, dword)>("VirtualQuery");
    const auto protection_at = [&](std::size_t offset) {
        memory_information information{};
        EXPECT_EQ(query(image + offset, &information, sizeof information), sizeof information);
        EXPECT_EQ(information.base, dword(reinterpret_cast<std::uintptr_t>(image + offset)));
        EXPECT_EQ(information.region_size, 0x1000u);
        return information.protection;
    };
    EXPECT_EQ(protection_at(0), windows::read_only);
    EXPECT_EQ(protection_at(0x1000), windows::read_write);
    memory_information outside{};
    EXPECT_EQ(query(image + 0x2000, &outside, sizeof outside), 0u);

    const auto protect = system_call<int __attribute__((stdcall)) (void*, dword, dword, dword*)>("VirtualProtect");
    dword old = 0;
    ASSERT_TRUE(protect(image + 0x1010, 16, windows::read_only, &old));
    EXPECT_EQ(old, windows::read_write);
    EXPECT_EQ(protection_at(0x1000), windows::read_only);
    EXPECT_FALSE(protect(image + 0x1FF0, 32, windows::read_write, &old));
    std::remove(path.c_str());
}

} // namespace
} // namespace corvel::test

#endif
