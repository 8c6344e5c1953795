# marbleweft_add_subdirectories([EXCEPT <names...>])
# Adds every sub-folder of the current folder that has a CMakeLists.txt, so a
# new tool, benchmark, test folder or module part needs no edit elsewhere.
function(marbleweft_add_subdirectories)
    cmake_parse_arguments(A "" "" "EXCEPT" ${ARGN})
    file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(entry IN LISTS entries)
        get_filename_component(name ${entry} NAME)
        if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt AND NOT name IN_LIST A_EXCEPT)
            add_subdirectory(${entry})
        endif()
    endforeach()
endfunction()
