// The check of the slice's modes. Each combination of operation mode, carry-in select and ALU mode is
// accepted, listed with a warning, or not listed; one warning is given until an accepted one re-arms it.
#include "dsp_slice/slice.hpp"

#include "corvel/subprogram.hpp"
#include "runtime/primitive_library.hpp"

namespace corvel {
namespace {

/// Writes the pieces into the line, reports its text as a warning, and frees the line.
void report_line(context& cx, access_variable& line, std::initializer_list<string_ref> pieces) {
    for (const string_ref& piece : pieces) textio::write(cx, line, piece);
    // The text is passed as it lies in the line, so the line may be freed only afterwards.
    vakt_vhdl_report(vakt_vhdl_access_variable_all(&line), vakt_vhdl_access_variable_constraints(&line)->length,
                     severity::warning);
    vakt_vhdl_access_variable_deallocate(&line);
}

// Takes raw frame storage that holds no line yet, and initialises it before report_line writes to
// it.
access_variable& fresh(frame_variable<access_variable> local) {
    auto& line = *reinterpret_cast<access_variable*>(local.at);
    vakt_vhdl_init_access_variable(&line);
    return line;
}

void report_warned_combination(context& cx, string_ref mode, string_ref carry_select,
                               frame_variable<access_variable> line) {
    const auto& image_data = dsp_slice::from_image(cx);
    report_line(cx, fresh(line),
                {image_data.combined_warning_start.view(), mode, image_data.combined_warning_carry.view(),
                 carry_select, image_data.combined_warning_alu.view(), image_data.combined_warning_end.view()});
}

void report_warned_mode(context& cx, string_ref mode, frame_variable<access_variable> line) {
    const auto& image_data = dsp_slice::from_image(cx);
    report_line(cx, fresh(line),
                {image_data.mode_warning_start.view(), mode, image_data.mode_warning_alu.view(),
                 image_data.mode_warning_end.view()});
}

} // namespace

CORVEL_SUBPROGRAM(welmar_a_e45c88e1_c0358b53_sub_710, report_warned_combination)
CORVEL_SUBPROGRAM(welmar_a_e45c88e1_c0358b53_sub_711, report_warned_mode)

/// Drives the code of a listed key.
dsp_slice::listing dsp_slice::combined_listing(context& cx, activation<signal_list<1, 4, 1>> self) {
    const auto& image_data = from_image(cx);
    const vector_ref tail{mode_key.begin() + 3, downto(6, 0)}, accepted{image_data.accepted_tail.begin(), to(0, 6)};
    // Tested before the search, so this answer leaves mode_code as it was, whereas a key found in
    // the table drives it.
    if (std_logic_arith::signed_equal(cx, tail, accepted)) return listing::accepted;
    const auto key = std::ranges::find(image_data.combined_keys, mode_key);
    if (key == image_data.combined_keys.end()) return listing::unlisted;
    // Keys and codes share their index. Key 0000000100, which is mode 0000000 with carry select 4,
    // lies at index 1, where the code is -3: mode_code gets 3 and the key is warned of.
    const integer code = dsp::combined_codes[key - image_data.combined_keys.begin()];
    self.assign(mode_code, std::abs(code));
    return code < 0 ? listing::warned : listing::accepted;
}

// The carry select plays no part here, and a listed mode drives no code. Its kind comes from its
// position alone: mode 0000010 lies at index 1 and is warned of.
dsp_slice::listing dsp_slice::mode_only_listing(context& cx) const {
    const auto& keys = from_image(cx).mode_only_keys;
    const auto key = std::ranges::find(keys, operation_mode.value());
    if (key == keys.end()) return listing::unlisted;
    return dsp::mode_only_warned[(key - keys.begin()) % 9] ? listing::warned : listing::accepted;
}

// Two variables last from run to run: warn_armed lets one warning through, and mode_ok is the
// latest verdict. An accepted combination sets both, a warned one clears both, and an unlisted one
// clears them if the warning is still armed.
void dsp_slice::check_mode_body(context& cx, activation<signal_list<1, 4, 1>> self) {
    const auto& image_data = from_image(cx);
    const auto mode = operation_mode.value();
    // A member rather than an argument: combined_listing reads the key from here.
    mode_key = concat(mode, carry_select.value());
    const logic_vector<2> alu_pair = slice<3, 2>(alu_mode);
    const bool combined = alu_pair == image_data.arithmetic_pair;
    // ALU mode bits 3 and 2 choose the table: 00 takes the combined keys, 10 and 11 the mode
    // alone. With 01, or with the check off, nothing is looked up and the earlier verdict stands.
    if (mode_check_enable.value() == '1' &&
        (combined || alu_pair == image_data.logic_pair || alu_pair == image_data.other_logic_pair)) {
        const listing found = combined ? combined_listing(cx, self) : mode_only_listing(cx);
        if (found == listing::accepted) {
            warn_armed = mode_ok = true;
            self.assign(unlisted_flag, '0');
        } else if (found == listing::warned) {
            mode_ok = false;
            if (warn_armed) {
                const string_ref mode_image = primitive_library::to_string(cx, mode);
                // Only storage is made here; the procedure initialises it through `fresh`.
                access_variable procedure_line;
                const frame_variable<access_variable> line{reinterpret_cast<byte*>(&procedure_line)};
                if (combined)
                    report_warned_combination(cx, mode_image,
                                              primitive_library::to_string(cx, carry_select.value()), line);
                else report_warned_mode(cx, mode_image, line);
            }
            warn_armed = false;
        } else {
            // Listed codes are driven as absolute values, so -1 cannot be taken for one of them.
            self.assign(mode_code, integer{-1});
            if (warn_armed) {
                warn_armed = mode_ok = false;
                self.assign(unlisted_flag, '1');
                const string_ref mode_image = primitive_library::to_string(cx, mode);
                if (combined)
                    report_line(cx, mode_line,
                                {image_data.unlisted_start.view(), mode_image, image_data.unlisted_carry.view(),
                                 primitive_library::to_string(cx, carry_select.value()),
                                 image_data.unlisted_middle.view(), image_data.unlisted_end.view()});
                else
                    report_line(cx, mode_line,
                                {image_data.unlisted_mode_start.view(), mode_image,
                                 image_data.unlisted_mode_alu.view(), image_data.unlisted_mode_end.view()});
            }
        }
    }
    // Driven on each run, whether or not a lookup was made. While it is false, detect_body gives
    // 'X' for both pattern outputs.
    self.assign(mode_valid, mode_ok);
}

} // namespace corvel
