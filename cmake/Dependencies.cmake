# Every outside dependency is found here, once, with a clear message when one is missing.
# On Debian, scripts/install-deps.sh installs all of them.

set(_marbleweft_hint "Run scripts/install-deps.sh (Debian) to install the missing packages.")

find_package(Qt6 6.4 COMPONENTS Core Gui Widgets Network Svg SvgWidgets Test
             OPTIONAL_COMPONENTS HttpServer Sql WebEngineCore WebEngineWidgets)
if(NOT Qt6_FOUND)
    message(FATAL_ERROR "Qt 6 (Core Gui Widgets Network Svg SvgWidgets Test) not found. ${_marbleweft_hint}")
endif()

# QtTest puts each test's absolute build and source folders into its compile
# definitions, for QFINDTESTDATA, which the tests do not use (they name their
# data folders themselves). Left in, they would give every test different
# flags, so no precompiled header could be shared between tests.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# The web engine, SQL and HTTP server modules are needed only by the targets
# that use them (the headless page reader, the server, the test fakes); such a
# target calls this first, so a missing one is named where it is needed.
function(marbleweft_require_qt)
    foreach(component IN LISTS ARGN)
        if(NOT TARGET Qt6::${component})
            message(FATAL_ERROR "Qt 6 ${component} not found; ${CMAKE_CURRENT_SOURCE_DIR} needs it. ${_marbleweft_hint}")
        endif()
    endforeach()
endfunction()

# lupdate and lrelease with their CMake functions (qt_add_translations): the
# interface texts are built from translations/*.ts at build time.
find_package(Qt6 6.4 COMPONENTS LinguistTools)
if(NOT TARGET Qt6::lrelease)
    message(FATAL_ERROR "Qt 6 Linguist tools (qt6-tools-dev, qt6-l10n-tools) not found. ${_marbleweft_hint}")
endif()

find_package(QCoro6 COMPONENTS Core Network)
if(NOT QCoro6_FOUND)
    message(FATAL_ERROR "QCoro (qcoro-qt6-dev) not found. ${_marbleweft_hint}")
endif()
qcoro_enable_coroutines()

# The secure store uses QtKeychain on Linux and Windows; macOS uses the
# Security framework directly.
if(NOT APPLE)
    find_package(Qt6Keychain)
    if(NOT Qt6Keychain_FOUND)
        message(FATAL_ERROR "QtKeychain (qtkeychain-qt6-dev) not found. ${_marbleweft_hint}")
    endif()
endif()

find_package(nlohmann_json 3.10)
if(NOT nlohmann_json_FOUND)
    message(FATAL_ERROR "nlohmann/json (nlohmann-json3-dev) not found. ${_marbleweft_hint}")
endif()

find_package(PkgConfig)
if(PkgConfig_FOUND)
    pkg_check_modules(XXHASH IMPORTED_TARGET libxxhash)
endif()
if(NOT XXHASH_FOUND)
    message(FATAL_ERROR "xxHash (libxxhash-dev) not found. ${_marbleweft_hint}")
endif()

