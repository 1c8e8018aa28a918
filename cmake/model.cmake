# corvel_model(<design> <id> <model macro> <source patterns>...) makes, with <name> in lower case:
#   <name>              the model's library, under corvel.dir
#   <name>_elaboration  its elaboration, with a static copy of the model to call
#   elaborate_<name>    the program that writes the snapshot
#   <name>_snapshot     the snapshot itself
function(corvel_model design id model)
    string(TOLOWER ${design} name)
    set(folder ${CMAKE_BINARY_DIR}/corvel.dir/${design}_${id})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    add_library(${name}_code OBJECT ${sources})
    target_compile_definitions(${name}_code PUBLIC ${model})
    target_compile_options(${name}_code PRIVATE -fwrapv -fno-exceptions -fno-rtti)

    add_library(${name} MODULE)
    target_link_libraries(${name} PRIVATE ${name}_code storn_simulator_kernel)
    set_target_properties(${name} PROPERTIES
        PREFIX "" OUTPUT_NAME corvelk_${id} SUFFIX .dll LIBRARY_OUTPUT_DIRECTORY ${folder})
    # The listing of the library's symbols is written aside and then renamed, so that whoever reads it
    # during a relink finds the whole of the old one or of the new.
    set(listing $<TARGET_FILE:${name}>.symbols)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_NM} -P --defined-only $<TARGET_FILE:${name}> > ${listing}.part
        COMMAND ${CMAKE_COMMAND} -E rename ${listing}.part ${listing})

    if(WIN32)
        # A Windows program cannot run here. Nothing but the symbol listing depends on the target.
        set(elaborate ${CMAKE_SOURCE_DIR}/build/native/bin/elaborate_${name})
        add_dependencies(${name} native_elaboration)
    else()
        target_link_options(${name} PRIVATE
            LINKER:-Bsymbolic,--version-script=${CMAKE_SOURCE_DIR}/cmake/exports.map)

        file(GLOB wiring CONFIGURE_DEPENDS elaboration/${name}/*.cpp)
        add_library(${name}_elaboration STATIC ${wiring} elaboration/evaluate.cpp)
        target_link_libraries(${name}_elaboration PRIVATE ${name}_code PUBLIC netlist storn_simulator_kernel)
        target_compile_definitions(${name}_elaboration PUBLIC ${model})
        target_compile_options(${name}_elaboration PRIVATE -O0)

        set(elaborate elaborate_${name})
        add_executable(${elaborate} elaboration/main.cpp)
        target_compile_options(${elaborate} PRIVATE -O0)
        target_link_libraries(${elaborate} ${name}_elaboration command_line)
    endif()

    add_custom_command(OUTPUT ${folder}/corvel.mem ${folder}/corvel.reloc ${folder}/corvel.svtype
        COMMAND ${elaborate} --dir ${CMAKE_BINARY_DIR}
        DEPENDS ${name} ${elaborate}
        COMMENT "Elaborating ${design}")
    add_custom_target(${name}_snapshot ALL DEPENDS ${folder}/corvel.reloc)
    add_dependencies(designs ${name}_snapshot)
endfunction()

# All that it takes to run a design.
add_custom_target(designs)
add_dependencies(designs corvel)

if(WIN32)
    add_custom_target(native_elaboration
        COMMAND ${CMAKE_COMMAND} --preset native --log-level=WARNING
        COMMAND ${CMAKE_COMMAND} --build --preset native --target elaborate_talvane elaborate_rostemar
        BYPRODUCTS ${CMAKE_SOURCE_DIR}/build/native/bin/elaborate_talvane
                   ${CMAKE_SOURCE_DIR}/build/native/bin/elaborate_rostemar
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endif()
