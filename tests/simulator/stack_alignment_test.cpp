// Windows code keeps the stack aligned to four bytes only, and the Windows model libraries call the 32-bit
// Linux kernel, whose own code may count on sixteen: each of its operations takes the stack as it finds it.
#include "tests/support/session.hpp"

#if defined(__i386__)

namespace corvel::test {
namespace {

/// Calls `function(first, second, third)` with the stack four bytes short of a multiple of sixteen.
extern "C" void* call_misaligned(void* function, void* first, void* second, void* third);
asm(R"(
    .pushsection .text
    .type call_misaligned, @function
call_misaligned:
    push %ebp
    mov %esp, %ebp
    and $-16, %esp
    sub $8, %esp
    push 20(%ebp)
    push 16(%ebp)
    push 12(%ebp)
    call *8(%ebp)
    leave
    ret
    .popsection
)");

TEST(stack_alignment, a_kernel_operation_takes_the_stack_as_windows_code_leaves_it) {
    session model{"Talvane"};
    // Its body keeps vectors on the stack where a misaligned one would fault.
    frame arguments;
    arguments.vector(60, "0011").vector(80, "0001");
    std::string difference;
    ASSERT_TRUE(model.kernel().call([&] {
        const auto* elements = static_cast<const logic*>(
            call_misaligned(reinterpret_cast<void*>(vakt_ieee_numeric_std_signed_subtract), &model.kernel().image(),
                            nullptr, &arguments));
        difference = to_symbols({elements, std::size_t(arguments.get<array_bounds>(44).length)});
        vakt_dpop(integer(difference.size()));
    }));
    EXPECT_EQ(difference, "0010");
}

} // namespace
} // namespace corvel::test

#endif
