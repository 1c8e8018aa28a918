/*
 * Runs the simulation in delta cycles and moves time on between them. An assignment puts a
 * projected value in a driver and queues it in `active_`; the next delta cycle stores such values
 * in the signals, which puts the processes that read a changed part in `ready_`, and then runs
 * these. Delayed values wait in a future per driver until `advance` reaches their time. `bind`
 * must come first, then `sensitize`, which needs the finished drivers; both leave pointers into
 * vectors that must not grow afterwards.
 */
#include "simulator/kernel/scheduler.hpp"

#include <stdexcept>

namespace corvel::kernel {
namespace {

/// Far beyond the few hundred that a carry needs to ripple through a whole datapath.
constexpr int most_delta_cycles = 10'000;
constexpr integer widest_direct_driver = 64;

/// Bit n is set if byte n differs. Reads whole words, so up to seven bytes beyond both.
std::uint64_t changed_bytes(const byte* a, const byte* b, integer count) {
    constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7F;
    std::uint64_t mask = 0;
    for (integer at = 0; at < count; at += 8) {
        const auto difference = load<std::uint64_t>(a + at) ^ load<std::uint64_t>(b + at);
        // Adding 0x7F carries into a byte's top bit if any of its lower seven is set, and
        // `difference` supplies the top bit itself. No carry leaves a byte, as 0x7F + 0x7F is
        // 0xFE.
        const auto nonzero = (((difference & low_bits) + low_bits) | difference) & ~low_bits;
        // The product gathers the eight top bits in its highest byte, with byte 0 lowest: if bytes
        // 0 and 3 differ, 0b1001 goes into the mask at `at`.
        mask |= (nonzero * 0x0002040810204081 >> 56) << at;
    }
    return mask;
}

struct overlap {
    // `start` must be declared before `count`, whose initializer uses it. Elements 2 to 5 and 4 to
    // 11 give start 4 and count 2; ranges that do not meet give a count of zero or less.
    integer start, count;

    overlap(integer a, integer a_count, integer b, integer b_count)
        : start(std::max(a, b)), count(std::min(a + a_count, b + b_count) - start) {}
    explicit operator bool() const { return count > 0; }
};

} // namespace

bool scheduler::delta_cycle() {
    if (active_.empty() && ready_.empty()) return false;
    ++cycle_;
    running_ = none;
    // All updates come before the first process runs, so none sees a half-updated set of signals.
    // `ready_` is taken after them and so includes the processes they woke.
    for (driver* each : active_.take()) update(*each);

    const auto woken = ready_.take();
    activations_ += woken.size();
    for (std::uint32_t each : woken) {
        running_ = each;
        ready_.release(each);
        processes_[each].body(image_, processes_[each].instance);
        temporaries.clear();
    }
    return true;
}

void scheduler::settle() {
    // Fails on the 10,000th cycle that had work to do, even if it would have been the last.
    for (int deltas = 1; delta_cycle(); ++deltas)
        if (deltas == most_delta_cycles) fail("the design has not settled after %d delta cycles", deltas);
    running_ = none;
}

/// Moves on to the next time at which a transaction matures, unless that is after `limit`.
bool scheduler::advance(picoseconds limit) {
    std::erase_if(waiting_, [&](driver* each) {
        set_future(*each, !future(*each).empty());
        return !each->has_future;
    });
    // The value limit + 1 stands for nothing being due. With a limit of 100 and the nearest
    // transaction at 130, `next` is 101, `now_` becomes 100, no driver matches below and the
    // result is false; with one at 40, `now_` becomes 40.
    picoseconds next = limit + 1;
    for (const driver* each : waiting_) next = std::min(next, future(*each).next_time());
    now_ = std::min(next, limit);
    for (driver* each : waiting_) {
        if (future(*each).next_time() != now_) continue;
        future(*each).mature(each->projected);
        active_.add(*each);
    }
    return next <= limit;
}

void scheduler::run_for(picoseconds duration) {
    const picoseconds limit = now_ + duration;
    do settle();
    while (advance(limit));
}

inline void scheduler::update(driver& from) {
    from.queued = false;
    if (!from.direct) {
        update(*from.target, from.projected, integer(from.current - from.target->value), from.count);
        temporaries.clear();
    } else if (from.count == 1) {
        // A byte that changed back within the delta cycle wakes nobody.
        if (std::exchange(*from.current, *from.projected) == *from.projected) return;
        for (const fanout& each : from.readers) ready_.add(each.reader);
    } else {
        // Bits from `from.count` up may be set by the bytes that follow the values. No fanout mask
        // covers those, so they drop out of the intersection below.
        const std::uint64_t changed = changed_bytes(from.current, from.projected, from.count);
        if (!changed) return;
        std::memcpy(from.current, from.projected, std::size_t(from.count));
        for (const fanout& each : from.readers) ready_.add(each.reader, changed & each.mask);
    }
}

void scheduler::update(signal& target, const byte* value, integer offset, integer count) {
    if (target.routine) {
        target.routine(image_, value, 0, offset, count);
        return;
    }
    if (same_bytes(target.value + offset, value, count)) return;

    const wiring::signal& wires = *target.wires;
    // Each reader's own range is compared with the old value, so this has to precede the copy into
    // `target.value`.
    for (const wiring::reader& reader : wires.readers)
        if (const overlap read{offset, count, reader.offset, reader.count})
            if (!same_bytes(target.value + read.start, value + (read.start - offset), read.count))
                ready_.add(reader.process);
    // Only the first change in a delta cycle saves the old value, and for the whole width. If two
    // drivers change one half each, the second would otherwise save a mix of old and new.
    if (wires.keeps_last_value && std::exchange(target.event_cycle, cycle_) != cycle_)
        copy_bytes(target.value + wires.width, target.value, wires.width);
    copy_bytes(target.value + offset, value, count);
    for (const wiring::feed& each : wires.feeds) feed(each, value, offset, count);
}

void scheduler::feed(const wiring::feed& route, const byte* value, integer offset, integer count) {
    // For example, a route of 4 elements from 4 to 0, given a change of 4 elements at 6, passes on
    // 2: the first two bytes of `value`, to offset 2 of the target.
    if (const overlap fed{offset, count, route.from, route.count})
        update(signals_[route.target], value + (fed.start - offset), route.to + (fed.start - route.from),
               fed.count);
}

void scheduler::propagate(const signal_record& from, const byte* value, integer offset, integer count,
                          const net_record& to) {
    for (const wiring::feed& each : signals_[from.kernel_index].wires->feeds)
        if (each.target == to.kernel_index) feed(each, value, offset, count);
}

void scheduler::assign_rest(driver& from, integer at, integer count) {
    if (from.has_future) future(from).preempt(now_, at, count);
    if (count == 1) return assign_byte(from, at);
    std::memcpy(from.projected + at, from.source, std::size_t(count));
    active_.add(from);
}

void scheduler::assign_after(driver& from, integer offset, integer count, picoseconds delay) {
    if (delay == 0) return assign(from, offset, count);
    if (delay < 0 || delay > std::numeric_limits<picoseconds>::max() - now_)
        fail("a delay of %lld ps is out of range", static_cast<long long>(delay));
    future(from).add(now_ + delay, from.source, from.position(offset, count), count);
    // Tested before `set_future`, so that a driver enters `waiting_` once, however many
    // transactions it has.
    if (!from.has_future) waiting_.push_back(&from);
    set_future(from, true);
}

void scheduler::reject(driver& from, picoseconds delay, picoseconds limit) {
    if (limit < 0 || limit > delay)
        fail("a rejection limit of %lld ps does not lie within its delay", static_cast<long long>(limit));
    if (delay > 0) future(from).reject(now_ + delay, now_ + delay - limit, now_, from.projected, from.current);
}

void scheduler::drive_port(std::size_t port, const byte* value) {
    // The port must be an input. `bind` records an index for an output too, but that one belongs
    // to whichever driver is added next.
    driver& from = drivers_[port_drivers_[port]];
    from.source = value;
    assign(from, 0, from.count);
}

const byte* scheduler::last_value(const signal_handle& handle, integer offset) const {
    const signal& target = signals_[handle.kernel_index];
    if (!target.wires->keeps_last_value)
        fail("the signal at %u keeps neither events nor a last value", target.wires->record);
    return target.value + target.wires->width + handle.offset[1] + offset;
}

bool scheduler::event(const signal_handle& handle, integer offset, integer count) const {
    const signal& target = signals_[handle.kernel_index];
    const byte* last = last_value(handle, offset);
    // `event_cycle` covers the whole signal, so the bytes asked for are compared too: a change
    // elsewhere in the signal is no event here.
    return target.event_cycle == cycle_ && !same_bytes(last - target.wires->width, last, count);
}

void scheduler::add_driver(const byte* source, wiring::index signal, integer first, integer offset, integer count) {
    drivers_.push_back({.source = source,
                        .projected = nullptr,
                        .current = signals_[signal].value + offset,
                        .first = first,
                        .count = count,
                        .target = &signals_[signal]});
    futures_.emplace_back(count);
}

void scheduler::bind(design_image& image, const wiring& wires,
                     const std::function<void*(const std::string&)>& find_function) {
    image_ = &image;
    wires_ = &wires;
    const auto find = [&]<class Function>(Function& function, const std::string& name) {
        function = reinterpret_cast<Function>(find_function(name));
        if (!function) throw std::runtime_error("the model has no function " + name);
    };

    // Signals are completed before the handles and drivers, since each driver keeps a pointer to
    // an element of `signals_`.
    for (const auto& each : wires.signals) {
        image.at<net_record>(each.record).kernel_index = std::uint32_t(signals_.size());
        signals_.push_back({&image.at<byte>(each.value), nullptr, &each});
        if (!each.routine.empty()) find(signals_.back().routine, each.routine);
    }
    for (const auto& [at, signal, offset] : wires.handles)
        image.at<signal_handle>(at) = {signal, signals_[signal].value, {offset, offset}};
    std::vector<std::pair<std::size_t, buffer_header*>> one_byte_buffers;
    for (const auto& each : wires.processes) {
        image.at<process_record>(each.record).kernel_index = std::uint32_t(processes_.size());
        processes_.push_back({nullptr, &image.at<byte>(each.instance)});
        find(processes_.back().body, each.function);
        for (const auto& driver : each.drivers) {
            image.at<buffer_header>(driver.buffer) = {.driver = std::uint32_t(drivers_.size()),
                                                      .first = driver.first,
                                                      .projected = 0,
                                                      .decided_here = false,
                                                      .value_at = std::uint8_t(driver.value_area - driver.buffer)};
            add_driver(&image.at<byte>(driver.value_area), driver.signal, driver.first, driver.offset,
                       driver.count);
            if (driver.count == 1)
                one_byte_buffers.push_back({drivers_.size() - 1, &image.at<buffer_header>(driver.buffer)});
        }
    }
    for (const auto& port : wires.ports) {
        port_drivers_.push_back(drivers_.size());
        if (port.is_input) add_driver(nullptr, port.signal, 0, 0, wires.signals[port.signal].width);
    }

    for (const driver& each : drivers_)
        driver_values_.insert(driver_values_.end(), each.current, each.current + each.count);
    // Makes room for the whole words that `changed_bytes` reads past the last value. The size must
    // be final before the next loop hands out pointers.
    driver_values_.resize(driver_values_.size() + sizeof(std::uint64_t));
    for (byte* next = driver_values_.data(); driver & each : drivers_)
        each.projected = std::exchange(next, next + each.count);
    // A driver of one byte keeps its projected value in its buffer's header.
    for (const auto& [driver, header] : one_byte_buffers) {
        // This follows the loop above, which would otherwise overwrite `projected`. An input port
        // of one byte has no buffer and stays in `driver_values_`.
        header->projected = *drivers_[driver].current;
        header->decided_here = true;
        drivers_[driver].projected = &header->projected;
        drivers_[driver].in_header = true;
    }
    active_.make_room(drivers_.size());
    ready_.make_room(processes_.size());
}

void scheduler::sensitize() {
    // Indices rather than pointers, since `fanouts_` may move as it grows. A driver that is not
    // direct gets an empty range.
    std::vector<std::size_t> starts;
    for (driver& each : drivers_) {
        starts.push_back(fanouts_.size());
        const wiring::signal& wires = *each.target->wires;
        // The direct path in `update` only copies and wakes, so a routine, a last value or a feed
        // rules it out.
        each.direct = !each.target->routine && !wires.keeps_last_value && wires.feeds.empty() &&
                      each.count <= widest_direct_driver;
        if (!each.direct) continue;
        const auto offset = integer(each.current - each.target->value);
        // A driver of 8 bytes at 4 and a reader of 2 at 6 share 2 bytes from 6: all ones shifted
        // right by 62 give 0b11, and left by 2 give 0b1100.
        for (const wiring::reader& reader : wires.readers)
            if (const overlap read{offset, each.count, reader.offset, reader.count})
                fanouts_.push_back(
                    {reader.process, ~std::uint64_t{} >> (64 - read.count) << (read.start - offset)});
    }
    starts.push_back(fanouts_.size());
    for (std::size_t n = 0; n < drivers_.size(); ++n)
        drivers_[n].readers = {fanouts_.data() + starts[n], starts[n + 1] - starts[n]};
}

void scheduler::wake_all() {
    for (std::uint32_t each = 0; each < processes_.size(); ++each) ready_.add(each);
}

} // namespace corvel::kernel
