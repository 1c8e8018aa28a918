// Stand-ins of our own for what the model libraries import from the system's own libraries, and the thread
// block that their C runtime's start-up reads. Windows code runs on one thread at a time, while its caller
// waits, so no lock is ever contended. Every stand-in realigns the stack, which Windows code keeps to four
// bytes only.
#include "simulator/windows_image.hpp"

#include <asm/ldt.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <pthread.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvel::platform::windows {
namespace {

/// The system's own functions pop their arguments; the C runtime's leave that to the caller.
#define SYSTEM __attribute__((stdcall, force_align_arg_pointer))
#define RUNTIME __attribute__((cdecl, force_align_arg_pointer))

using handle = void*;
using boolean = int;

enum error : dword {
    success = 0,
    invalid_handle = 6,
    invalid_parameter = 87,
    module_not_found = 126,
    procedure_not_found = 127,
    invalid_address = 487,
};
dword last_error = success;

template <class Result> Result failing(error code, Result result) {
    last_error = code;
    return result;
}

dword address_of(const void* pointer) { return dword(reinterpret_cast<std::uintptr_t>(pointer)); }

// KERNEL32.dll

struct critical_section {
    dword debug_information;
    std::int32_t lock_count, recursion_count;
    dword owner, semaphore, spin_count;
};

void SYSTEM start_section(critical_section* section) { *section = {0, -1, 0, 0, 0, 0}; }
void SYSTEM end_section(critical_section*) {}
void SYSTEM enter_section(critical_section* section) { ++section->lock_count, ++section->recursion_count; }
void SYSTEM leave_section(critical_section* section) { --section->lock_count, --section->recursion_count; }

dword SYSTEM last_error_code() { return last_error; }

void SYSTEM sleep_for(dword milliseconds) {
    const timespec span{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1'000'000};
    nanosleep(&span, nullptr);
}

/// No thread-local slot can have been given a value, for nothing imports the call that gives one.
constexpr dword thread_slots = 64 + 1024;
void* SYSTEM thread_slot(dword index) {
    return failing(index < thread_slots ? success : invalid_parameter, nullptr);
}

// The libraries that a library may look for are those that this process has loaded. No name means the
// program itself, which is not a Windows image.
handle SYSTEM module_named(const char* name) {
    library* found = name ? library::named(name) : nullptr;
    return found ? found->handle() : failing(module_not_found, nullptr);
}
handle SYSTEM load_module(const char* name) { return module_named(name); }
boolean SYSTEM free_module(handle module) { return library::with_handle(module) ? 1 : failing(invalid_handle, 0); }

void* SYSTEM function_of(handle module, const char* name) {
    const library* found = library::with_handle(module);
    if (!found) return failing(invalid_handle, nullptr);
    // A name below 65536 is a function's number, and the libraries here are looked into by name alone.
    void* function = address_of(name) > 0xFFFF ? found->exported(name) : nullptr;
    return function ? function : failing(procedure_not_found, nullptr);
}

struct memory_information {
    dword base, allocation_base, allocation_protection, region_size, state, protection, type;
};
constexpr dword committed = 0x1000, image_memory = 0x1000000;

dword SYSTEM query_memory(const void* address, memory_information* information, dword length) {
    const library* owner = library::holding(address);
    if (!owner || length < sizeof *information) return failing(invalid_parameter, 0);
    const dword page = address_of(address) & ~dword(library::page_size - 1);
    const auto [protected_as, pages] = owner->protection_at(address);
    *information = {page,
                    address_of(owner->handle()),
                    execute_write_copy,
                    dword(pages * library::page_size),
                    committed,
                    protected_as,
                    image_memory};
    return sizeof *information;
}

boolean SYSTEM protect_memory(void* address, dword size, dword given, dword* old) {
    library* owner = library::holding(address);
    protection was;
    if (!owner || library::holding(static_cast<std::uint8_t*>(address) + size - (size > 0)) != owner)
        return failing(invalid_address, 0);
    if (!owner->protect(address, size, protection(given), was)) return failing(invalid_parameter, 0);
    *old = was;
    return 1;
}

// msvcrt.dll

/// The C runtime's three standard streams, as its FILE records; only their addresses are used.
struct runtime_file {
    std::uint8_t record[32];
} streams[3];

FILE* stream_of(runtime_file* file) {
    if (file == &streams[0]) return stdin;
    if (file == &streams[1]) return stdout;
    return file == &streams[2] ? stderr : nullptr;
}

void RUNTIME runtime_error(int code) {
    std::fprintf(stderr, "corvel: a model library's runtime stopped with error R60%02d\n", code);
    std::fflush(nullptr);
    std::_Exit(2);
}

int* RUNTIME error_number() { return &errno; }

void RUNTIME call_each(void (**first)(), void (**end)()) {
    for (; first < end; ++first)
        if (*first) (*first)();
}

/// The runtime's locks of its own tables, which one thread finds free.
void RUNTIME take_lock(int) {}
void RUNTIME give_lock(int) {}

std::size_t RUNTIME write_items(const void* items, std::size_t size, std::size_t count, runtime_file* file) {
    FILE* stream = stream_of(file);
    return stream ? std::fwrite(items, size, count, stream) : (errno = EINVAL, 0);
}

/// A variable argument list is a pointer to the first argument on both systems.
int RUNTIME print(runtime_file* file, const char* format, va_list arguments) {
    FILE* stream = stream_of(file);
    return stream ? std::vfprintf(stream, format, arguments) : (errno = EINVAL, -1);
}

[[noreturn]] void RUNTIME stop() { std::abort(); }
void* RUNTIME allocate_zeroed(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void* RUNTIME reallocate(void* block, std::size_t size) { return std::realloc(block, size); }
void RUNTIME release(void* block) { std::free(block); }
void* RUNTIME copy(void* to, const void* from, std::size_t size) { return std::memcpy(to, from, size); }
void* RUNTIME move(void* to, const void* from, std::size_t size) { return std::memmove(to, from, size); }
void* RUNTIME fill(void* to, int value, std::size_t size) { return std::memset(to, value, size); }
std::size_t RUNTIME length(const char* text) { return std::strlen(text); }
int RUNTIME compare(const char* left, const char* right, std::size_t most) {
    return std::strncmp(left, right, most);
}

using functions = std::map<std::string_view, void*>;

const functions& system_library() {
    static const functions imports{
        {"DeleteCriticalSection", reinterpret_cast<void*>(end_section)},
        {"EnterCriticalSection", reinterpret_cast<void*>(enter_section)},
        {"FreeLibrary", reinterpret_cast<void*>(free_module)},
        {"GetLastError", reinterpret_cast<void*>(last_error_code)},
        {"GetModuleHandleA", reinterpret_cast<void*>(module_named)},
        {"GetProcAddress", reinterpret_cast<void*>(function_of)},
        {"InitializeCriticalSection", reinterpret_cast<void*>(start_section)},
        {"LeaveCriticalSection", reinterpret_cast<void*>(leave_section)},
        {"LoadLibraryA", reinterpret_cast<void*>(load_module)},
        {"Sleep", reinterpret_cast<void*>(sleep_for)},
        {"TlsGetValue", reinterpret_cast<void*>(thread_slot)},
        {"VirtualProtect", reinterpret_cast<void*>(protect_memory)},
        {"VirtualQuery", reinterpret_cast<void*>(query_memory)},
    };
    return imports;
}

const functions& c_runtime() {
    static const functions imports{
        {"_amsg_exit", reinterpret_cast<void*>(runtime_error)},
        {"_errno", reinterpret_cast<void*>(error_number)},
        {"_initterm", reinterpret_cast<void*>(call_each)},
        {"_iob", streams},
        {"_lock", reinterpret_cast<void*>(take_lock)},
        {"_unlock", reinterpret_cast<void*>(give_lock)},
        {"abort", reinterpret_cast<void*>(stop)},
        {"calloc", reinterpret_cast<void*>(allocate_zeroed)},
        {"free", reinterpret_cast<void*>(release)},
        {"fwrite", reinterpret_cast<void*>(write_items)},
        {"memcpy", reinterpret_cast<void*>(copy)},
        {"memmove", reinterpret_cast<void*>(move)},
        {"memset", reinterpret_cast<void*>(fill)},
        {"realloc", reinterpret_cast<void*>(reallocate)},
        {"strlen", reinterpret_cast<void*>(length)},
        {"strncmp", reinterpret_cast<void*>(compare)},
        {"vfprintf", reinterpret_cast<void*>(print)},
    };
    return imports;
}

const functions* stand_ins_for(std::string_view library) {
    if (same_file_name(library, "kernel32.dll")) return &system_library();
    return same_file_name(library, "msvcrt.dll") ? &c_runtime() : nullptr;
}

/// The start of the block that `fs` points to, in which Windows code finds what it knows of its thread.
struct thread_block {
    dword exception_handlers, stack_top, stack_bottom, unused_words[3], self, more_unused_words[4];
    dword thread_data;
    dword rest[1012];
};
static_assert(offsetof(thread_block, self) == 0x18 && offsetof(thread_block, thread_data) == 0x2C);

alignas(library::page_size) thread_block block;
void* thread_data[64];
constexpr int thread_block_entry = 0;

/// Made before any thread starts: under an emulator, a thread may see only the local descriptors that its
/// process had when the thread began.
const bool thread_block_installed = [] {
    block.exception_handlers = dword(-1); // none
    block.self = address_of(&block);
    block.thread_data = address_of(thread_data);
    user_desc descriptor{};
    descriptor.entry_number = thread_block_entry;
    descriptor.base_addr = address_of(&block);
    descriptor.limit = sizeof block - 1;
    descriptor.seg_32bit = 1;
    descriptor.useable = 1;
    return syscall(SYS_modify_ldt, 1, &descriptor, sizeof descriptor) == 0;
}();

} // namespace

void* system_import(std::string_view library, std::string_view name) {
    const functions* found = stand_ins_for(library);
    if (!found) return nullptr;
    const auto function = found->find(name);
    return function == found->end() ? nullptr : function->second;
}

bool is_system_library(std::string_view library) { return stand_ins_for(library); }

void enter_thread_block(dword index, void* data) {
    if (!thread_block_installed) throw std::runtime_error("a Windows library's thread block cannot be set up");
    if (data && index >= std::size(thread_data))
        throw std::runtime_error("too many Windows libraries hold thread data");
    if (data) thread_data[index] = data;

    // The C runtime takes the stack's top as the name of the thread that holds its start-up lock.
    pthread_attr_t attributes;
    void* bottom;
    std::size_t size;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstack(&attributes, &bottom, &size);
        pthread_attr_destroy(&attributes);
        block.stack_bottom = address_of(bottom), block.stack_top = address_of(bottom) + dword(size);
    }
    constexpr std::uint16_t selector = thread_block_entry << 3 | 4 | 3; // in the local table, for user code
    asm volatile("movw %0, %%fs" : : "r"(selector));
}

} // namespace corvel::platform::windows
