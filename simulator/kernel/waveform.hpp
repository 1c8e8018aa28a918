// A driver's transactions that lie in the future, kept for each byte on its own as VHDL keeps them for
// each scalar element.
#pragma once

#include "corvel/address.hpp"

#include <vector>

namespace corvel::kernel {

class waveform {
public:
    explicit waveform(integer width) : width_(std::size_t(width)) {}

    bool empty() const { return times_.empty(); }
    picoseconds next_time() const { return times_.front(); }

    /// Deletes the transactions of some bytes at `time` and later.
    void preempt(picoseconds time, integer offset, integer count);
    /// A transport assignment.
    void add(picoseconds time, const byte* value, integer offset, integer count);
    /// Makes the assignment at `time` inertial: of the transactions from `from` on, a byte keeps only those
    /// that lead up to it with the same value. If that reaches back to the next delta cycle, whose values
    /// are `projected`, one that differs returns to `current`.
    void reject(picoseconds time, picoseconds from, picoseconds now, byte* projected, const byte* current);
    /// Moves the earliest transactions into `projected`.
    void mature(byte* projected);

private:
    using slot = std::int16_t;
    static constexpr slot none = -1;

    slot* row(std::size_t n) { return slots_.data() + n * width_; }
    void erase_row(std::size_t n);
    void erase_empty_rows();

    std::size_t width_;
    std::vector<picoseconds> times_; ///< ascending
    std::vector<slot> slots_;        ///< a row for each time
};

} // namespace corvel::kernel
