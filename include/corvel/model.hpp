// What differs between the two models. A source that both hold is compiled once for each.
#pragma once

#include "corvel/kernel.hpp"

namespace corvel::model {

#if defined(CORVEL_FIRST_MODEL)

#define CORVEL_GENERATED extern "C" CORVEL_EXPORT
#define CORVEL_BY_MODEL(first, second) first

/// Whether temporaries and results use the kernel's two stacks, rather than `vakt_alloca`.
inline constexpr bool has_stacks = true;
inline constexpr std::size_t handle_offset_word = 0, handle_bounds_at = 16, buffer_header_size = 16;
inline constexpr image_offset textio_block = 322408, constant_pools = 1140736;
/// Both belong to the DSP slice; the second is where its mode check writes.
inline constexpr image_offset line_variables[] = {387140, 387452};

#elif defined(CORVEL_SECOND_MODEL)

#define CORVEL_GENERATED extern "C"
#define CORVEL_BY_MODEL(first, second) second

inline constexpr bool has_stacks = false;
inline constexpr std::size_t handle_offset_word = 1, handle_bounds_at = 24, buffer_header_size = 24;
inline constexpr image_offset textio_block = 36144, constant_pools = 140288;

#else
#error "define CORVEL_FIRST_MODEL or CORVEL_SECOND_MODEL"
#endif

#define CORVEL_DESIGN_ID CORVEL_BY_MODEL("A3C95E1B07D24F6E8B1D52C0E4F7A196", "5E0B7A24C19F4D3A86E2F01B9C47D835")
#define CORVEL_SNAPSHOT_FOLDER "corvel.dir/" CORVEL_BY_MODEL("Talvane", "Rostemar") "_" CORVEL_DESIGN_ID

inline constexpr char snapshot_memory_file[] = CORVEL_SNAPSHOT_FOLDER "/corvel.mem";
inline constexpr char snapshot_relocation_file[] = CORVEL_SNAPSHOT_FOLDER "/corvel.reloc";
inline constexpr char snapshot_type_file[] = CORVEL_SNAPSHOT_FOLDER "/corvel.svtype";
inline constexpr char snapshot_library_file[] = CORVEL_SNAPSHOT_FOLDER "/corvelk_" CORVEL_DESIGN_ID ".dll";

} // namespace corvel::model

/// Where each package keeps its constants, from `model::constant_pools` on. A struct of constants names
/// its place in a member `offset`, and the netlist builder refuses one that outgrows its room.
namespace corvel::pool {

constexpr image_offset kibibyte(image_offset n) { return model::constant_pools + 1024 * n; }

inline constexpr image_offset std_logic_1164 = kibibyte(0);
inline constexpr image_offset arithmetic = kibibyte(1);

inline constexpr image_offset building_blocks = kibibyte(2);

inline constexpr image_offset memory_file = kibibyte(12);
inline constexpr image_offset shift_ram = kibibyte(13);

inline constexpr image_offset rom_tables = kibibyte(20);

inline constexpr image_offset operator_calculators = kibibyte(148);

inline constexpr image_offset operator_checks = kibibyte(156);

inline constexpr image_offset operator_placement = kibibyte(188);

} // namespace corvel::pool
