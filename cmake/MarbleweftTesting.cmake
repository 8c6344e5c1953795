# marbleweft_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>] [WRAPPER <command...>])
# One QtTest executable, registered with CTest and run offscreen. WRAPPER runs
# the test inside another command (for example a private D-Bus session).
function(marbleweft_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES;WRAPPER" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE marbleweft_testsupport Qt6::Test ${T_LIBRARIES})
    target_compile_definitions(${name} PRIVATE
        MARBLEWEFT_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
        MARBLEWEFT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    marbleweft_set_warnings(${name})
    add_test(NAME ${name} COMMAND ${T_WRAPPER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
