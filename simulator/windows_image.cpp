// Loads a 32-bit Windows library the way the system does: maps each section with its own protection, applies
// the base relocations, binds the imports, and runs the thread-local callbacks and the entry point at load and
// at exit. Every offset and size that the image gives is checked against the file or the image before use.
#include "simulator/windows_image.hpp"

#include "simulator/platform.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <sys/mman.h>

namespace corvel::platform::windows {
namespace {

// The structures of the image format that a loader reads, as the format lays them out.

struct file_header {
    std::uint16_t machine, section_count;
    dword time_stamp, symbol_table, symbol_count;
    std::uint16_t optional_header_size, characteristics;
};

struct directory {
    dword address, size;
};

struct optional_header {
    std::uint16_t magic;
    std::uint8_t linker_version[2];
    dword code_size, data_size, zeroed_size, entry_point, code_base, data_base, image_base;
    dword section_alignment, file_alignment;
    std::uint16_t versions[6];
    dword reserved, image_size, headers_size, checksum;
    std::uint16_t subsystem, library_characteristics;
    dword stack_reserve, stack_commit, heap_reserve, heap_commit, loader_flags, directory_count;
    directory directories[16];
};

struct section_header {
    char name[8];
    dword virtual_size, address, raw_size, raw_offset, relocations, line_numbers;
    std::uint16_t relocation_count, line_number_count;
    dword characteristics;
};

struct import_descriptor {
    dword name_table, time_stamp, forwarder_chain, name, address_table;
};

struct export_directory {
    dword characteristics, time_stamp;
    std::uint16_t versions[2];
    dword name, ordinal_base, function_count, name_count, functions, names, name_ordinals;
};

/// Its fields are addresses, not offsets, and the base relocations move them.
struct thread_data_directory {
    dword data_start, data_end, index_address, callbacks, zero_fill, characteristics;
};

struct relocation_block {
    dword page, size;
};

static_assert(sizeof(file_header) == 20 && sizeof(optional_header) == 224 && sizeof(section_header) == 40);
static_assert(sizeof(import_descriptor) == 20 && sizeof(export_directory) == 40);
static_assert(sizeof(thread_data_directory) == 24 && sizeof(relocation_block) == 8);

constexpr std::uint16_t i386_machine = 0x14C, pe32_magic = 0x10B, is_library = 0x2000;
enum : std::size_t { exports_entry = 0, imports_entry = 1, relocations_entry = 5, thread_data_entry = 9 };
constexpr dword section_executes = 0x20000000, section_reads = 0x40000000, section_writes = 0x80000000;
constexpr dword imports_by_number = 0x80000000;
enum relocation_kind { padding = 0, whole_address = 3 };
enum reason : dword { process_detach = 0, process_attach = 1 };

/// How an entry point and a thread-local callback are called.
using notification = int __attribute__((stdcall)) (void* library, dword reason, void* reserved);

/// They stay until the process ends, after the last of them has been told to detach.
std::vector<std::unique_ptr<library>>& libraries() {
    static auto* const loaded = new std::vector<std::unique_ptr<library>>;
    return *loaded;
}

int posix_protection(protection given) {
    switch (given) {
    case no_access: return PROT_NONE;
    case read_only: return PROT_READ;
    case read_write:
    case write_copy: return PROT_READ | PROT_WRITE;
    case execute: return PROT_EXEC;
    case execute_read: return PROT_READ | PROT_EXEC;
    case execute_read_write:
    case execute_write_copy: return PROT_READ | PROT_WRITE | PROT_EXEC;
    }
    return -1;
}

protection of_section(dword characteristics) {
    const bool reads = characteristics & section_reads, writes = characteristics & section_writes;
    if (characteristics & section_executes) return writes ? execute_read_write : reads ? execute_read : execute;
    return writes ? read_write : reads ? read_only : no_access;
}

std::size_t whole_pages(std::size_t size) { return (size + library::page_size - 1) / library::page_size; }

/// A name that an image gives, as a message may show it.
bool is_name(std::string_view text) {
    return !text.empty() && text.size() <= 255 &&
           std::ranges::all_of(text, [](char each) { return each > ' ' && each <= '~'; });
}

} // namespace

/// Reads one image into a library: the file's headers first, then the mapped image's tables.
class image_reader {
public:
    explicit image_reader(const std::string& path) : path_(path) {
        std::ifstream in{path, std::ios::binary | std::ios::ate};
        if (in) file_.resize(std::size_t(in.tellg()));
        if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(file_.data()), std::streamsize(file_.size())))
            refuse("cannot be read");
    }

    std::unique_ptr<library> read() {
        read_headers();
        map();
        relocate();
        bind_imports();
        find_thread_data();
        find_exports();
        protect();
        return std::move(library_);
    }

private:
    [[noreturn]] void refuse(const std::string& problem) const { throw std::runtime_error(path_ + ": " + problem); }

    template <class T> const T& in_file(std::size_t offset) const {
        if (offset > file_.size() || file_.size() - offset < sizeof(T)) refuse("is truncated");
        return *reinterpret_cast<const T*>(file_.data() + offset);
    }

    /// `count` records of type T at an offset in the image, or at an address that points into it.
    template <class T> T* in_image(dword offset, dword count = 1) const {
        if (offset > size_ || (size_ - offset) / sizeof(T) < count)
            refuse("is damaged: one of its tables reaches outside the image");
        return reinterpret_cast<T*>(base_ + offset);
    }
    dword offset_of(dword address) const { return address - dword(reinterpret_cast<std::uintptr_t>(base_)); }

    std::string_view name_at(dword offset) const {
        const char* start = in_image<char>(offset);
        const std::string_view name{start, strnlen(start, size_ - offset)};
        if (name.size() == size_ - offset || !is_name(name)) refuse("is damaged: it gives a name that is not one");
        return name;
    }

    /// The headers that say what the image is, then those that say how it is laid out.
    void read_headers() {
        constexpr std::size_t signature_at = 0x3C;
        if (file_.size() < signature_at + 4) refuse("is not a Windows library");
        const dword signature = in_file<dword>(signature_at);
        if (signature > file_.size() - 4 || std::memcmp(file_.data() + signature, "PE\0\0", 4) != 0)
            refuse("is not a Windows library");
        header_ = &in_file<file_header>(signature + 4);
        optional_ = &in_file<optional_header>(signature + 4 + sizeof(file_header));
        if (header_->machine != i386_machine || optional_->magic != pe32_magic)
            refuse("is a Windows image for another machine");
        if (!(header_->characteristics & is_library)) refuse("is a Windows program, not a library");
        if (optional_->directory_count > 16 ||
            header_->optional_header_size <
                offsetof(optional_header, directories) + 8 * optional_->directory_count ||
            optional_->section_alignment % library::page_size || optional_->headers_size > optional_->image_size)
            refuse("is damaged: its headers are not sound");
        if (optional_->headers_size > file_.size()) refuse("is truncated");

        const std::size_t table = signature + 4 + sizeof(file_header) + header_->optional_header_size;
        if (table > file_.size() || (file_.size() - table) / sizeof(section_header) < header_->section_count)
            refuse("is truncated");
        sections_ = {reinterpret_cast<const section_header*>(file_.data() + table), header_->section_count};
        size_ = optional_->image_size;
        for (dword end = optional_->headers_size; const section_header& each : sections_) {
            if (each.address % library::page_size || each.address < end || extent(each) > size_ - each.address)
                refuse("is damaged: its sections overlap or reach outside the image");
            if (const dword copied = copied_size(each);
                copied && (each.raw_offset > file_.size() || copied > file_.size() - each.raw_offset))
                refuse("is truncated");
            end = each.address + extent(each);
        }
    }

    /// How much of the image a section takes, and how much of that the file holds.
    static dword extent(const section_header& section) {
        return section.virtual_size ? section.virtual_size : section.raw_size;
    }
    static dword copied_size(const section_header& section) { return std::min(section.raw_size, extent(section)); }

    const directory& directory_of(std::size_t entry) const {
        static constexpr directory none{};
        return entry < optional_->directory_count ? optional_->directories[entry] : none;
    }

    void map() {
        void* pages = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) refuse("does not fit in memory");
        base_ = static_cast<std::uint8_t*>(pages);
        library_.reset(new library(path_, base_, size_));
        std::memcpy(base_, file_.data(), optional_->headers_size);
        for (const section_header& each : sections_)
            std::memcpy(base_ + each.address, file_.data() + each.raw_offset, copied_size(each));
        library_->entry_point_ = optional_->entry_point;
        if (library_->entry_point_ && !in_code(library_->entry_point_))
            refuse("is damaged: its entry point lies outside its code");
    }

    bool in_code(dword offset) const {
        return std::ranges::any_of(sections_, [&](const section_header& each) {
            return each.characteristics & section_executes && offset >= each.address &&
                   offset - each.address < extent(each);
        });
    }

    /// The image lies wherever the system put it, and each address in it moves by as much.
    void relocate() {
        const dword moved = dword(reinterpret_cast<std::uintptr_t>(base_)) - optional_->image_base;
        const directory& blocks = directory_of(relocations_entry);
        if (!blocks.size) {
            if (moved) refuse("cannot be moved from the address that it was built for");
            return;
        }
        in_image<std::uint8_t>(blocks.address, blocks.size);
        for (dword at = blocks.address, end = blocks.address + blocks.size; at < end;) {
            const relocation_block& block = *in_image<relocation_block>(at);
            if (block.size < sizeof block || block.size > end - at)
                refuse("is damaged: its relocations are not sound");
            const dword count = (block.size - sizeof block) / 2;
            for (const std::uint16_t entry : std::span{in_image<std::uint16_t>(at + sizeof block, count), count}) {
                if (entry >> 12 == padding) continue;
                if (entry >> 12 != whole_address) refuse("uses a kind of relocation other than a 32-bit address");
                *in_image<dword>(block.page + (entry & 0xFFF)) += moved;
            }
            at += block.size;
        }
    }

    void bind_imports() {
        const directory& imports = directory_of(imports_entry);
        if (!imports.size) return;
        for (dword at = imports.address;; at += sizeof(import_descriptor)) {
            const import_descriptor& entry = *in_image<import_descriptor>(at);
            if (!entry.name && !entry.address_table) return;
            const std::string_view from = name_at(entry.name);
            const auto find = provider(from);
            for (dword n = 0;; ++n) {
                const dword named =
                    *in_image<dword>((entry.name_table ? entry.name_table : entry.address_table) + 4 * n);
                if (!named) break;
                if (named & imports_by_number) refuse("imports by number from " + std::string(from));
                const std::string_view name = name_at(named + 2);
                void* const found = find(name);
                if (!found)
                    refuse("imports " + std::string(name) + " from " + std::string(from) +
                           ", which nothing here provides");
                *in_image<dword>(entry.address_table + 4 * n) = dword(reinterpret_cast<std::uintptr_t>(found));
            }
        }
    }

    /// The system's own libraries have stand-ins; any other is the Linux build of the same library, which lies
    /// beside this program.
    std::function<void*(std::string_view)> provider(std::string_view from) {
        if (is_system_library(from)) return [from](std::string_view name) { return system_import(from, name); };
        namespace fs = std::filesystem;
        const fs::path linux_build =
            fs::path{program_path()}.parent_path() / fs::path{std::string(from)}.replace_extension(".so");
        if (!fs::is_regular_file(linux_build))
            refuse("imports from " + std::string(from) + ", which nothing here provides");
        void* const opened = load_library(linux_build.string());
        return [opened](std::string_view name) { return find_symbol(opened, std::string(name)); };
    }

    void find_thread_data() {
        const directory& entry = directory_of(thread_data_entry);
        if (!entry.size) return;
        const thread_data_directory& found = *in_image<thread_data_directory>(entry.address);
        const dword start = offset_of(found.data_start), end = offset_of(found.data_end);
        if (end < start) refuse("is damaged: its thread-local data is not sound");
        const std::uint8_t* initial = in_image<std::uint8_t>(start, end - start);
        auto* data = found.zero_fill <= dword(-1) - (end - start)
                         ? static_cast<std::uint8_t*>(std::calloc(end - start + found.zero_fill + 1, 1))
                         : nullptr;
        if (!data) refuse("does not fit in memory");
        std::memcpy(data, initial, end - start);

        static dword libraries_with_data = 0;
        *in_image<dword>(offset_of(found.index_address)) = libraries_with_data;
        enter_thread_block(libraries_with_data++, data);
        for (dword at = offset_of(found.callbacks); found.callbacks && *in_image<dword>(at); at += 4) {
            if (!in_code(offset_of(*in_image<dword>(at))))
                refuse("is damaged: a thread-local callback lies outside its code");
            library_->thread_callbacks_.push_back(offset_of(*in_image<dword>(at)));
        }
    }

    /// The export table is checked whole once, so that looking a name up trusts it.
    void find_exports() {
        const directory& entry = directory_of(exports_entry);
        if (!entry.size) return;
        const export_directory& table = *in_image<export_directory>(entry.address);
        const dword* functions = in_image<dword>(table.functions, table.function_count);
        const dword* names = in_image<dword>(table.names, table.name_count);
        const std::uint16_t* ordinals = in_image<std::uint16_t>(table.name_ordinals, table.name_count);
        for (dword n = 0; n < table.name_count; ++n) {
            name_at(names[n]);
            if (ordinals[n] >= table.function_count || functions[ordinals[n]] >= size_)
                refuse("is damaged: an export lies outside the image");
        }
        library_->exports_ = entry.address;
        library_->exports_end_ = entry.address + entry.size;
    }

    void protect() {
        auto& pages = library_->pages_;
        std::fill(pages.begin(), pages.begin() + whole_pages(optional_->headers_size), read_only);
        for (const section_header& each : sections_)
            std::fill_n(pages.begin() + each.address / library::page_size, whole_pages(extent(each)),
                        of_section(each.characteristics));
        for (std::size_t first = 0, last; first < pages.size(); first = last) {
            last =
                std::find_if(pages.begin() + first, pages.end(), [&](protection p) { return p != pages[first]; }) -
                pages.begin();
            if (mprotect(base_ + first * library::page_size, (last - first) * library::page_size,
                         posix_protection(pages[first])))
                refuse("cannot be given its pages' protections");
        }
    }

    std::string path_;
    std::vector<std::uint8_t> file_;
    const file_header* header_ = nullptr;
    const optional_header* optional_ = nullptr;
    std::span<const section_header> sections_;
    std::uint8_t* base_ = nullptr;
    dword size_ = 0;
    std::unique_ptr<library> library_;
};

library::library(std::string path, std::uint8_t* base, std::size_t size)
    : path_(std::move(path)), base_(base), size_(size), pages_(whole_pages(size), no_access) {}

library::~library() { munmap(base_, size_); }

bool library::is_image(const std::string& path) {
    char start[2] = {};
    return std::ifstream{path, std::ios::binary}.read(start, 2) && start[0] == 'M' && start[1] == 'Z';
}

library& library::load(const std::string& path) {
    std::unique_ptr<library> loaded = image_reader{path}.read();
    if (!loaded->notify(process_attach)) {
        // As the system does when an entry point refuses: it is told to detach at once.
        loaded->notify(process_detach);
        throw std::runtime_error(path + ": refused to start");
    }
    if (libraries().empty()) std::atexit(detach_all);
    libraries().push_back(std::move(loaded));
    return *libraries().back();
}

void library::detach_all() {
    for (auto each = libraries().rbegin(); each != libraries().rend(); ++each) (*each)->notify(process_detach);
}

bool library::notify(dword reason) const {
    enter_thread_block();
    for (dword callback : thread_callbacks_)
        reinterpret_cast<notification*>(base_ + callback)(base_, reason, nullptr);
    return !entry_point_ || reinterpret_cast<notification*>(base_ + entry_point_)(base_, reason, nullptr);
}

library* library::with_handle(const void* handle) {
    for (const auto& each : libraries())
        if (each->base_ == handle) return each.get();
    return nullptr;
}

library* library::holding(const void* address) {
    for (const auto& each : libraries())
        if (address >= each->base_ && address < each->base_ + each->size_) return each.get();
    return nullptr;
}

library* library::named(std::string_view file_name) {
    for (const auto& each : libraries())
        if (same_file_name(each->path_, file_name)) return each.get();
    return nullptr;
}

void* library::exported(std::string_view name) const {
    if (!exports_) return nullptr;
    const auto& table = *reinterpret_cast<const export_directory*>(base_ + exports_);
    const auto* names = reinterpret_cast<const dword*>(base_ + table.names);
    for (dword n = 0; n < table.name_count; ++n) {
        if (reinterpret_cast<const char*>(base_ + names[n]) != name) continue;
        const auto* ordinals = reinterpret_cast<const std::uint16_t*>(base_ + table.name_ordinals);
        const dword function = reinterpret_cast<const dword*>(base_ + table.functions)[ordinals[n]];
        // One that lies inside the table names a function of another library instead.
        return function >= exports_ && function < exports_end_ ? nullptr : base_ + function;
    }
    return nullptr;
}

std::pair<protection, std::size_t> library::protection_at(const void* address) const {
    const auto first = pages_.begin() + (static_cast<const std::uint8_t*>(address) - base_) / page_size;
    return {*first, std::find_if(first, pages_.end(), [&](protection p) { return p != *first; }) - first};
}

bool library::protect(const void* address, std::size_t size, protection given, protection& old) {
    const std::size_t first = (static_cast<const std::uint8_t*>(address) - base_) / page_size;
    const std::size_t last = whole_pages(static_cast<const std::uint8_t*>(address) - base_ + size);
    if (posix_protection(given) < 0 || last > pages_.size() || first >= last) return false;
    if (mprotect(base_ + first * page_size, (last - first) * page_size, posix_protection(given))) return false;
    old = pages_[first];
    std::fill(pages_.begin() + first, pages_.begin() + last, given);
    return true;
}

bool same_file_name(std::string_view path, std::string_view file_name) {
    const std::string name = std::filesystem::path{std::string(path)}.filename().string();
    const std::string given = std::string(file_name) + (file_name.find('.') == file_name.npos ? ".dll" : "");
    const auto lower = [](char each) { return std::tolower(static_cast<unsigned char>(each)); };
    return std::ranges::equal(name, given, [&](char a, char b) { return lower(a) == lower(b); });
}

} // namespace corvel::platform::windows
