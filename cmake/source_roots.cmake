# The folders that hold the app's own code: the app's build compiles them, the fuzz build looks in
# them for registrations, and every test that reads the sources walks them (tests/support/source_scan).
set(MARLEVO_SOURCE_ROOTS app foundation features libs generated)
foreach(root IN LISTS MARLEVO_SOURCE_ROOTS)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/../${root})
        message(FATAL_ERROR "MARLEVO_SOURCE_ROOTS names ${root}/, which does not exist (cmake/source_roots.cmake)")
    endif()
endforeach()
