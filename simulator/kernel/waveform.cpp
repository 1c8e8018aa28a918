/*
 * Keeps pending assignments as a sorted list of times beside a flat table with one row of slots
 * for each time, where a slot holds a byte or a mark for no transaction. An assignment first
 * clears what it displaces, an inertial one then prunes the rows before it, and maturing hands out
 * the first row. The two vectors must grow and shrink together, or rows and times no longer match.
 */
#include "simulator/kernel/waveform.hpp"

#include <algorithm>

namespace corvel::kernel {

void waveform::erase_row(std::size_t n) {
    times_.erase(times_.begin() + n);
    slots_.erase(slots_.begin() + n * width_, slots_.begin() + (n + 1) * width_);
}

void waveform::erase_empty_rows() {
    for (std::size_t n = times_.size(); n-- > 0;)
        if (std::all_of(row(n), row(n + 1), [](slot each) { return each == none; })) erase_row(n);
}

void waveform::preempt(picoseconds time, integer offset, integer count) {
    for (std::size_t n = times_.size(); n-- > 0 && times_[n] >= time;) std::fill_n(row(n) + offset, count, none);
    erase_empty_rows();
}

void waveform::add(picoseconds time, const byte* value, integer offset, integer count) {
    // An input that glitches through many delta cycles rewrites the last row each time.
    std::size_t n = times_.size() - 1;
    // On an empty waveform `n` has wrapped around, so empty() must be tested before it is used.
    if (empty() || times_[n] != time) {
        // This may erase rows, so the position is looked up only afterwards.
        preempt(time, offset, count);
        n = std::size_t(std::ranges::lower_bound(times_, time) - times_.begin());
        if (n == times_.size() || times_[n] != time) {
            times_.insert(times_.begin() + n, time);
            slots_.insert(slots_.begin() + n * width_, width_, none);
        }
    }
    std::copy_n(value, count, row(n) + offset);
}

void waveform::reject(picoseconds time, picoseconds from, picoseconds now, byte* projected, const byte* current) {
    const auto newest = std::size_t(std::ranges::lower_bound(times_, time) - times_.begin());
    if (newest == times_.size() || times_[newest] != time) return;
    // With no earlier row to prune and nothing projected to take back, the work below would change
    // nothing.
    if (newest == 0 && same_bytes(projected, current, width_)) return;

    for (std::size_t at = 0; at < width_; ++at) {
        const slot value = row(newest)[at];
        if (value == none) continue;
        bool leads_up = true;
        for (std::size_t n = newest; n-- > 0 && times_[n] >= from;) {
            slot& earlier = row(n)[at];
            leads_up &= earlier == value || earlier == none;
            // The first different value ends the run: if 1, 0, 1 precede a new 1, only the last of
            // them stays.
            if (!leads_up) earlier = none;
        }
        if (from <= now && !(leads_up && projected[at] == value)) projected[at] = current[at];
    }
    erase_empty_rows();
}

void waveform::mature(byte* projected) {
    for (std::size_t at = 0; at < width_; ++at)
        if (row(0)[at] != none) projected[at] = byte(row(0)[at]);
    // The row goes as a whole, so the caller must know that the waveform is not empty.
    erase_row(0);
}

} // namespace corvel::kernel
