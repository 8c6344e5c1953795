# Writes a gzip-compressed manual page from a program's own --help texts, so
# the page cannot drift from the program.
#
#   cmake -DPROGRAM=path -DNAME=marbleweft-server -DSUMMARY="..." -DVERSION=1.0.0
#         [-DCOMMANDS=serve,user,...] [-DTEMPLATE=page.1.in] -DOUTPUT=page.1.gz
#         -P GenerateManPage.cmake
#
# Without a TEMPLATE the page is NAME, SYNOPSIS, DESCRIPTION (PROGRAM --help)
# and one COMMANDS subsection per command (PROGRAM COMMAND --help). With one,
# the template is filled in (@NAME@, @VERSION@, @DATE@, @HELP@).
cmake_minimum_required(VERSION 3.25)
foreach(required NAME SUMMARY VERSION OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "GenerateManPage.cmake needs -D${required}=...")
    endif()
endforeach()

# Help text as roff: backslashes as \\e, a leading dot or quote protected,
# shown as written (no filling), since the texts are laid out in columns.
function(_roff_literal text out)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    # A zero-width \& before every line keeps a leading dot or quote from
    # reading as a request.
    string(REPLACE "\n" "\n\\&" text "${text}")
    set(${out} ".nf\n\\&${text}\n.fi\n" PARENT_SCOPE)
endfunction()

function(_help_of out)
    execute_process(COMMAND ${PROGRAM} ${ARGN}
        OUTPUT_VARIABLE help ERROR_VARIABLE error RESULT_VARIABLE status
        ENCODING UTF-8)
    if(help STREQUAL "")
        set(help "${error}")
    endif()
    if(help STREQUAL "")
        message(FATAL_ERROR "${PROGRAM} ${ARGN} printed no help (status ${status})")
    endif()
    string(STRIP "${help}" help)
    set(${out} "${help}" PARENT_SCOPE)
endfunction()

string(TIMESTAMP DATE "%Y-%m-%d" UTC)
set(HELP "")
if(DEFINED PROGRAM)
    _help_of(overview --help)
    _roff_literal("${overview}" HELP)
endif()

if(DEFINED TEMPLATE)
    file(READ "${TEMPLATE}" page)
    string(CONFIGURE "${page}" page @ONLY)
else()
    string(TOUPPER "${NAME}" title)
    set(page ".TH ${title} 1 \"${DATE}\" \"Marbleweft ${VERSION}\" \"User Commands\"\n")
    string(APPEND page ".SH NAME\n${NAME} \\- ${SUMMARY}\n")
    if(COMMANDS)
        string(APPEND page ".SH SYNOPSIS\n.B ${NAME}\n.I command\n[\\fIoptions\\fR]\n.br\n.B ${NAME}\n\\-\\-version\n")
    else()
        string(APPEND page ".SH SYNOPSIS\n.B ${NAME}\n[\\fIoptions\\fR]\n")
    endif()
    string(APPEND page ".SH DESCRIPTION\n${HELP}")
    if(COMMANDS)
        string(REPLACE "," ";" COMMANDS "${COMMANDS}")
        string(APPEND page ".SH COMMANDS\n")
        foreach(command IN LISTS COMMANDS)
            _help_of(help ${command} --help)
            _roff_literal("${help}" text)
            string(APPEND page ".SS \"${NAME} ${command}\"\n${text}")
        endforeach()
    endif()
endif()

get_filename_component(plain "${OUTPUT}" NAME_WLE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(WRITE "${folder}/${plain}" "${page}")
# Debian's policy: manual pages compressed with gzip -9n (no name or time inside).
execute_process(COMMAND gzip -9nf "${folder}/${plain}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${folder}/${plain}")
endif()
