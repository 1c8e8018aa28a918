/*
 * Creates the netlist that a design is then placed into, and fills it with what the packages
 * contribute. It first fixes where the regions begin and claims the range of the package blocks,
 * then defines the constants, from the standard logic and arithmetic helpers through the building
 * blocks to the operator packages. The netlist is returned by value, so the caller owns it.
 */
#include "elaboration/talvane/packages.hpp"

#include "elaboration/talvane/rom_words.hpp"
#include "fp_operator/accumulator.hpp"
#include "fp_operator/adder.hpp"
#include "fp_operator/checks.hpp"
#include "fp_operator/encoding.hpp"
#include "fp_operator/exponential.hpp"
#include "fp_operator/exponential_formats.hpp"
#include "fp_operator/logarithm.hpp"
#include "fp_operator/multiplier.hpp"
#include "fp_operator/placement_patterns.hpp"
#include "fp_operator/reciprocal.hpp"
#include "fp_operator/shifters.hpp"
#include "packages/building_blocks/coefficients.hpp"
#include "packages/building_blocks/dsp_tiling.hpp"
#include "packages/building_blocks/families.hpp"
#include "packages/building_blocks/utilities.hpp"
#include "runtime/arithmetic_helpers.hpp"
#include "runtime/global_signals.hpp"
#include "runtime/std_logic_1164.hpp"

namespace corvel::talvane {

netlist packages() {
    constexpr image_offset first_package_block = 321528, first_instance = 334080;
    netlist n{{.signals = 400, .nets = 309624, .instances = first_instance}};
    n.define<global_signals>();
    // `global_signals` lies inside the range of the package blocks, so the range is reserved in
    // two pieces around it. Both lengths are right only while the block lies wholly between the
    // two constants, and a change to `sizeof(global_signals)` moves the start of the second piece.
    constexpr image_offset after_globals = global_signals::offset + sizeof(global_signals);
    n.reserve(first_package_block, global_signals::offset - first_package_block, "the package blocks");
    n.reserve(after_globals, first_instance - after_globals, "the package blocks");

    n.define<std_logic_1164::constants>();
    n.define<arithmetic_helpers::constants>();
    n.define<building_blocks::utility_constants>();
    n.define<building_blocks::family_constants>();
    n.define<building_blocks::multiplier_constants>();
    n.define<building_blocks::coefficient_constants>();
    n.define<building_blocks::tiling_constants>();
    // The ROM words are computed straight into the block that `define` returns.
    compute_rom_words(n.define<rom_tables::constants>());

    n.define<fp::common_constants>();
    n.define<fp::encoding_constants>();
    n.define<fp::check_constants>();
    n.define<fp::shifter_constants>();
    n.define<fp::dsp_constants>();
    n.define<fp::multiplier_constants>();
    n.define<fp::adder_constants>();
    n.define<fp::reciprocal_constants>();
    n.define<fp::logarithm_constants>();
    n.define<fp::fixed_point_constants>();
    n.define<fp::accumulator_constants>();
    n.define<fp::exp_format_constants>();
    n.define<fp::exp_pipeline_constants>();
    n.define<fp::placement_constants>();
    return n;
}

} // namespace corvel::talvane
