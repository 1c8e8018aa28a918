// Rostemar: one shift register, filled by the model's own reader.
#include "elaboration/elaboration.hpp"
#include "fifo_model/settings_check.hpp"
#include "fifo_model/shift_register.hpp"
#include "packages/building_blocks/families.hpp"
#include "packages/building_blocks/utilities.hpp"

namespace corvel {
namespace {

netlist packages() {
    constexpr image_offset first_package_block = 35296;
    netlist n{{.signals = 392, .nets = first_package_block, .instances = shift_register::offset}};
    // The length makes the reserved span end exactly where the shift register is anchored later.
    n.reserve(first_package_block, shift_register::offset - first_package_block, "the package blocks");
    n.define<std_logic_1164::constants>();
    n.define<numeric_std::constants>();
    n.define<building_blocks::utility_constants>();
    n.define<building_blocks::family_constants>();
    n.define<shift_ram::memory_file_constants>();
    n.define<shift_ram::findings>();
    return n;
}

// Works in two steps: the reader turns the file into columns, and initial_contents turns those
// into the array of words. An empty file name switches the reading off through the reader's first
// flag.
shift_ram::word_array initial_words(const netlist& constants, const std::string& file) {
    using namespace shift_ram;
    const std::string zeros(word_width, '0');
    // The view borrows the string's characters, so the string must outlive its use. Indexes start
    // at 1; an empty string gets 1 to 0, which is a null range in VHDL.
    const auto as_string = [](const std::string& s) { return string_ref{s.data(), to(1, integer(s.size()))}; };
    constexpr integer keep_last_word = 1;

    // Declared outside the callback because evaluate destroys the kernel, whose image the callback
    // works on, before it returns.
    word_array words;
    evaluate(constants, [&](design_image& image) {
        context cx{image};
        const auto columns = read_memory_file(cx, !file.empty(), 0, word_width, stage_count, 0, as_string(file),
                                              as_string(""), as_string(zeros));
        words = initial_contents(columns, word_width, keep_last_word, stage_count, keep_last_word, word::all('0'));
    });
    return words;
}

snapshot elaborate(const elaboration_options& options) {
    netlist n = packages();
    // This comes before the shift register is added, so the evaluation opens a snapshot of the
    // packages alone.
    const auto words = initial_words(n, options.memory_file);

    auto& core = n.instance<shift_register>("Rostemar");
    n.anchor(core, shift_register::offset);
    n.input("address", core.address);
    n.input("data_in", core.data_in);
    n.input("clock", core.clock);
    n.input("clock_enable", core.clock_enable);
    n.output("data_out", core.data_out);
    n.initial(core.clock_enable, '1');
    n.initial(core.stages, words);

    n.update_by(core.address, routine<0>());
    n.update_by(core.clock, routine<2>());
    n.update_by(core.clock_enable, routine<3>());
    n.update_by(core.selected_word, routine<12>());
    n.update_by(core.selected_stage, routine<13>());
    n.update_by(core.stages, routine<14>());
    return n.finish();
}

} // namespace

// The extern declaration in the included header gives this const external linkage, without which
// main.cpp could not link to it. The true makes main offer --init.
const elaborator this_design{model::snapshot_library_file, true, elaborate};

} // namespace corvel
