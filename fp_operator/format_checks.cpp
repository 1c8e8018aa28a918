// The limits on an operator's floating-point and fixed-point number formats.
#include "fp_operator/checks.hpp"

namespace corvel::fp {
namespace {

/// What lies above the fraction is a floating-point format's exponent, and a fixed-point format's integer part.
enum class field { whole, above_fraction, fraction };

/// The rules for one format. Its generics are `<name>_width` and `<name>_fraction_width`.
struct format_checker {
    context& cx;
    format f;
    string_ref name;
    bool floating;
    // Bound through cx, so cx has to stay declared before it.
    const format_messages& say = cx.constants<check_constants>().formats;
    // Goes from true to false and not back, so one broken rule decides the result while the later
    // rules still get their turn.
    bool valid = true;

    void at_least(field part, integer limit) {
        if (length(part) >= limit) return;
        // Texts of different lengths are different types. Taking a view of one gives both branches
        // a common type.
        reject(subject(part), floating ? say.under_floating_limit.view() : say.under_fixed_limit, limit, '.');
    }
    void at_most(field part, integer limit) {
        if (length(part) <= limit) return;
        reject(subject(part), floating ? say.above_floating_limit.view() : say.above_fixed_limit, limit, '.');
    }
    // Sends a note and carries on, so that one run can list several problems. The caller learns of
    // them through the returned flag.
    void reject(const auto&... pieces) {
        cx.report(severity::note, pieces...);
        valid = false;
    }

    integer length(field part) const {
        return part == field::whole ? f.width : part == field::fraction ? f.fraction_width : f.exponent_width();
    }
    /// A message's first line.
    string_ref subject(field part) const {
        // Indexed by the value of the part, so the titles have to stay in the order of the field
        // enumerators.
        const string_ref titles[] = {say.total_length, floating ? say.exponent_length.view() : say.integer_length,
                                     say.fraction_length};
        return cx.join(floating ? say.floating.view() : say.fixed, titles[int(part)], length_and_origin(part));
    }
    string_ref length_and_origin(field part) const {
        string_ref line = cx.join(length(part), say.determined_by, name);
        // The part above the fraction follows from both generics, so the line names the two of
        // them; the other parts name one.
        if (part == field::above_fraction) line = cx.join(line, say.width_and, name);
        return cx.join(line, part == field::whole ? say.width.view() : say.fraction_width, line_break);
    }
};

bool exponent_spans(context& cx, format floating, integer bits) {
    return floating.exponent_width() >= least_exponent_width(cx, bits);
}

} // namespace

bool check_floating_format(context& cx, format f, string_ref name) {
    format_checker check{.cx = cx, .f = f, .name = name, .floating = true};
    const format_messages& say = check.say;
    // A long fraction needs a longer exponent than the fixed minimum of 4, so this rule depends on
    // the fraction width. An exponent that is too short can break both rules and then draws two
    // notes.
    if (!exponent_spans(cx, f, f.fraction_width))
        check.reject(check.subject(field::above_fraction), say.cannot_normalise, name, say.needs_to_reach,
                     least_exponent_width(cx, f.fraction_width), ',', line_break, say.to_count_shifts);
    check.at_least(field::above_fraction, 4);
    check.at_most(field::above_fraction, 16);
    check.at_least(field::fraction, 4);
    check.at_most(field::fraction, 64);
    return check.valid;
}

bool check_fixed_format(context& cx, format f, string_ref name) {
    format_checker check{.cx = cx, .f = f, .name = name, .floating = false};
    check.at_least(field::fraction, 0);
    check.at_most(field::fraction, 64);
    // At least one bit has to lie above the fraction: a width of 16 with 16 fraction bits is
    // rejected. No upper limit is needed here, because the limit of 64 on the whole width covers
    // it.
    check.at_least(field::above_fraction, 1);
    check.at_least(field::whole, 4);
    check.at_most(field::whole, 64);
    return check.valid;
}

bool check_exponent_range(context& cx, format floating, format fixed, string_ref float_name,
                          string_ref fixed_name) {
    format_checker check{.cx = cx, .f = floating, .name = float_name, .floating = true};
    const format_messages& say = check.say;
    // The leading one can stand at any bit of the fixed-point value, so the exponent is measured
    // against the whole width and not just the fraction. The limits of each format by itself are
    // left to the other two checks.
    if (!exponent_spans(cx, floating, fixed.width))
        check.reject(say.converted_exponent, check.length_and_origin(field::above_fraction), say.cannot_span,
                     fixed_name, say.width_and_by, fixed_name, say.fraction_width_in_brackets, line_break,
                     say.must_reach, least_exponent_width(cx, fixed.width), ',', line_break,
                     say.to_place_leading_one);
    return check.valid;
}

CORVEL_FP_SUBPROGRAM(233, exponent_spans)
CORVEL_FP_SUBPROGRAM(234, check_exponent_range)
CORVEL_FP_SUBPROGRAM(235, [](context& cx, address<const operator_config>, format f, string_ref name) {
    // The configuration record that comes with the call has no influence on the outcome.
    return check_floating_format(cx, f, name);
})
CORVEL_FP_SUBPROGRAM(236, check_fixed_format)

} // namespace corvel::fp
