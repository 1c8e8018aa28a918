// The logarithm's precision, and the widths of the squarer stage that follows its iterations.
#include "corvel/native.hpp"
#include "fp_operator/logarithm.hpp"

namespace corvel::fp {
namespace {

// Works out how many bits the logarithm carries, and from that how wide the squarer and its
// subtracter must be. The working precision comes first: the fraction's length sets its base, and
// the schedule of factors sets its guard bits. The squarer's widths are then found twice, for an
// operand reduced by the iterations and for one taken directly, and the larger of each pair is
// kept. Everything is recomputed from the format, the iteration count and the schedule, so calls
// can come in any order.
integer ceiling(context& cx, real x) { return vakt_vhdl_round(math_real::ceil(cx, x)); }

// Only the prefix's own length is compared, so it must not be longer than the schedule's nine
// entries, and whatever follows it is ignored.
bool starts_with(const log_alpha_vector& alphas, const auto& prefix) {
    const auto length = integer(prefix.size());
    return vakt_vhdl_array_compare_equal(alphas.begin(), prefix.data(), length, length, sizeof(integer));
}

/// Room for the rounding errors, of which each iteration makes three.
integer error_guard_bits(context& cx, format f, const log_alpha_vector& alphas) {
    // Three iterations make 9 errors, and log2(9) = 3.17 rounds up to 4 bits; six make 18, which
    // needs 5.
    const integer bits = ceiling(cx, math_real::log2(cx, velk_log_iterations(f) * 3.0));
    if (f != double_precision) return bits;
    const auto& constants = cx.constants<logarithm_constants>();
    // The four prefixes differ in their third entry, so at most one matches and the order of the
    // tests is free. The default double schedule shares 5, 5, 6 with the brisk one but goes on
    // with 7, not 8, and so keeps its 5 bits.
    if (starts_with(alphas, constants.steep_schedule)) return bits + 2;
    if (starts_with(alphas, constants.brisk_schedule)) return bits + 1;
    if (starts_with(alphas, constants.steepest_schedule) || starts_with(alphas, constants.early_leap))
        return bits + 3;
    return bits;
}

integer velk_log_ln2_width_adjust(format f) { return f == double_precision ? 3 : 0; }
// A 32-bit single format gives 33 bits, and a 64-bit double gives 64 + 1 - 3 = 62.
integer ln2_width(format f) { return f.width + 1 - velk_log_ln2_width_adjust(f); }
integer total_width(integer a, integer b, integer c) { return a + b + c; }

integer velk_log_rr_sq_in_trunc_guard_bits(format f, const log_alpha_vector&) {
    return f == single_precision ? 8 : 16;
}
integer velk_log_hp_sq_out_guard_bits(format f, const log_alpha_vector&) { return f == single_precision ? 5 : 18; }

/// With its two integer bits.
integer result_width(context& cx, format f, const log_alpha_vector& alphas) {
    return working_precision(cx, f, alphas) + 2;
}

// Holds the context and the schedule by reference, so both must outlive it. The examples below use
// single precision with a fraction_width of 24: a precision of 39 and three iterations.
struct squarer_stage {
    context& cx;
    format f;
    integer iterations;
    const log_alpha_vector& alphas;

    integer precision() const { return working_precision(cx, f, alphas); }
    // Dividing by 2.0 keeps the half for the ceiling to round up: (39 + 8) / 2.0 = 23.5 gives 24,
    // where integer division would give 23.
    integer half_precision(integer guard_bits) const { return ceiling(cx, (precision() + guard_bits) / 2.0); }

    /// Those of z, after the last iteration.
    integer leading_zeros() const {
        // Must advance as plan_iterations does, by alpha - 1 for each later iteration, or the
        // squarer would not fit the z it receives. Here it is 4 + 4 + 6 = 14.
        integer zeros = iterations > 0 ? first_leading_zeros(alphas) : 0;
        for (integer i = 1; i < iterations; ++i) zeros += alphas[i] - 1;
        return zeros;
    }

    // The reduced operand is squared without the low bits that could not reach the result.
    integer reduced_dropped_bits() const {
        return precision() - half_precision(velk_log_rr_sq_in_trunc_guard_bits(f, alphas));
    }
    // Of 39 bits, 14 are zeros and 39 - 24 = 15 are dropped, which leaves 10.
    integer reduced_input() const { return precision() - leading_zeros() - reduced_dropped_bits(); }
    integer reduced_square() const {
        // The 16 and 8 repeat the guard bits behind reduced_dropped_bits and must change with
        // them. The excess is what the square carries past the working precision: 2 * 24 - 39 = 9,
        // so 2 * 10 - 9 = 11 bits remain.
        const integer excess = 2 * half_precision(f == double_precision ? 16 : 8) - precision();
        return 2 * reduced_input() - excess;
    }
    integer reduced_difference() const { return result_width(cx, f, alphas); }

    integer direct_input() const { return f.fraction_width - leading_zeros(); }
    integer direct_square() const {
        // Squaring doubles the leading zeros, so they are taken off twice: 39 + 5 + 1 - 28 = 17.
        return precision() + velk_log_hp_sq_out_guard_bits(f, alphas) + 1 - 2 * leading_zeros();
    }
    integer direct_shift() const { return 2 * leading_zeros() - f.fraction_width; }
    integer direct_difference() const { return direct_square() + direct_input(); }

    // Either operand can be the wider. Both need 10 bits here, but in double precision with a
    // fraction_width of 53 the direct one needs 19 and the reduced one 16.
    integer input() const { return std::max(reduced_input(), direct_input()); }
    integer square() const { return std::max(reduced_square(), direct_square()); }
    integer difference() const { return std::max(reduced_difference(), direct_difference()); }
};

// Turns a member of squarer_stage into a plain function of the format, count and schedule, the
// form that the list at the end needs.
template <auto Width> integer width(context& cx, format f, integer iterations, const log_alpha_vector& alphas) {
    return (squarer_stage{cx, f, iterations, alphas}.*Width)();
}

} // namespace

const log_alpha_vector& velk_log_alphas(context& cx, format f) {
    const auto& constants = cx.constants<logarithm_constants>();
    return f == single_precision ? constants.single_alphas : constants.double_alphas;
}

integer working_precision(context& cx, format f, const log_alpha_vector& alphas) {
    // The factor 3.0 keeps the division real, so that 23 * 3.0 / 2.0 = 34.5 rounds up to 35; with
    // 4 guard bits that makes 39.
    return ceiling(cx, (f.fraction_width - 1) * 3.0 / 2.0) + error_guard_bits(cx, f, alphas);
}

log_width_record log_widths(context& cx, format f, integer iterations, const log_alpha_vector& alphas) {
    const squarer_stage stage{cx, f, iterations, alphas};
    // Starting from the initial record gives the spare fields a value too.
    log_width_record widths = cx.constants<logarithm_constants>().initial_widths;
    widths.squarer_input = stage.input();
    // The subtrahend is the squarer's output, so the two widths are set as one.
    widths.squarer_output = widths.subtrahend = stage.square();
    widths.direct_square = stage.direct_square();
    widths.direct_shift = stage.direct_shift();
    widths.minuend = widths.difference = stage.difference();
    return widths;
}

// Several numbers share a function, such as 186 and 187 for direct_square, so a change to one of
// these members reaches every number listed with it.
CORVEL_FP_SUBPROGRAM(171, velk_log_iterations)
CORVEL_FP_SUBPROGRAM(172, velk_log_alphas)
CORVEL_FP_SUBPROGRAM(173, error_guard_bits)
CORVEL_FP_SUBPROGRAM(174, working_precision)
CORVEL_FP_SUBPROGRAM(175, width<&squarer_stage::leading_zeros>)
CORVEL_FP_SUBPROGRAM(176, velk_log_ln2_width_adjust)
CORVEL_FP_SUBPROGRAM(177, ln2_width)
CORVEL_FP_SUBPROGRAM(178, [](format f) { return f.exponent_width(); })
CORVEL_FP_SUBPROGRAM(179, total_width)
CORVEL_FP_SUBPROGRAM(180, width<&squarer_stage::reduced_square>)
CORVEL_FP_SUBPROGRAM(181, width<&squarer_stage::reduced_input>)
CORVEL_FP_SUBPROGRAM(182, velk_log_rr_sq_in_trunc_guard_bits)
CORVEL_FP_SUBPROGRAM(183, width<&squarer_stage::reduced_dropped_bits>)
CORVEL_FP_SUBPROGRAM(184, width<&squarer_stage::direct_input>)
CORVEL_FP_SUBPROGRAM(185, velk_log_hp_sq_out_guard_bits)
CORVEL_FP_SUBPROGRAM(186, width<&squarer_stage::direct_square>)
CORVEL_FP_SUBPROGRAM(187, width<&squarer_stage::direct_square>)
CORVEL_FP_SUBPROGRAM(188, width<&squarer_stage::direct_shift>)
CORVEL_FP_SUBPROGRAM(189, width<&squarer_stage::direct_difference>)
CORVEL_FP_SUBPROGRAM(190, width<&squarer_stage::reduced_difference>)
CORVEL_FP_SUBPROGRAM(191, width<&squarer_stage::input>)
CORVEL_FP_SUBPROGRAM(192, width<&squarer_stage::square>)
CORVEL_FP_SUBPROGRAM(193, width<&squarer_stage::difference>)
CORVEL_FP_SUBPROGRAM(194, width<&squarer_stage::square>)
CORVEL_FP_SUBPROGRAM(195, width<&squarer_stage::difference>)
CORVEL_FP_SUBPROGRAM(196, result_width)
CORVEL_FP_SUBPROGRAM(197, log_widths)

} // namespace corvel::fp
