// Reads and writes the snapshot files: a header, then raw bytes or, for the wiring, JSON.
#include "simulator/snapshot/snapshot.hpp"

#include <bit>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace corvel {

namespace fs = std::filesystem;
using nlohmann::json;

template <class T> concept has_fields = requires(T record) { record.fields(); };

template <has_fields T> void to_json(json& list, const T& record) {
    std::apply([&](const auto&... field) { (list.push_back(field), ...); }, const_cast<T&>(record).fields());
}

namespace {
std::string shown(const json& value) { return value.is_primitive() ? value.dump() : value.type_name(); }
} // namespace

// The library would convert a fraction, or a number too large for its field, without a word, and converting
// a fraction that is out of range is undefined.
template <class T> void read_field(const json& value, T& field) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        const bool fits = value.is_number_unsigned()
                              ? std::in_range<T>(value.get<std::uint64_t>())
                              : value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>());
        if (!fits) throw std::runtime_error("expected a whole number that fits its field, found " + shown(value));
    }
    value.get_to(field);
}
template <class T> void read_field(const json& value, std::map<std::string, T>& field) {
    if (!value.is_object()) throw std::runtime_error("expected an object, found " + shown(value));
    for (const auto& [key, each] : value.items()) read_field(each, field[key]);
}

template <has_fields T> void from_json(const json& list, T& record) {
    std::size_t n = 0;
    std::apply([&](auto&... field) { (read_field(list.at(n++), field), ...); }, record.fields());
}

namespace {

using signature = std::array<char, 8>;
/// By `snapshot_file`.
constexpr signature signatures[] = {{"CVLmem1"}, {"CVLtyp1"}, {"CVLrel1"}};

struct header {
    signature kind;
    std::uint64_t size, checksum, image_checksum;
};

[[noreturn]] void refuse(const fs::path& file, const std::string& problem) {
    throw std::runtime_error(file.string() + ": " + problem);
}

/// `image` is empty for the memory file itself.
std::vector<byte> read_file(const fs::path& file, snapshot_file kind, std::span<const byte> image) {
    std::vector<byte> contents = read_whole_file(file);
    if (contents.size() < sizeof(header)) refuse(file, "is truncated");
    const auto head = load<header>(contents.data());
    contents.erase(contents.begin(), contents.begin() + sizeof head);

    if (head.kind != signatures[int(kind)]) refuse(file, "is not a snapshot file of this kind and version");
    if (contents.size() < head.size) refuse(file, "is truncated");
    if (contents.size() > head.size || checksum(contents) != head.checksum) refuse(file, "is damaged");
    if (image.empty() && head.image_checksum != head.checksum) refuse(file, "is damaged");
    if (!image.empty() && head.image_checksum != checksum(image)) refuse(file, "belongs with another memory file");
    return contents;
}

} // namespace

// Every step is a bijection, so a change within one word always changes the sum.
std::uint64_t checksum(std::span<const byte> bytes) {
    std::uint64_t sum = bytes.size();
    const auto mix = [&](std::uint64_t word) { sum = std::rotl((sum ^ word) * 0x9E3779B97F4A7C15, 29); };
    for (; bytes.size() >= 8; bytes = bytes.subspan(8)) mix(load<std::uint64_t>(bytes.data()));
    for (byte rest : bytes) mix(rest);
    return sum;
}

std::vector<byte> read_whole_file(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) refuse(file, "cannot be read: " + error.message());
    std::vector<byte> contents(size);
    std::ifstream in{file, std::ios::binary};
    if (!in.read(reinterpret_cast<char*>(contents.data()), std::streamsize(size))) refuse(file, "cannot be read");
    return contents;
}

void write_snapshot_file(const fs::path& file, snapshot_file kind, std::span<const byte> contents,
                         std::span<const byte> image) {
    const header head{signatures[int(kind)], contents.size(), checksum(contents), checksum(image)};
    std::ofstream out{file, std::ios::binary};
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
    if (!out.flush()) refuse(file, "cannot be written");
}

void write_snapshot(const fs::path& folder, const snapshot& design, const library_map& library) {
    const std::string relocation = json{{"wiring", design.wires}, {"library", library}}.dump();
    fs::create_directories(folder);
    write_snapshot_file(folder / "corvel.mem", snapshot_file::memory, design.image, design.image);
    write_snapshot_file(folder / "corvel.svtype", snapshot_file::types, design.types, design.image);
    write_snapshot_file(folder / "corvel.reloc", snapshot_file::relocation,
                        {reinterpret_cast<const byte*>(relocation.data()), relocation.size()}, design.image);
}

std::vector<byte> read_memory_file(const fs::path& file) {
    auto image = read_file(file, snapshot_file::memory, {});
    if (image.size() < sizeof(design_image)) refuse(file, "is too short to be an image");
    return image;
}

std::vector<byte> read_type_file(const fs::path& file, std::span<const byte> image) {
    auto types = read_file(file, snapshot_file::types, image);
    if (types.size() != sizeof(type_table)) refuse(file, "has a type table of the wrong size");
    return types;
}

std::pair<wiring, library_map> read_relocation_file(const fs::path& file, std::span<const byte> image) {
    const auto contents = read_file(file, snapshot_file::relocation, image);
    try {
        const json parsed = json::parse(contents);
        std::pair result{parsed.at("wiring").get<wiring>(), parsed.at("library").get<library_map>()};
        result.first.validate(image.size());
        return result;
    } catch (const std::exception& error) {
        refuse(file, std::string("is malformed: ") + error.what());
    }
}

} // namespace corvel
