// 32-bit Windows libraries in a 32-bit Linux program: the deliverable model libraries run as they are, their
// imports from the system's own libraries bound to stand-ins of our own and the others to the Linux builds
// of the same libraries beside the program. Only the i386 Linux build has this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvel::platform::windows {

using dword = std::uint32_t;

/// Page protections, as Windows numbers them.
enum protection : dword {
    no_access = 0x01,
    read_only = 0x02,
    read_write = 0x04,
    write_copy = 0x08,
    execute = 0x10,
    execute_read = 0x20,
    execute_read_write = 0x40,
    execute_write_copy = 0x80,
};

/// A library that this process has loaded, and keeps for the rest of the process.
class library {
public:
    static constexpr std::size_t page_size = 4096;

    /// Whether the file starts as a Windows image does. Such a file is this loader's to load or refuse.
    static bool is_image(const std::string& path);
    /// Maps the image, applies its base relocations, binds its imports and runs its entry point. Throws,
    /// naming the file, on an image that it cannot load and on an import that nothing here provides.
    static library& load(const std::string& path);

    /// Null unless a loaded library has this handle, holds this address or has this file name.
    static library* with_handle(const void* handle);
    static library* holding(const void* address);
    static library* named(std::string_view file_name);

    void* handle() const { return base_; }
    /// Null if the library exports no function by this name.
    void* exported(std::string_view name) const;

    /// The pages from `address` on that have its page's protection, and how many there are.
    std::pair<protection, std::size_t> protection_at(const void* address) const;
    /// Gives the pages that the bytes touch a new protection, and returns the first one's old one. False
    /// for bytes outside the image and for an unknown protection.
    bool protect(const void* address, std::size_t size, protection, protection& old);

    library(const library&) = delete;
    ~library();

private:
    library(std::string path, std::uint8_t* base, std::size_t size);
    /// The thread-local callbacks, then the entry point. False if the entry point refuses.
    bool notify(dword reason) const;
    static void detach_all();

    std::string path_;
    std::uint8_t* base_;
    std::size_t size_;
    std::vector<protection> pages_;
    dword entry_point_ = 0, exports_ = 0, exports_end_ = 0;
    std::vector<dword> thread_callbacks_;

    friend class image_reader;
};

/// The stand-in for a function or object of one of the system's own libraries, or null. Library names are
/// compared as Windows compares file names.
void* system_import(std::string_view library, std::string_view name);
bool is_system_library(std::string_view library);

/// Gives this thread the thread block that the C runtime's start-up reads through `fs`, with `data` as the
/// thread-local data of the library numbered `index`. Null `data` leaves that as it is.
void enter_thread_block(dword index = 0, void* data = nullptr);

/// As Windows compares them: in any case, and with ".dll" where no extension is given.
bool same_file_name(std::string_view path, std::string_view file_name);

} // namespace corvel::platform::windows
