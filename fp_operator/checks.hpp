// What the operator's checks share. A check never stops at a broken rule, so that one run lists everything
// that is wrong with a configuration.
#pragma once

#include "fp_operator/check_messages.hpp"
#include "fp_operator/operator_config.hpp"

namespace corvel::fp {

struct check_constants {
    static constexpr image_offset offset = pool::operator_checks;

    operator_config initial_config{};

    /// Each channel's name, as its generics spell it.
    text<1> a{"a"}, b{"b"}, c{"c"};
    text<9> operation{"operation"};
    text<6> result{"result"};

    text<43> message_prefix{"In the floating-point operator's generics, "};
    text<4> or_else{" or "};
    text<65> unusable{"The floating-point operator cannot be built using these generics."};

    format_messages formats;
    operation_messages operations;
    channel_messages channels;
};

template <class T> bool within(T value, T low, T high) { return low <= value && value <= high; }

/// Any value but 0 asks for one, even a value that is then reported as no flag.
inline bool asks_for_accumulator(const operation_flags& op) {
    return op.accumulate.value != 0 || op.accumulate_negated.value != 0;
}

// Each of these sends a note for every rule that is broken, and tells whether all of them hold.
bool check_floating_format(context&, format, string_ref name);
bool check_fixed_format(context&, format, string_ref name);
/// A conversion's exponent must reach every bit of the fixed-point word.
bool check_exponent_range(context&, format floating, format fixed, string_ref float_name, string_ref fixed_name);

/// One pass over a core's generics, in which the fields of absent channels are already zero.
struct generic_checker {
    context& cx;
    const operation_flags& op;
    const operator_settings& generics;
    const check_constants& words = cx.constants<check_constants>();
    bool valid = true;

    void report(severity level, string_ref problem) { cx.report(level, words.message_prefix, problem); }
    void reject(string_ref problem) {
        report(severity::note, problem);
        valid = false;
    }

    /// The pieces say what is wrong if the rule does not hold.
    void require(bool holds, const auto&... pieces) {
        if (!holds) reject(cx.join(pieces...));
    }
    void require_binary(flag f, const auto&... pieces) { require(f.binary(), pieces...); }

    // generic_checks.cpp
    void check_operations();
    void check_short_pipeline();
    void check_formats();
    void check_selectors();
    void check_latency();
    void check_rate();

    // channel_checks.cpp
    void check_control_options();
    void check_status_flags();
    void check_inputs();
    void check_result();
    void check_marker_source();

private:
    void check_presence(string_ref name, flag present, bool needed, string_ref missing, string_ref unused);
    void check_extras(string_ref name, flag has_sideband, flag has_marker);
    void check_data_width(string_ref name, format, integer data_width);
};

} // namespace corvel::fp
