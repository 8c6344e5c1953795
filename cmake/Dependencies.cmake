# Every outside dependency is found here, once, with a clear message when one is missing.
# On Debian, scripts/install-deps.sh installs all of them.

set(_marbleweft_hint "Run scripts/install-deps.sh (Debian) to install the missing packages.")

find_package(Qt6 6.4 COMPONENTS Core Gui Widgets Network Svg SvgWidgets Sql Test HttpServer WebEngineCore)
if(NOT Qt6_FOUND)
    message(FATAL_ERROR "Qt 6 (Core Gui Widgets Network Svg SvgWidgets Sql Test HttpServer WebEngineCore) not found. ${_marbleweft_hint}")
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

find_package(LibXml2)
if(NOT LibXml2_FOUND)
    message(FATAL_ERROR "libxml2 (libxml2-dev) not found. ${_marbleweft_hint}")
endif()
