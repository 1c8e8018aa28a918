// Reports every setting of the shift register that is wrong or unwise. No finding stops the check.
#include "fifo_model/settings_check.hpp"

#include "corvel/subprogram.hpp"

#include <bit>

namespace corvel::shift_ram {
namespace {

/// The inputs that force the output register. A load gives it a constant word.
struct controls {
    integer load, clear, set;

    bool any() const { return load || clear || set; }
    // Clear and set together are no conflict; only a load has to stand alone.
    bool conflict() const { return load && (clear || set); }
};

/// A flag may hold any integer. One that is neither 0 nor 1 is refused, and then counts as set or as neither.
struct settings {
    integer verbosity, width, depth, has_address, address_width;
    integer for_speed, variable_length, output_register, obsolete_option;
    controls async, sync;
    integer has_enable, clear_beats_set, sync_beats_enable, read_file;
    integer chain_depth; ///< the longest run of stages that needs no pipeline register
};

// Holds a copy of the settings as a private base, so the checks read them by bare name. Each check
// reports through `fail_if`, `warn_if` or `note_if`, which put the severity's prefix first and
// apply the verbosity. The checks return no result and change no setting, so their order only
// decides the order of the messages.
class checker : settings {
public:
    checker(context& cx, const settings& given) : settings(given), cx(cx), say(cx.constants<findings>()) {}

    void run() {
        check_values();
        check_controls();
        describe_goal();
        // A `variable_length` other than 0 or 1 has been refused in `check_values` and gets
        // neither set of length checks.
        if (variable_length == 0) check_fixed_length();
        if (variable_length == 1) check_address(), check_variable_length();
        note_if(true, say.finished);
    }

private:
    void check_values() {
        check_flag(variable_length, say.bad_variable_length);
        check_flag(for_speed, say.bad_for_speed);
        check_flag(has_address, say.bad_has_address);
        check_flag(has_enable, say.bad_has_enable);
        check_flag(output_register, say.bad_output_register);
        check_flag(clear_beats_set, say.bad_clear_beats_set);
        check_flag(sync_beats_enable, say.bad_sync_beats_enable);
        check_flag(async.clear, say.bad_async_clear);
        check_flag(async.set, say.bad_async_set);
        check_flag(async.load, say.bad_async_load);
        check_flag(sync.clear, say.bad_sync_clear);
        check_flag(sync.set, say.bad_sync_set);
        check_flag(sync.load, say.bad_sync_load);
        check_flag(read_file, say.bad_read_file);
        // The one warning that no verbosity silences.
        if (obsolete_option) cx.report(severity::warning, say.warning_prefix, say.obsolete_option);
        check_range(width, 1, 256, say.bad_width);
    }

    void check_controls() {
        // Without an output register the controls have nothing to force, so using them only earns
        // a warning, and conflicts among them are not looked for.
        if (!output_register) {
            warn_if(async.any(), say.async_without_register);
            warn_if(sync.any(), say.sync_without_register);
        } else {
            fail_if(async.conflict(), say.async_load_not_alone);
            fail_if(sync.conflict(), say.sync_load_not_alone);
            warn_if(async.any() && sync.any(), say.mixed_controls, say.mixed_controls_cost);
        }
    }

    void describe_goal() {
        // Any nonzero `variable_length` counts here, while the notes on cost below need exactly 1.
        note_if(for_speed == 1 && variable_length, say.built_for_speed);
        if (for_speed == 1 && variable_length == 1) {
            note_if(output_register && (async.any() || sync.any()), say.controls_cost_speed);
            note_if(has_enable, say.enable_costs_speed);
        }
        note_if(for_speed == 0 && variable_length, say.built_for_area);
    }

    void check_fixed_length() {
        warn_if(has_address, say.needless_address);
        // These depths are allowed but lie below the ranges tested next, so they must leave first.
        if (depth == 0 || (depth == 1 && output_register == 1)) return; // a wire, or the output register alone
        // The output register is itself a stage, so both limits are one higher than without it.
        if (output_register) check_range(depth, 2, 1089, say.bad_registered_fixed_depth);
        else check_range(depth, 1, 1088, say.bad_fixed_depth);
    }

    /// Up to 16 stages share one look-up table with four address inputs, so there the width is only odd.
    void check_address() {
        fail_if(!has_address, say.missing_address);
        fail_if(address_width < 1, say.empty_address);
        // The bits needed to number the stages from 0: depth 16 gives the width of 15, which is 4,
        // and depth 17 that of 16, which is 5. Raising the depth to at least 2 keeps the result at
        // 1 or more, as the index `needed - 1` requires.
        const auto needed = integer(std::bit_width(unsigned(std::max(depth, 2) - 1)));
        const bool differs = address_width != needed;
        // The texts are indexed by needed width: 1 to 4 use entries 0 to 3, and 5 to 9 use entries
        // 0 to 4 of the other array. A needed width above 10 matches no branch.
        if (needed <= 4) warn_if(differs, say.odd_small_address[needed - 1]);
        else if (needed <= 9) fail_if(differs, say.bad_address[needed - 5]);
        else if (needed == 10) fail_if(differs, say.bad_widest_address);
    }

    void check_variable_length() {
        if (output_register == 0) {
            if (for_speed == 0) check_range(depth, 1, 1024, say.bad_depth_for_area);
            // A flag that is neither 0 nor 1 has already been refused, and no depth range applies
            // to it.
            if (for_speed != 1) return;
            check_range(depth, 1, 1024, say.bad_depth_for_speed);
            describe_pipeline(1026, say.split_once, say.split_often);
        } else if (output_register == 1) {
            if (for_speed == 0) check_range(depth, 2, 1025, say.bad_registered_depth_for_area);
            if (for_speed != 1) return;
            check_range(depth, 2, 1025, say.bad_registered_depth_for_speed);
            describe_pipeline(1025, say.registered_split_once, say.registered_split_often);
        }
    }

    // At most one of the two notes is given. With a `chain_depth` of 16, depths 17 to 128 give
    // `once`, depths from 129 to `deepest` give `often`, and 16 or less gives neither.
    void describe_pipeline(integer deepest, string_ref once, string_ref often) {
        note_if(chain_depth < depth && depth <= 8 * chain_depth, once);
        note_if(8 * chain_depth < depth && depth <= deepest, often);
    }

    void check_flag(integer flag, string_ref finding) { check_range(flag, 0, 1, finding); }
    // Both ends are allowed values.
    void check_range(integer value, integer low, integer high, string_ref finding) {
        fail_if(value < low || value > high, finding);
    }
    // Failures ignore `verbosity`; warnings need at least 1 and notes at least 2.
    void fail_if(bool found, string_ref finding) {
        if (found) cx.report(severity::failure, say.failure_prefix, finding);
    }
    // Takes several texts so that one warning can be put together from parts, as for
    // `mixed_controls`.
    template <class... Texts> void warn_if(bool found, const Texts&... finding) {
        if (found && verbosity > 0) cx.report(severity::warning, say.warning_prefix, finding...);
    }
    void note_if(bool found, string_ref finding) {
        if (found && verbosity > 1) cx.report(severity::note, say.note_prefix, finding);
    }

    context& cx;
    const findings& say;
};

/// A function, so that a constant's declaration can call it.
integer check_settings(context& cx, settings given) {
    checker{cx, given}.run();
    return 0;
}

} // namespace

CORVEL_SUBPROGRAM(gastrel_v12_0_p_58f433c4_sub_17, check_settings)

} // namespace corvel::shift_ram
