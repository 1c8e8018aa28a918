// The kernel trusts a wiring without further checks once it has passed these.
#include "simulator/snapshot/snapshot.hpp"

#include <algorithm>
#include <stdexcept>

namespace corvel {
namespace {

void require(bool holds, const char* otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

bool within(std::int64_t offset, std::int64_t count, std::int64_t size) {
    return offset >= 0 && count >= 0 && offset + count <= size;
}

/// A port's concatenation feeds signals, those feed nets, and a net may feed the net of a port inside.
constexpr int longest_feed_chain = 3;

/// After round k, counted from 0, each signal holds the length of the longest chain that starts at it, or more
/// than k where that chain is longer, as a circle is. Following the chains one by one would take a step for
/// every path.
void require_short_feeds(const wiring& wires) {
    std::vector<int> longest_from(wires.signals.size());
    for (int round = 0; round <= longest_feed_chain; ++round)
        for (std::size_t n = 0; n < longest_from.size(); ++n)
            for (const auto& feed : wires.signals[n].feeds)
                longest_from[n] = std::max(longest_from[n], longest_from[feed.target] + 1);
    require(std::ranges::all_of(longest_from, [](int length) { return length <= longest_feed_chain; }),
            "signals feed one another in a circle, or in too long a chain");
}

} // namespace

void wiring::validate(std::size_t image_size) const {
    const auto in_image = [&](image_offset at, std::int64_t size) {
        require(at >= sizeof(design_image) && within(at, size, std::int64_t(image_size)),
                "a record lies outside the image");
    };
    const auto record_in_image = [&](image_offset at, std::size_t size) {
        in_image(at, std::int64_t(size));
        require(at % 4 == 0, "a record is misaligned");
    };
    const auto in_signal = [&](index signal, integer offset, integer count) {
        require(signal < signals.size() && within(offset, count, signals[signal].width),
                "a range lies outside its signal");
    };

    for (index n = 0; n < signals.size(); ++n) {
        const signal& each = signals[n];
        record_in_image(each.record, sizeof(net_record));
        in_image(each.value, std::int64_t{each.width} * (each.keeps_last_value ? 2 : 1));
        for (const feed& feed : each.feeds) {
            in_signal(n, feed.from, feed.count);
            in_signal(feed.target, feed.to, feed.count);
        }
        for (const reader& reader : each.readers) {
            in_signal(n, reader.offset, reader.count);
            require(reader.process < processes.size(), "a signal wakes a process that does not exist");
        }
    }
    require_short_feeds(*this);
    for (const handle& each : handles) {
        record_in_image(each.at, sizeof(signal_handle));
        in_signal(each.signal, each.offset, 0);
    }
    for (const process& each : processes) {
        record_in_image(each.instance, 0);
        record_in_image(each.record, sizeof(process_record));
        for (const driver& driver : each.drivers) {
            // The kernel keeps a driver's state in the first 16 bytes of its buffer, which the value follows.
            record_in_image(driver.buffer, 16);
            require(driver.value_area >= driver.buffer + 16 && driver.value_area - driver.buffer <= 255,
                    "a driver's value does not follow its buffer's header");
            in_image(driver.value_area, driver.count);
            in_signal(driver.signal, driver.offset, driver.count);
            require(within(driver.first, driver.count, integer_high), "a driver's range is not sound");
        }
    }
    for (const port& each : ports) in_signal(each.signal, 0, 0);
}

} // namespace corvel
