/*
 * Hides the operating system behind one set of functions, with a Windows half and a POSIX half.
 * The POSIX half maps memory at low addresses, runs the program on a thread whose stack lies
 * there, and sends library calls either to the system's loader or to the one for Windows images. A
 * handle from loading must go back to the symbol lookup of the same build, which tells the two
 * kinds apart.
 */
#include "simulator/platform.hpp"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <pthread.h>
#include <sys/mman.h>
#endif
#ifdef CORVEL_WINDOWS_IMAGES
#include "simulator/windows_image.hpp"
#endif

namespace corvel::platform {

#ifdef _WIN32

low_memory::low_memory(std::size_t size)
    : data_(static_cast<byte*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))),
      size_(size) {
    if (!data_) throw std::bad_alloc();
}
low_memory::~low_memory() { VirtualFree(data_, 0, MEM_RELEASE); }

// The program runs on the caller's own thread and stack here.
int run_with_low_stack(const std::function<int()>& program) { return program(); }

void* load_library(const std::string& path) {
    if (HMODULE library = LoadLibraryA(path.c_str())) return library;
    throw std::runtime_error(path + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")");
}

void* find_symbol(void* library, const std::string& name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name.c_str()));
}

std::string program_path() {
    char path[MAX_PATH];
    // The call fills `path` and returns its length, both before the string is built from them.
    return {path, GetModuleFileNameA(nullptr, path, MAX_PATH)};
}

#else

low_memory::low_memory(std::size_t size) : size_(size) {
    // A 64-bit mmap may pick an address beyond four bytes unless told otherwise; with 32-bit
    // pointers every address is low.
    const int where = sizeof(void*) > 4 ? MAP_32BIT : 0;
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | where, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<byte*>(pages);
}
low_memory::~low_memory() { munmap(data_, size_); }

int run_with_low_stack(const std::function<int()>& program) {
    std::signal(SIGPIPE, SIG_IGN);
    const low_memory stack{16 << 20};
    // The stack grows down, so its lowest 64 KiB serve as the guard. Pthreads adds none to a stack
    // that the caller supplies.
    mprotect(stack.data(), 64 << 10, PROT_NONE); // an overflow must fault

    int status = 0;
    auto body = [&] { status = program(); };
    const auto start = [](void* argument) -> void* {
        (*static_cast<decltype(body)*>(argument))();
        return nullptr;
    };

    pthread_attr_t attributes;
    pthread_t thread;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack.data(), stack.size());
    const int error = pthread_create(&thread, &attributes, start, &body);
    pthread_attr_destroy(&attributes);
    if (error) throw std::system_error(error, std::generic_category(), "cannot start a thread");
    // `body`, `status` and the stack belong to this frame, so it must outlive the thread.
    pthread_join(thread, nullptr);
    return status;
}

void* load_library(const std::string& path) {
#ifdef CORVEL_WINDOWS_IMAGES
    if (windows::library::is_image(path)) return windows::library::load(path).handle();
#endif
    if (void* library = dlopen(path.c_str(), RTLD_NOW)) return library;
    throw std::runtime_error(dlerror());
}

void* find_symbol(void* library, const std::string& name) {
#ifdef CORVEL_WINDOWS_IMAGES
    // A Windows image's handle means nothing to dlsym, so its own loader is asked first.
    if (const windows::library* image = windows::library::with_handle(library)) return image->exported(name);
#endif
    return dlsym(library, name.c_str());
}

namespace {
// Read before anything can change directory: under an emulator, a program started by a relative path can no
// longer find itself once it has.
const std::string started_as = [] {
    // With an error code, a failed lookup does not throw during static initialization, where
    // nothing could catch it.
    std::error_code unknown;
    return std::filesystem::absolute(std::filesystem::read_symlink("/proc/self/exe", unknown), unknown).string();
}();
} // namespace

std::string program_path() { return started_as; }

#endif

} // namespace corvel::platform
