# The modules stand in layers (MARBLEWEFT_MODULES, lowest first): a module
# links and includes only modules below it. On top of that the screens
# (ui) reach no backend, and the view models no widget, so that each can be
# tested and replaced without the other.
#
# marbleweft_check_layer_links() runs at configure time over the modules'
# link lists; the include check runs at configure time and again as the
# test `layers`, so a forbidden #include added later fails the tests.

set(MARBLEWEFT_LAYER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)

# Links each module may not name although they are below it.
set(MARBLEWEFT_FORBIDDEN_LINKS_ui marbleweft_backend)
set(MARBLEWEFT_FORBIDDEN_LINKS_viewmodels Qt6::Widgets Qt::Widgets)

function(marbleweft_check_layer_links)
    set(modules ${MARBLEWEFT_MODULES})
    set(problems "")
    foreach(module IN LISTS modules)
        if(NOT TARGET marbleweft_${module})
            continue()
        endif()
        list(FIND modules ${module} level)
        get_target_property(links marbleweft_${module} LINK_LIBRARIES)
        if(NOT links)
            set(links "")
        endif()
        foreach(link IN LISTS links)
            if(link MATCHES "^marbleweft_(.+)$")
                list(FIND modules ${CMAKE_MATCH_1} linkedLevel)
                if(linkedLevel GREATER_EQUAL level AND NOT CMAKE_MATCH_1 STREQUAL module)
                    string(APPEND problems "\n  ${module} links ${link}, a module at or above it")
                endif()
            endif()
            if(link IN_LIST MARBLEWEFT_FORBIDDEN_LINKS_${module})
                string(APPEND problems "\n  ${module} links ${link}")
            endif()
        endforeach()
    endforeach()
    if(problems)
        message(FATAL_ERROR "Module layers broken:${problems}")
    endif()
endfunction()

# The file names of Qt Widgets' headers, which the view models may not include.
function(marbleweft_write_widget_headers output)
    get_target_property(dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    set(names "")
    foreach(dir IN LISTS dirs)
        if(dir MATCHES "QtWidgets$" AND IS_DIRECTORY ${dir})
            file(GLOB headers RELATIVE ${dir} ${dir}/Q*)
            list(APPEND names ${headers})
        endif()
    endforeach()
    if(NOT names)
        message(FATAL_ERROR "Qt Widgets' headers not found; the layer check would pass vacuously")
    endif()
    list(APPEND names QtWidgets)
    string(REPLACE ";" "\n" text "${names}")
    file(WRITE ${output} "${text}\n")
endfunction()

function(marbleweft_check_layers)
    marbleweft_check_layer_links()
    set(widgetHeaders ${PROJECT_BINARY_DIR}/layers/widget-headers.txt)
    marbleweft_write_widget_headers(${widgetHeaders})
    string(REPLACE ";" "," modules "${MARBLEWEFT_MODULES}")
    set(arguments -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DMODULES=${modules}
        -DWIDGET_HEADERS=${widgetHeaders})
    execute_process(COMMAND ${CMAKE_COMMAND} ${arguments} -P ${MARBLEWEFT_LAYER_SCRIPT}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Module layers broken by an #include (see above)")
    endif()
    set(MARBLEWEFT_LAYER_TEST_COMMAND ${CMAKE_COMMAND} ${arguments} -P ${MARBLEWEFT_LAYER_SCRIPT}
        PARENT_SCOPE)
endfunction()
