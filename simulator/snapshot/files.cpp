// Reads and writes the snapshot files: a header, then raw bytes or, for the wiring, JSON.
#include "simulator/snapshot/snapshot.hpp"

#include <bit>
#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace corvel {

namespace fs = std::filesystem;
using nlohmann::json;

// A record takes part in the JSON format by having a fields() whose result std::apply can unpack.
template <class T> concept has_fields = requires(T record) { record.fields(); };

// Writes a record as a list without names, so the order in fields() is the file format. The cast
// is there because fields() is not const; the fields are only read.
template <has_fields T> void to_json(json& list, const T& record) {
    std::apply([&](const auto&... field) { (list.push_back(field), ...); }, const_cast<T&>(record).fields());
}

namespace {
// Lists and objects are shown by type alone, which keeps an error message short.
std::string shown(const json& value) { return value.is_primitive() ? value.dump() : value.type_name(); }
} // namespace

// The library would convert a fraction, or a number too large for its field, without a word, and converting
// a fraction that is out of range is undefined.
template <class T> void read_field(const json& value, T& field) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // The unsigned test comes first because the library counts unsigned numbers as integers
        // too, and values from 2^63 up fit only the unsigned reading. For a 32-bit unsigned field,
        // both 4294967296 and -1 are refused.
        const bool fits = value.is_number_unsigned()
                              ? std::in_range<T>(value.get<std::uint64_t>())
                              : value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>());
        if (!fits) throw std::runtime_error("expected a whole number that fits its field, found " + shown(value));
    }
    // For a nested record, this call leads back to from_json() below, so its fields are checked in
    // turn.
    value.get_to(field);
}
template <class T> void read_field(const json& value, std::map<std::string, T>& field) {
    if (!value.is_object()) throw std::runtime_error("expected an object, found " + shown(value));
    // Values go through read_field() one at a time to get the range check that the library's own
    // map conversion lacks.
    for (const auto& [key, each] : value.items()) read_field(each, field[key]);
}

template <has_fields T> void from_json(const json& list, T& record) {
    std::size_t n = 0;
    // The comma fold runs from left to right, so `n` keeps step with the fields. A list that is
    // too short makes at() throw; elements beyond the last field are ignored.
    std::apply([&](auto&... field) { (read_field(list.at(n++), field), ...); }, record.fields());
}

namespace {

using signature = std::array<char, 8>;
/// By `snapshot_file`.
constexpr signature signatures[] = {{"CVLmem1"}, {"CVLtyp1"}, {"CVLrel1"}};

// Four members of eight bytes leave no padding, so the 32 bytes can be written and read raw.
// `image_checksum` ties a file to the memory file it was written with.
struct header {
    signature kind;
    std::uint64_t size, checksum, image_checksum;
};

[[noreturn]] void refuse(const fs::path& file, const std::string& problem) {
    throw std::runtime_error(file.string() + ": " + problem);
}

/// Room for the `size` bytes of `file`.
std::vector<byte> room_for(const fs::path& file, std::uint64_t size) {
    try {
        // On a 32-bit build the conversion below could cut the size short, and a vector asked for
        // more than max_size() throws length_error, which the handler does not catch.
        if (size > std::vector<byte>().max_size()) throw std::bad_alloc();
        return std::vector<byte>(std::size_t(size));
    } catch (const std::bad_alloc&) {
        refuse(file, "is too large to be held in memory");
    }
}

std::ifstream open_for_reading(const fs::path& file) {
    // A stream need not set errno when it fails, so an old value is cleared first and EIO stands
    // in if none appears.
    errno = 0;
    std::ifstream in{file, std::ios::binary};
    if (!in) refuse(file, "cannot be read: " + std::generic_category().message(errno ? errno : EIO));
    return in;
}

struct framed {
    header head;
    std::vector<byte> contents;
};

/// The header's promises are checked against the file before the contents are read.
framed read_file(const fs::path& file, snapshot_file kind) {
    std::ifstream in = open_for_reading(file);
    framed read;
    if (!in.read(reinterpret_cast<char*>(&read.head), sizeof read.head)) refuse(file, "is truncated");
    if (read.head.kind != signatures[int(kind)]) refuse(file, "is not a snapshot file of this kind and version");
    std::error_code error;
    // The header has just been read in full, so a true file size cannot be less than it. On
    // failure file_size() returns a huge number, which is why `error` is tested before `size` is
    // used.
    const std::uint64_t size = fs::file_size(file, error) - sizeof read.head;
    if (error) refuse(file, "cannot be read: " + error.message());
    if (size < read.head.size) refuse(file, "is truncated");
    if (size > read.head.size) refuse(file, "is damaged");

    // The sizes agree by now, so a wrong number in the header cannot cause a huge allocation.
    read.contents = room_for(file, read.head.size);
    if (!in.read(reinterpret_cast<char*>(read.contents.data()), std::streamsize(read.contents.size())))
        refuse(file, "cannot be read");
    if (checksum(read.contents) != read.head.checksum) refuse(file, "is damaged");
    return read;
}

std::vector<byte> read_file(const fs::path& file, snapshot_file kind, std::span<const byte> image) {
    framed read = read_file(file, kind);
    if (read.head.image_checksum != checksum(image)) refuse(file, "belongs with another memory file");
    // `contents` is a member and not a whole local variable, so without the move it would be
    // copied.
    return std::move(read.contents);
}

/// Reads what `read` takes from a relocation file's text, whose errors are the file's.
auto read_json(const fs::path& file, auto read) {
    try {
        return read();
    } catch (const std::exception& error) {
        // refuse() does not return, so the caller gets either a result or an error that names the
        // file.
        refuse(file, std::string("is malformed: ") + error.what());
    }
}

} // namespace

// Every step is a bijection, so a change within one word always changes the sum.
std::uint64_t checksum(std::span<const byte> bytes) {
    // Starting from the length gives inputs that differ only in trailing zeros different starting
    // sums.
    std::uint64_t sum = bytes.size();
    // The multiplier is odd, which makes the product modulo 2^64 reversible, as the exclusive or
    // and the rotation are.
    const auto mix = [&](std::uint64_t word) { sum = std::rotl((sum ^ word) * 0x9E3779B97F4A7C15, 29); };
    for (; bytes.size() >= 8; bytes = bytes.subspan(8)) mix(load<std::uint64_t>(bytes.data()));
    // Each leftover byte is mixed as a word of its own: 11 bytes make one full word and three
    // single ones.
    for (byte rest : bytes) mix(rest);
    return sum;
}

std::vector<byte> read_whole_file(const fs::path& file) {
    std::ifstream in = open_for_reading(file);
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) refuse(file, "cannot be read: " + error.message());
    std::vector<byte> contents = room_for(file, size);
    if (!in.read(reinterpret_cast<char*>(contents.data()), std::streamsize(size))) refuse(file, "cannot be read");
    return contents;
}

void write_snapshot_file(const fs::path& file, snapshot_file kind, std::span<const byte> contents,
                         std::span<const byte> image) {
    // For the memory file `contents` and `image` are the same bytes, so its two sums agree, and
    // read_memory_file() relies on that.
    const header head{signatures[int(kind)], contents.size(), checksum(contents), checksum(image)};
    std::ofstream out{file, std::ios::binary};
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers all the
    // steps above.
    if (!out.flush()) refuse(file, "cannot be written");
}

void write_snapshot(const fs::path& folder, const snapshot& design, const library_map& library) {
    // The JSON library sorts an object's keys, so "library" comes out ahead of "wiring" and
    // library_checksum_finder can stop early.
    const std::string relocation = json{{"wiring", design.wires}, {"library", library}}.dump();
    fs::create_directories(folder);
    write_snapshot_file(folder / "corvel.mem", snapshot_file::memory, design.image, design.image);
    write_snapshot_file(folder / "corvel.svtype", snapshot_file::types, design.types, design.image);
    write_snapshot_file(folder / "corvel.reloc", snapshot_file::relocation,
                        {reinterpret_cast<const byte*>(relocation.data()), relocation.size()}, design.image);
}

std::vector<byte> read_memory_file(const fs::path& file) {
    auto [head, image] = read_file(file, snapshot_file::memory);
    // There is no other file to compare a memory file with, so its own two sums must match.
    if (head.image_checksum != head.checksum) refuse(file, "is damaged");
    // The image begins with a design_image, which readers must find complete.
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
    return read_json(file, [&] {
        const json parsed = json::parse(contents);
        std::pair result{parsed.at("wiring").get<wiring>(), parsed.at("library").get<library_map>()};
        // Validation runs inside the lambda so that its errors, too, are reported as a malformed
        // file.
        result.first.validate(image.size());
        return result;
    });
}

/// Finds the checksum that leads a relocation file's library entry, and stops there: the wiring, which may
/// come first, is scanned but not built.
class library_checksum_finder : public nlohmann::json_sax<json> {
public:
    // Stays empty if the library's first element is not an unsigned number.
    std::optional<std::uint64_t> found;

    bool key(string_t& name) override {
        // Only keys of the outermost object are at depth 1, so a nested "library" key does not
        // count. For {"library":[7,...]} the object raises the depth to 1, the key sets this flag,
        // the array sets `checksum_next_`, and 7 is stored before the search ends.
        in_library_ = depth_ == 1 && name == "library";
        return true;
    }
    bool start_array(std::size_t) override {
        // A list or object in the checksum's place ends the search with nothing found.
        if (checksum_next_) return false;
        checksum_next_ = in_library_ && depth_ == 1;
        return nest(+1);
    }
    bool start_object(std::size_t) override { return !checksum_next_ && nest(+1); }
    bool end_array() override { return nest(-1); }
    bool end_object() override { return nest(-1); }
    bool number_unsigned(number_unsigned_t value) override {
        if (checksum_next_) found = value;
        return element();
    }
    bool null() override { return element(); }
    bool boolean(bool) override { return element(); }
    bool number_integer(number_integer_t) override { return element(); }
    bool number_float(number_float_t, const string_t&) override { return element(); }
    bool string(string_t&) override { return element(); }
    bool binary(binary_t&) override { return element(); }
    // Returning false would look just like the deliberate stop, so bad text has to throw.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        throw std::runtime_error(error.what());
    }

private:
    /// The search ends at the first element of the library's array, whatever it is.
    bool element() const { return !checksum_next_; }
    bool nest(int step) {
        depth_ += step;
        return true;
    }

    int depth_ = 0;
    bool in_library_ = false, checksum_next_ = false;
};

std::uint64_t read_library_checksum(const fs::path& file) {
    const auto contents = read_file(file, snapshot_file::relocation).contents;
    return read_json(file, [&] {
        library_checksum_finder finder;
        // The result is false after an early stop as well, so `found` alone tells whether the
        // search succeeded.
        json::sax_parse(contents, &finder);
        if (!finder.found) throw std::runtime_error("it gives no checksum of the library");
        return *finder.found;
    });
}

void require_build(const fs::path& library, std::uint64_t checksum, const fs::path& relocation_file) {
    // The parameter hides the function of the same name, hence the qualified call.
    if (corvel::checksum(read_whole_file(library)) != checksum)
        refuse(relocation_file, "was made for another build of " + library.string());
}

} // namespace corvel
