# Compiles through ccache when it is installed. Paths are hashed relative to the
# source folder and the build folder's own path is left out, so a fresh clone in
# another folder (CI) reuses what an earlier build compiled.
option(MARBLEWEFT_CCACHE "Compile through ccache when it is available" ON)
find_program(MARBLEWEFT_CCACHE_PROGRAM ccache)
if(MARBLEWEFT_CCACHE AND MARBLEWEFT_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${MARBLEWEFT_CCACHE_PROGRAM})
endif()
