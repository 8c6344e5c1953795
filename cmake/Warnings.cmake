# Warnings for the project's own targets; third-party headers come in as system includes.
# The tree builds without a warning under -Wall -Wextra. CI keeps it so
# (.ci/run sets MARBLEWEFT_WERROR through scripts/build.sh): there a new
# warning stops the build. Off by default, so that a newer compiler's new
# warnings do not stop a developer's build.
option(MARBLEWEFT_WERROR "Treat compiler warnings as errors" OFF)

function(marbleweft_set_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra)
        if(MARBLEWEFT_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4)
        if(MARBLEWEFT_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    endif()
endfunction()
