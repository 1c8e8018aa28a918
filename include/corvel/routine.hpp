// Update routines. A routine is its record and the steps that follow the change test, in their order:
//
//     CORVEL_ROUTINE(160, signal_at<27152>, wake<817168>, store, propagate<316424>)
//
// Every number is the image offset of a record's header.
#pragma once

#include "corvel/description.hpp"
#include "corvel/model.hpp"

namespace corvel {

// Names a record by its type and header offset at compile time and is never given data of its own.
// `update_routine` needs both parts: `at` finds the header, and the size of `record` tells how far
// behind it the value begins.
template <class Record, image_offset At> struct record_at {
    using record = Record;
    static constexpr image_offset at = At;
};
template <image_offset At> using signal_at = record_at<signal_record, At>;
template <image_offset At> using net_at = record_at<net_record, At>;

/// A transaction on its way through the steps.
struct update {
    design_image& image;
    signal_record* record;
    byte* current; ///< the addressed bytes of the value
    // `event::run` replaces this pointer with what its callback returns, so the steps after it
    // store and propagate that value instead of the caller's.
    const byte* value;
    integer offset, count;
    // Stays null unless a step of the routine sets `needs_old_copy`.
    const byte* old_copy = nullptr;
};

// Defaults that a step hides by declaring the same name. A `first_woken` of 0 means that the step
// names no process to `site`.
struct update_step {
    static constexpr bool needs_old_copy = false, is_event = false;
    static constexpr image_offset first_woken = 0;
};

template <image_offset First, image_offset... Rest> struct wake : update_step {
    static constexpr image_offset first_woken = First;
    static void run(update& u) {
        for (image_offset at : {First, Rest...}) vakt_schedule_process(&u.image.at<process_record>(at));
    }
};

/// Wakes the same records in each of `Count` units that lie `Stride` bytes apart.
template <int Count, image_offset Stride, image_offset... Records> struct wake_each : update_step {
    static void run(update& u) {
        // With a `Count` of 3 and a `Stride` of 100 the shifts are 0, 100 and 200, and all
        // `Records` of one unit are scheduled before the next unit's.
        for (image_offset shift = 0; shift < Count * Stride; shift += Stride)
            (vakt_schedule_process(&u.image.at<process_record>(Records + shift)), ...);
    }
};

template <image_offset At, bool process_record::*Flag, bool Immediate> struct gated_wake : update_step {
    static constexpr image_offset first_woken = At;
    static void run(update& u) {
        auto& process = u.image.at<process_record>(At);
        // The flag is read when the step runs, but `first_woken` is fixed at compile time and
        // names the process whatever the flag says.
        if (!(process.*Flag)) return;
        if constexpr (Immediate) vakt_schedule_process_immediate(&process);
        else vakt_schedule_process(&process);
    }
};
template <image_offset At> using wake_ready = gated_wake<At, &process_record::ready_flag, true>;
template <image_offset At> using wake_waiting = gated_wake<At, &process_record::waiting_flag, false>;
template <image_offset At> using wake_waiting_immediately = gated_wake<At, &process_record::waiting_flag, true>;

struct store : update_step {
    // The old value is gone from the record after this. A later step that compares against it must
    // use `old_copy`.
    static void run(update& u) { copy_bytes(u.current, u.value, u.count); }
};

/// In place of `store`, for a signal of `Width` bytes whose event or last value is used.
template <int Width = 1> struct event : update_step {
    static constexpr bool is_event = true;
    static void run(update& u) {
        u.value = vakt_vhdl_event_callback(u.record, u.value, u.offset, u.count);
        // Saves the old bytes `Width` further on, so this must come before `store::run`. For a
        // `Width` of 8, an offset of 2 and a count of 3, bytes 2 to 4 go to 10 to 12.
        copy_bytes(u.current + Width, u.current, u.count);
        vakt_dynamic_transaction_vhdl(u.record, u.value, u.offset, u.count);
        store::run(u);
    }
};

template <image_offset First, image_offset... Rest> struct propagate : update_step {
    static constexpr image_offset propagation_list[] = {First, Rest...};
    static void run(update& u) {
        // A single target is passed as a record's address, several as a list of image offsets with
        // its length.
        if constexpr (sizeof...(Rest) == 0)
            vakt_vhdl_propagate_transaction(u.record, u.value, u.offset, u.count, &u.image.at<net_record>(First));
        else
            vakt_vhdl_propagate_transaction_multiple(u.record, u.value, u.offset, u.count, propagation_list,
                                                     1 + sizeof...(Rest));
    }
};

/// Steps for the readers of bytes `Low` to `High` alone.
template <integer Low, integer High, class... Steps> struct on_range : update_step {
    // Without the copy, a step placed after `store` would compare the new value with itself.
    static constexpr bool needs_old_copy = true;
    static void run(update& u) {
        const integer last = u.offset + u.count - 1;
        // The cheap overlap test spares the call for updates outside the range. Offset 4 and count
        // 3 give a `last` of 6, which meets a range of 6 to 9 but not one of 7 to 9.
        if (u.offset <= High && last >= Low &&
            vakt_vhdl_cmp_overlapping_netrange(u.old_copy, u.value, u.count, u.offset, last, Low, High))
            (Steps::run(u), ...);
    }
};

template <class Site, class... Steps> struct update_routine {
    static constexpr bool has_events = (Steps::is_event || ...);

    static const byte* run(design_image& image, const byte* value, integer offset, integer count) {
        byte* current = &image.at<byte>(Site::at + sizeof(typename Site::record)) + offset;
        // The header is addressed as a `signal_record` even where `Site::record` is a
        // `net_record`; that type only decides where the value begins.
        update u{image, &image.at<signal_record>(Site::at), current, value, offset, count};
        // Has to happen before the steps, since one of them overwrites `current`.
        if constexpr ((Steps::needs_old_copy || ...))
            u.old_copy = static_cast<byte*>(std::memcpy(vakt_alloca(count), current, count));
        // An unchanged value runs no step at all. Otherwise the steps run from left to right, so
        // their order in the macro is their order here.
        if (!same_bytes(current, value, count)) (Steps::run(u), ...);
        if constexpr (has_events) return vakt_vhdl_event_callback(u.record, u.value, offset, count);
        else return nullptr;
    }

    static routine_site site(int number) {
        // Keeps the first offset that is not 0. For `signal_at<27152>, wake<817168>, store,
        // propagate<316424>` that is 817168, and steps nested in `on_range` are not looked at.
        image_offset first_woken = 0;
        ((first_woken = first_woken ? first_woken : Steps::first_woken), ...);
        return {number, Site::at, std::is_same_v<typename Site::record, net_record>, has_events, first_woken};
    }
};

} // namespace corvel

/// Binds `transaction_<number>`. For use in namespace `corvel` itself.
#define CORVEL_ROUTINE(number, ...)                                                                  \
    template <> routine_site routine<number>() { return update_routine<__VA_ARGS__>::site(number); } \
    CORVEL_GENERATED __attribute__((flatten)) const byte* transaction_##number(                      \
        design_image* image, const byte* value, integer, integer offset, integer count) {            \
        return update_routine<__VA_ARGS__>::run(*image, value, offset, count);                       \
    }
