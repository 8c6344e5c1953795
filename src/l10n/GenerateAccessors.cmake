# Writes one read-only accessor per key of the English table, so every key a
# screen can name through an accessor is guaranteed to exist in the table.
#
#   cmake -DINPUT=en.json -DOUTPUT=AppLocalizationsAccessors.inc -P GenerateAccessors.cmake
#
# A key becomes a lowerCamelCase member ("clear_all" -> clearAll). Keys whose
# text holds placeholders get one const QString& parameter per placeholder, in
# the order they first appear. A few names are fixed by hand below; keys with
# a hand-written accessor are skipped.

cmake_minimum_required(VERSION 3.25)

if(NOT INPUT OR NOT OUTPUT)
    message(FATAL_ERROR "GenerateAccessors.cmake needs -DINPUT=<en.json> and -DOUTPUT=<file>")
endif()

# Names that do not follow the plain camel-case rule (acronyms, C++ keywords,
# and "version", whose accessor formats a version label).
set(_renamed
    "product_data_found_ai=productDataFoundAI"
    "product_data_found_ai_fallback=productDataFoundAIFallback"
    "version=versionLabel"
    "delete=deleteLabel"
    "register=registerLabel")
# Accessors written by hand in AppLocalizations (they take non-text arguments
# or fill a fixed value).
set(_handWritten optional_count subject_max_length)
# Member names an accessor must never take.
set(_reserved
    translate languageCode locale of isSupported supportedLanguages resolve canonicalLanguageCode
    setAdminPortalHost adminPortalHost setCurrentLocale currentLocale
    optionalCount subjectMaxLength counted productsRestored savedBeforeSessionExpired
    logoutKeptMessage
    alignas alignof and asm auto bitand bitor bool break case catch char class compl concept const
    consteval constexpr constinit continue co_await co_return co_yield decltype default delete do
    double else enum explicit export extern false float for friend goto if inline int long mutable
    namespace new noexcept not nullptr operator or private protected public register requires
    return short signed sizeof static struct switch template this throw true try typedef typeid
    typename union unsigned using virtual void volatile while xor emit signals slots)
# Stands for the admin portal host, which is filled in at lookup, not by callers.
set(_hostPlaceholder "admin_portal_host")

file(READ "${INPUT}" _json)
string(JSON _count ERROR_VARIABLE _error LENGTH "${_json}")
if(_error)
    message(FATAL_ERROR "${INPUT} is not a JSON object: ${_error}")
endif()

set(_out "// Generated from translations/en.json by GenerateAccessors.cmake; do not edit.\n")
string(APPEND _out "// Included inside the declaration of AppLocalizations.\n\n")
set(_seenNames "")
math(EXPR _last "${_count} - 1")
foreach(_i RANGE ${_last})
    string(JSON _key MEMBER "${_json}" ${_i})
    string(JSON _text GET "${_json}" "${_key}")

    if(NOT _key MATCHES "^[a-z][a-z0-9]*(_[a-z0-9]+)*$")
        message(FATAL_ERROR "Localization key \"${_key}\" is not lower-case words joined by underscores")
    endif()
    if(_key IN_LIST _handWritten)
        continue()
    endif()
    # The forms of a counted text ("_one", "_few", "_many", "_other"): a
    # hand-written accessor takes the count and picks the form.
    if(_key MATCHES "_(one|few|many|other)$")
        continue()
    endif()

    set(_name "")
    foreach(_pair IN LISTS _renamed)
        string(REPLACE "=" ";" _pairList "${_pair}")
        list(GET _pairList 0 _from)
        if(_from STREQUAL _key)
            list(GET _pairList 1 _name)
        endif()
    endforeach()
    if(NOT _name)
        string(REPLACE "_" ";" _parts "${_key}")
        set(_first TRUE)
        foreach(_part IN LISTS _parts)
            if(_first)
                string(APPEND _name "${_part}")
                set(_first FALSE)
            else()
                string(SUBSTRING "${_part}" 0 1 _head)
                string(SUBSTRING "${_part}" 1 -1 _tail)
                string(TOUPPER "${_head}" _head)
                string(APPEND _name "${_head}${_tail}")
            endif()
        endforeach()
    endif()
    if(_name IN_LIST _reserved)
        message(FATAL_ERROR "Localization key \"${_key}\" would make the accessor \"${_name}\", which is reserved; add it to the renamed list")
    endif()
    if(_name IN_LIST _seenNames)
        message(FATAL_ERROR "Two localization keys make the accessor \"${_name}\"")
    endif()
    list(APPEND _seenNames "${_name}")

    string(REGEX MATCHALL "{[A-Za-z_][A-Za-z0-9_]*}" _placeholders "${_text}")
    set(_params "")
    foreach(_placeholder IN LISTS _placeholders)
        string(REGEX REPLACE "^{(.*)}$" "\\1" _param "${_placeholder}")
        if(NOT _param STREQUAL _hostPlaceholder AND NOT _param IN_LIST _params)
            list(APPEND _params "${_param}")
        endif()
    endforeach()

    if(_params)
        set(_signature "")
        set(_entries "")
        foreach(_param IN LISTS _params)
            if(_param IN_LIST _reserved)
                message(FATAL_ERROR "Placeholder {${_param}} of \"${_key}\" is a reserved word")
            endif()
            list(APPEND _signature "const QString &${_param}")
            list(APPEND _entries "{QStringLiteral(\"${_param}\"), ${_param}}")
        endforeach()
        list(JOIN _signature ", " _signature)
        list(JOIN _entries ", " _entries)
        string(APPEND _out "QString ${_name}(${_signature}) const\n"
                           "{\n    return translate(QStringLiteral(\"${_key}\"), {${_entries}});\n}\n")
    else()
        string(APPEND _out "QString ${_name}() const { return translate(QStringLiteral(\"${_key}\")); }\n")
    endif()
endforeach()

# Only touch the file when it changes, so a table edit that keeps the keys
# does not rebuild everything that includes the header.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" _previous)
    if(_previous STREQUAL _out)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${_out}")
