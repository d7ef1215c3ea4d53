# Makes the interface header, the identifier definitions and the type library from the IDL, in GENERATED_DIR.
find_program(WIDL x86_64-w64-mingw32-widl REQUIRED)
set(WIDL_INCLUDE_DIR /usr/include/wine/wine/windows CACHE PATH "Where widl finds the system's IDL files")
set(WIDL_LIBRARY_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH "Where widl finds stdole2.tlb")

set(idl_dir ${PROJECT_SOURCE_DIR}/src/resources/idl)
file(GLOB idl_files CONFIGURE_DEPENDS ${idl_dir}/*.idl)
file(MAKE_DIRECTORY ${GENERATED_DIR})

function(run_widl mode output)
    # A relative input keeps the checkout's path out of the output, so that the compiler cache can share it.
    add_custom_command(
        OUTPUT ${GENERATED_DIR}/${output}
        COMMAND ${WIDL} -I${WIDL_INCLUDE_DIR} -I${GENERATED_DIR} -L${WIDL_LIBRARY_DIR} ${mode} -o ${GENERATED_DIR}/${output}
                diagrex.idl
        WORKING_DIRECTORY ${idl_dir}
        DEPENDS ${idl_files} ${GENERATED_DIR}/diagrex_version.h
        COMMENT "Generating ${output}")
endfunction()

run_widl(-h diagrex_idl.h)
run_widl(-u diagrex_iids.c)
run_widl(-t diagrex.tlb)

add_library(interfaces STATIC ${GENERATED_DIR}/diagrex_iids.c ${GENERATED_DIR}/diagrex_idl.h ${GENERATED_DIR}/diagrex.tlb)
target_include_directories(interfaces SYSTEM PUBLIC ${GENERATED_DIR})
