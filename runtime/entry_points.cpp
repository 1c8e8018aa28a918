// How a model is opened, and the three callbacks through which the kernel binds and runs it.
#include "corvel/model.hpp"

namespace corvel {

// Passes itself to the kernel along with the snapshot's file names. The registrations that follow
// work on addresses inside the image, so they come after vakt_relocate.
CORVEL_GENERATED void relocate(design_image* image) {
    vakt_relocate(image, model::snapshot_relocation_file, model::snapshot_library_file, relocate);

    // Two file objects lie side by side, 32 bytes into the TEXTIO block, and each is registered by
    // its own address.
    auto* standard_files = &image->at<file_object>(model::textio_block + 32);
    vakt_vhdl_file_variable_register(&standard_files[0]);
    vakt_vhdl_file_variable_register(&standard_files[1]);
#ifdef CORVEL_FIRST_MODEL
    for (image_offset line : model::line_variables)
        vakt_vhdl_access_variable_register(&image->at<access_variable>(line));
#endif
}

CORVEL_GENERATED integer sensitize(design_image* image) {
    return vakt_sensitize(image, model::snapshot_relocation_file);
}

CORVEL_GENERATED integer simulate(design_image* image) {
    // The processes must be scheduled before the kernel is asked to execute them, and its result
    // is passed on as it is.
    vakt_schedule_processes_at_time_zero(image, model::snapshot_relocation_file);
    return vakt_execute_processes();
}

extern "C" CORVEL_EXPORT void* tamb_open(const setup_record* setup) {
    // Without a log file the third entry is null, and the count of 2 passed below keeps it out of
    // the list.
    const char* arguments[] = {model::snapshot_library_file, setup->log_file ? "-log" : "-nolog", setup->log_file};
    void* design = vakt_create_design(model::snapshot_memory_file, relocate, sensitize, simulate, 0, 1,
                                      setup->log_file ? 3 : 2, arguments);
    vakt_set_sv_type_file_path_name(model::snapshot_type_file);
#ifdef CORVEL_FIRST_MODEL
    vakt_heap_initialize("ms", "varnex", 0, 10 << 20, 0);
#endif
    return design;
}

} // namespace corvel
