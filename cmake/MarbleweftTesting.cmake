# marbleweft_add_test(<name> SOURCES <files...> [LIBRARIES <targets...>] [WRAPPER <command...>])
# One QtTest executable, registered with CTest and run offscreen. WRAPPER runs
# the test inside another command (for example a private D-Bus session).
#
# Every test compiles against one shared precompiled header (the Qt, QtTest,
# QCoro and JSON headers all of them include): those headers take most of a
# test's compile time. Reusing it needs the same compile flags in every test,
# so every test links the same base libraries.
set(MARBLEWEFT_TEST_BASE_LIBRARIES marbleweft_testsupport Qt6::Test Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
option(MARBLEWEFT_TEST_PCH "Precompile the headers the tests share" ON)

if(MARBLEWEFT_TEST_PCH AND NOT TARGET marbleweft_test_pch)
    set(_pch_main ${CMAKE_CURRENT_BINARY_DIR}/marbleweft_test_pch.cpp)
    file(WRITE ${_pch_main} "int main() { return 0; }\n")
    add_executable(marbleweft_test_pch ${_pch_main})
    target_link_libraries(marbleweft_test_pch PRIVATE ${MARBLEWEFT_TEST_BASE_LIBRARIES})
    target_precompile_headers(marbleweft_test_pch PRIVATE
        <QtCore>
        <QtGui>
        <QtWidgets>
        <QtNetwork>
        <QtTest>
        <QCoroTask>
        <QCoroCore>
        <QCoroNetwork>
        <nlohmann/json.hpp>)
    marbleweft_set_warnings(marbleweft_test_pch)
endif()

function(marbleweft_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES;WRAPPER" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${MARBLEWEFT_TEST_BASE_LIBRARIES} ${T_LIBRARIES})
    if(TARGET marbleweft_test_pch)
        target_precompile_headers(${name} REUSE_FROM marbleweft_test_pch)
    endif()
    target_compile_definitions(${name} PRIVATE
        MARBLEWEFT_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared"
        MARBLEWEFT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    marbleweft_set_warnings(${name})
    add_test(NAME ${name} COMMAND ${T_WRAPPER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
