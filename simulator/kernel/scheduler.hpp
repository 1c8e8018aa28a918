// Time, signals and processes: the simulation cycle, and what the model's operations do to it.
//
// Every element has one driver, so nothing is ever resolved. A driver keeps the value that it projects
// for the next delta cycle; a zero-delay assignment edits that value and queues the driver once.
#pragma once

#include "simulator/kernel/stack.hpp"
#include "simulator/kernel/waveform.hpp"
#include "simulator/snapshot/snapshot.hpp"

#include <memory>

namespace corvel::kernel {

struct process {
    void (*body)(design_image*, void* instance);
    void* instance;
};

struct signal {
    byte* value;
    const byte* (*routine)(design_image*, const byte* value, integer, integer offset, integer count);
    const wiring::signal* wires;
    std::uint64_t event_cycle = 0;
};

/// The kernel's words at the start of a transaction buffer, which lie beside the value that a process has
/// just written. For a driver of one byte they hold its projected value, so that an assignment that
/// changes nothing, the common case, is decided without reaching for the driver.
struct buffer_header {
    std::uint32_t driver;
    integer first;
    byte projected;
    bool decided_here;     ///< one byte, and no future
    std::uint8_t value_at; ///< where the value follows the header
};

static_assert(sizeof(buffer_header) <= 16);

/// A process to wake when one of the driver's bytes in `mask` changes.
struct fanout {
    std::uint32_t reader;
    std::uint64_t mask;
};

/// What an update reads of a driver fills one cache line; its future lies apart, in `scheduler::futures_`.
struct alignas(64) driver {
    const byte* source; ///< where the process leaves the values that it assigns
    byte* projected;
    byte* current; ///< the driven bytes of the signal
    integer first, count;
    bool queued = false;
    /// The signal needs a store and wakes and nothing else, and `readers` has those that matter here.
    bool direct = false;
    bool has_future = false;
    bool in_header = false; ///< `projected` lies in the buffer's header
    std::span<const fanout> readers = {};
    signal* target;

    /// Where the bytes of an assignment start among the driver's own.
    integer position(integer offset, integer length) const {
        // Unsigned, a byte before the first or a negative length lies beyond the end.
        const std::uint32_t at = std::uint32_t(offset) - std::uint32_t(first);
        if (at > std::uint32_t(count) || std::uint32_t(length) > std::uint32_t(count) - at) [[unlikely]]
            fail("%d bytes are assigned from byte %d on, but the driver has %d from byte %d on", length, offset,
                 count, first);
        return integer(at);
    }
};

static_assert(sizeof(driver) == 64);

/// The drivers to update in the next delta cycle, each at most once, so the list never grows.
class driver_list {
public:
    void make_room(std::size_t items) { end_ = (slots_ = std::make_unique<driver*[]>(items + 1)).get(); }
    /// Adding takes no branch.
    void add(driver& item, bool wanted = true) {
        *end_ = &item;
        end_ += wanted & !item.queued;
        item.queued |= wanted;
    }
    /// Empties the list. Nothing may be added while the result is in use.
    std::span<driver*> take() { return {slots_.get(), std::exchange(end_, slots_.get())}; }
    bool empty() const { return end_ == slots_.get(); }

private:
    std::unique_ptr<driver*[]> slots_;
    driver** end_ = nullptr;
};

/// The processes to run in the next delta cycle, by number, each at most once and in the order in which
/// they were woken. Their marks lie close together, since most wakes find a process woken already.
class process_list {
public:
    void make_room(std::size_t items) {
        end_ = (slots_ = std::make_unique<std::uint32_t[]>(items + 1)).get();
        queued_ = std::make_unique<bool[]>(items);
    }
    void add(std::uint32_t process, bool wanted = true) {
        *end_ = process;
        end_ += wanted & !queued_[process];
        queued_[process] |= wanted;
    }
    /// Empties the list. Nothing may be added while the result is in use.
    std::span<const std::uint32_t> take() { return {slots_.get(), std::exchange(end_, slots_.get())}; }
    /// A process that runs may be woken again.
    void release(std::uint32_t process) { queued_[process] = false; }
    bool empty() const { return end_ == slots_.get(); }

private:
    std::unique_ptr<std::uint32_t[]> slots_;
    std::unique_ptr<bool[]> queued_;
    std::uint32_t* end_ = nullptr;
};

class scheduler {
public:
    /// Numbers the records in the image and points the handles at their values.
    void bind(design_image&, const wiring&, const std::function<void*(const std::string&)>& find_function);
    /// Works out whom each driver wakes.
    void sensitize();
    void wake_all();

    bool delta_cycle();
    void run_for(picoseconds duration);

    void wake(const process_record& record) { ready_.add(record.kernel_index); }
    driver& driver_of(const transaction_buffer& buffer) { return drivers_[buffer.kernel_index]; }
    /// An assignment of the byte at the start of the buffer's value area to byte `offset`.
    void assign_one(transaction_buffer& buffer, integer offset) {
        auto& header = reinterpret_cast<buffer_header&>(buffer);
        if (!header.decided_here || offset != header.first) [[unlikely]]
            return assign(driver_of(buffer), offset, 1);
        const byte value = reinterpret_cast<const byte*>(&buffer)[header.value_at];
        if (std::exchange(header.projected, value) != value) active_.add(drivers_[header.driver]);
    }
    void drive_port(std::size_t port, const byte* value);

    void assign(driver&, integer offset, integer count);
    void assign_after(driver&, integer offset, integer count, picoseconds delay);
    void reject(driver&, picoseconds delay, picoseconds limit);

    void propagate(const signal_record&, const byte* value, integer offset, integer count, const net_record&);
    void note_event(const signal_record& record) { signals_[record.kernel_index].event_cycle = cycle_; }
    const byte* last_value(const signal_handle&, integer offset) const;
    bool event(const signal_handle&, integer offset, integer count) const;

    design_image& image() const { return *image_; }
    picoseconds now() const { return now_; }
    std::uint64_t cycles() const { return cycle_; }
    std::uint64_t activations() const { return activations_; }
    const wiring::process* running() const { return running_ != none ? &wires_->processes[running_] : nullptr; }

    /// Blocks that last until the kernel's call into the model returns.
    stack temporaries{"space for temporaries", 10 << 20};

private:
    /// The assignments that `assign` leaves: of more than a byte, or to a driver with a future. Out of
    /// line, so that a byte's assignment needs no registers saved.
    [[gnu::noinline]] void assign_rest(driver&, integer at, integer count);
    /// Most assignments change nothing, and those need no update.
    void assign_byte(driver& from, integer at) {
        const byte value = *from.source;
        active_.add(from, std::exchange(from.projected[at], value) != value);
    }
    void set_future(driver& from, bool has_future) {
        from.has_future = has_future;
        if (from.in_header)
            reinterpret_cast<buffer_header*>(from.projected - offsetof(buffer_header, projected))->decided_here =
                !has_future;
    }
    void add_driver(const byte* source, wiring::index signal, integer first, integer offset, integer count);
    void settle();
    bool advance(picoseconds limit);
    void update(driver&);
    void update(signal&, const byte* value, integer offset, integer count);
    void feed(const wiring::feed&, const byte* value, integer offset, integer count);

    static constexpr std::uint32_t none = ~std::uint32_t{};

    driver_list active_;
    process_list ready_;
    waveform& future(const driver& from) { return futures_[std::size_t(&from - drivers_.data())]; }

    std::vector<driver*> waiting_; ///< those with a future; always few
    picoseconds now_ = 0;
    std::uint64_t cycle_ = 0, activations_ = 0;
    std::uint32_t running_ = none;

    design_image* image_ = nullptr;
    const wiring* wires_ = nullptr;
    std::vector<process> processes_;
    std::vector<signal> signals_;
    std::vector<driver> drivers_;
    std::vector<waveform> futures_; ///< one for each driver
    std::vector<std::size_t> port_drivers_;
    std::vector<fanout> fanouts_;
    std::vector<byte> driver_values_;
};

inline void scheduler::assign(driver& from, integer offset, integer count) {
    const integer at = from.position(offset, count);
    if (count != 1 || from.has_future) return assign_rest(from, at, count);
    assign_byte(from, at);
}

} // namespace corvel::kernel
