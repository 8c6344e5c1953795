# Writes the service's configuration file from "marbleweft-server serve --help",
# so every option the server has is in the file, described and commented out.
#
#   cmake -DPROGRAM=marbleweft-server -DTEMPLATE=server.conf.in -DOUTPUT=server.conf
#         [-DSET="data-dir=/var/lib/...;..."] -P GenerateServerConfig.cmake
#
# Options named in SET are written uncommented with that value: what the
# packaged service needs to differ from the built-in defaults.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} serve --help OUTPUT_VARIABLE help RESULT_VARIABLE status
    ENCODING UTF-8)
if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} serve --help failed (status ${status})")
endif()

set(settings "")
foreach(entry IN LISTS SET)
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${entry}")
    set("_set_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
endforeach()

set(names "")
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(current "")
foreach(line IN LISTS lines)
    if(line MATCHES "^  (-[a-zA-Z?], )?--([a-z0-9-]+)( <([^>]+)>)? +(.*)$")
        set(current "${CMAKE_MATCH_2}")
        list(APPEND names "${current}")
        set("_value_${current}" "${CMAKE_MATCH_4}")
        set("_text_${current}" "${CMAKE_MATCH_5}")
    elseif(current AND line MATCHES "^        +(.*)$")
        set("_text_${current}" "${_text_${current}} ${CMAKE_MATCH_1}")
    else()
        set(current "")
    endif()
endforeach()

set(MARBLEWEFT_SERVER_OPTIONS "")
foreach(name IN LISTS names)
    if(name MATCHES "^help" OR name STREQUAL "config" OR name STREQUAL "version")
        continue()
    endif()
    # The default the help text names, else the value's placeholder.
    if(_text_${name} MATCHES "\\(default ([^;),]+)")
        set("_value_${name}" "${CMAKE_MATCH_1}")
    endif()
    string(APPEND MARBLEWEFT_SERVER_OPTIONS "# ${_text_${name}}\n")
    if(DEFINED "_set_${name}")
        string(APPEND MARBLEWEFT_SERVER_OPTIONS "${name} = ${_set_${name}}\n\n")
    elseif(_value_${name} STREQUAL "")
        string(APPEND MARBLEWEFT_SERVER_OPTIONS "#${name}\n\n")
    else()
        string(APPEND MARBLEWEFT_SERVER_OPTIONS "#${name} = ${_value_${name}}\n\n")
    endif()
endforeach()
string(STRIP "${MARBLEWEFT_SERVER_OPTIONS}" MARBLEWEFT_SERVER_OPTIONS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
