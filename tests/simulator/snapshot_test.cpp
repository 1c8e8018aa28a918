// The snapshot files: what the readers accept, and how each damaged file or unsound wiring is refused.
#include "simulator/snapshot/snapshot.hpp"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace corvel::test {
namespace {

namespace fs = std::filesystem;
using bytes = std::vector<byte>;

const fs::path file = fs::path{testing::TempDir()} / ("snapshot_" + std::to_string(getpid()));
const bytes image(4096, byte{7}), types(sizeof(type_table), byte{3});

bytes as_bytes(std::string_view text) { return {text.begin(), text.end()}; }

void write_raw(const bytes& contents) {
    std::ofstream{file, std::ios::binary}.write(reinterpret_cast<const char*>(contents.data()),
                                                std::streamsize(contents.size()));
}

/// The error that reading `file` as `kind` ends in, or "" if it is read.
std::string refusal(snapshot_file kind) {
    try {
        switch (kind) {
        case snapshot_file::memory: read_memory_file(file); break;
        case snapshot_file::types: read_type_file(file, image); break;
        case snapshot_file::relocation: read_relocation_file(file, image); break;
        }
        return "";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        return text.starts_with(file.string() + ": ") ? text.substr(file.string().size() + 2) : text;
    }
}

/// A sound wiring of two signals, the first fed by an input and feeding the second, which a process reads.
wiring two_signals() {
    wiring wires;
    wires.signals = {{1024, 1200, 4, false, "", {{0, 4, 1, 0}}, {}}, {1216, 1400, 4, true, "", {}, {{0, 0, 4}}}};
    wires.handles = {{1600, 0, 0}};
    wires.processes = {{"execute_1", "top", 2000, 2048, {{2200, 2216, 1, 0, 0, 4}}}};
    wires.ports = {{"in", true, 0}, {"out", false, 1}};
    return wires;
}

std::string json_of(const wiring& wires) {
    snapshot design{image, types, wires};
    write_snapshot(testing::TempDir(), design, {1, {}});
    const bytes whole = read_whole_file(fs::path{testing::TempDir()} / "corvel.reloc");
    return {whole.begin() + 32, whole.end()};
}

TEST(snapshot, each_file_is_read_as_it_was_written) {
    write_snapshot_file(file, snapshot_file::memory, image, image);
    EXPECT_EQ(read_memory_file(file), image);
    write_snapshot_file(file, snapshot_file::types, types, image);
    EXPECT_EQ(read_type_file(file, image), types);
    const std::string relocation = json_of(two_signals());
    write_snapshot_file(file, snapshot_file::relocation, as_bytes(relocation), image);
    EXPECT_EQ(refusal(snapshot_file::relocation), "");
    fs::remove(file);
}

TEST(snapshot, a_damaged_file_is_refused_with_what_is_wrong) {
    const auto framed = [](snapshot_file kind, const bytes& contents, const bytes& with = image) {
        write_snapshot_file(file, kind, contents, with);
        return read_whole_file(file);
    };
    const auto edited = [](bytes contents, std::size_t at, byte value) {
        contents.at(at) = value;
        return contents;
    };
    const auto wiring_with = [&](std::string_view sound, std::string_view unsound) {
        std::string text = json_of(two_signals());
        return framed(snapshot_file::relocation, as_bytes(text.replace(text.find(sound), sound.size(), unsound)));
    };
    const bytes memory = framed(snapshot_file::memory, image), other(4096, byte{8});
    const std::string bad_number = "is malformed: expected a whole number that fits its field, found ";
    struct {
        snapshot_file kind;
        bytes contents;
        std::string problem;
    } const cases[] = {
        {snapshot_file::memory, {}, "is truncated"},
        {snapshot_file::memory, bytes(memory.begin(), memory.begin() + 31), "is truncated"},
        {snapshot_file::memory, bytes(memory.begin(), memory.end() - 1), "is truncated"},
        {snapshot_file::memory, edited(memory, 0, 'X'), "is not a snapshot file of this kind and version"},
        {snapshot_file::memory, edited(memory, 100, 0), "is damaged"},
        {snapshot_file::memory, framed(snapshot_file::memory, image, other), "is damaged"},
        {snapshot_file::memory, framed(snapshot_file::memory, bytes(300), bytes(300)),
         "is too short to be an image"},
        {snapshot_file::types, memory, "is not a snapshot file of this kind and version"},
        {snapshot_file::types, framed(snapshot_file::types, types, other), "belongs with another memory file"},
        {snapshot_file::types, framed(snapshot_file::types, bytes(8)), "has a type table of the wrong size"},
        {snapshot_file::relocation, framed(snapshot_file::relocation, as_bytes("[1, 2")), "is malformed"},
        {snapshot_file::relocation, framed(snapshot_file::relocation, as_bytes("{\"wiring\": 3}")), "is malformed"},
        {snapshot_file::relocation, wiring_with("[[[1024,", "[[[1e300,"), bad_number + "1e+300"},
        {snapshot_file::relocation, wiring_with("[[[1024,", "[[[1024.5,"), bad_number + "1024.5"},
        {snapshot_file::relocation, wiring_with("[[[1024,1200,4,", "[[[1024,1200,4294967300,"),
         bad_number + "4294967300"},
        {snapshot_file::relocation, wiring_with("[[[1024,", "[[[-1024,"), bad_number + "-1024"},
        {snapshot_file::relocation, wiring_with("[[[1024,", "[[[[],"), bad_number + "array"},
        {snapshot_file::relocation, wiring_with("[1,{}]", "[1,[]]"),
         "is malformed: expected an object, found array"},
        {snapshot_file::relocation, wiring_with("[1,{}]", "[1,{\"execute_1\":0.5}]"), bad_number + "0.5"},
    };
    for (const auto& [kind, contents, problem] : cases) {
        write_raw(contents);
        EXPECT_TRUE(refusal(kind).starts_with(problem)) << refusal(kind) << " | " << problem;
    }
    fs::remove(file);
}

TEST(snapshot, an_unsound_wiring_is_refused_before_the_kernel_trusts_it) {
    EXPECT_NO_THROW(two_signals().validate(image.size()));
    struct {
        void (*edit)(wiring&);
        std::string problem;
    } const cases[] = {
        {[](wiring& w) { w.signals[0].record = 100; }, "a record lies outside the image"},
        {[](wiring& w) { w.signals[1].value = 4094; }, "a record lies outside the image"},
        {[](wiring& w) { w.signals[0].width = -4; }, "a record lies outside the image"},
        {[](wiring& w) { w.signals[0].record = 1026; }, "a record is misaligned"},
        {[](wiring& w) { w.signals[0].feeds[0].to = 1; }, "a range lies outside its signal"},
        {[](wiring& w) { w.signals[0].feeds[0].target = 2; }, "a range lies outside its signal"},
        {[](wiring& w) { w.signals[1].readers[0].process = 1; }, "a signal wakes a process that does not exist"},
        {[](wiring& w) { w.handles[0].offset = 5; }, "a range lies outside its signal"},
        {[](wiring& w) { w.processes[0].drivers[0].count = 5; }, "a range lies outside its signal"},
        {[](wiring& w) { w.processes[0].drivers[0].first = integer_high - 2; }, "a driver's range is not sound"},
        {[](wiring& w) { w.processes[0].drivers[0].value_area = 2212; }, "a driver's value does not follow"},
        {[](wiring& w) { w.processes[0].drivers[0].value_area = 2460; }, "a driver's value does not follow"},
        {[](wiring& w) { w.processes[0].drivers[0].buffer = 4088; }, "a record lies outside the image"},
        {[](wiring& w) { w.ports[1].signal = 7; }, "a range lies outside its signal"},
        {[](wiring& w) {
             w.signals[1].feeds = {{0, 4, 0, 0}};
         },
         "signals feed one another in a circle"},
        {[](wiring& w) {
             w.signals[0].feeds = {{0, 4, 0, 0}};
         },
         "signals feed one another in a circle"},
        {[](wiring& w) {
             w.signals.resize(5, w.signals[1]);
             for (wiring::index n = 0; n < 4; ++n) w.signals[n].feeds = {{0, 4, n + 1, 0}};
         },
         "signals feed one another in a circle, or in too long a chain"},
    };
    for (const auto& [edit, problem] : cases) {
        wiring wires = two_signals();
        edit(wires);
        try {
            wires.validate(image.size());
            ADD_FAILURE() << "accepted, though " << problem;
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(problem)) << error.what() << " | " << problem;
        }
    }
}

TEST(snapshot, many_short_chains_of_feeds_are_checked_at_once) {
    // Three levels of two thousand feeds each: eight billion paths, though none is longer than three.
    wiring wires = two_signals();
    wires.signals.resize(4, wires.signals[1]);
    for (wiring::index n = 0; n < 3; ++n) wires.signals[n].feeds.assign(2000, {0, 4, n + 1, 0});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(wires.validate(image.size()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

} // namespace
} // namespace corvel::test
