# Debian packages of the program and the service (scripts/package.sh runs CPack
# over an existing build): marbleweft_<version>_<arch>.deb with the program,
# its desktop entry, icons and AppStream metadata, and
# marbleweft-server_<version>_<arch>.deb with the service, its systemd unit and
# configuration. Dependencies are computed from the binaries (dpkg-shlibdeps),
# plus the Qt plug-ins they load at run time, which no binary links.

# marbleweft_add_manual_page(NAME COMPONENT SUMMARY TEMPLATE
#                            [PROGRAM target] [COMMANDS command...])
# A gzip-compressed manual page in share/man/man1, filled in from TEMPLATE or
# written from the program's own --help texts.
function(marbleweft_add_manual_page name component summary template)
    cmake_parse_arguments(A "" "PROGRAM" "COMMANDS" ${ARGN})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.1.gz)
    set(args -DNAME=${name} "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION} -DOUTPUT=${output})
    set(depends ${PROJECT_SOURCE_DIR}/cmake/GenerateManPage.cmake)
    if(template)
        list(APPEND args -DTEMPLATE=${template})
        list(APPEND depends ${template})
    endif()
    if(A_PROGRAM)
        list(APPEND args -DPROGRAM=$<TARGET_FILE:${A_PROGRAM}>)
        list(APPEND depends ${A_PROGRAM})
    endif()
    if(A_COMMANDS)
        string(REPLACE ";" "," commands "${A_COMMANDS}")
        list(APPEND args "-DCOMMANDS=${commands}")
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${CMAKE_COMMAND} ${args} -P ${PROJECT_SOURCE_DIR}/cmake/GenerateManPage.cmake
        DEPENDS ${depends}
        COMMENT "Writing the manual page of ${name}"
        VERBATIM)
    add_custom_target(${name}-manual-page ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION share/man/man1 COMPONENT ${component})
endfunction()

# Debian wants a copyright file and a changelog beside every package's files.
function(marbleweft_add_package_documents package component)
    set(folder ${PROJECT_BINARY_DIR}/packaging/${package})
    string(TIMESTAMP MARBLEWEFT_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(MARBLEWEFT_PACKAGE ${package})
    configure_file(${PROJECT_SOURCE_DIR}/platform/debian/copyright ${folder}/copyright COPYONLY)
    configure_file(${PROJECT_SOURCE_DIR}/platform/debian/changelog.in ${folder}/changelog @ONLY)
    add_custom_command(OUTPUT ${folder}/changelog.gz
        COMMAND gzip -9nkf ${folder}/changelog
        DEPENDS ${PROJECT_SOURCE_DIR}/platform/debian/changelog.in
        COMMENT "Compressing the changelog of ${package}")
    add_custom_target(${package}-changelog ALL DEPENDS ${folder}/changelog.gz)
    install(FILES ${folder}/copyright ${folder}/changelog.gz
        DESTINATION share/doc/${package} COMPONENT ${component})
endfunction()

if(NOT UNIX OR APPLE)
    return()
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/platform/linux ${PROJECT_BINARY_DIR}/platform/linux)
add_subdirectory(${PROJECT_SOURCE_DIR}/server/packaging ${PROJECT_BINARY_DIR}/server/packaging)
marbleweft_add_package_documents(marbleweft program)
marbleweft_add_package_documents(marbleweft-server server)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE MARBLEWEFT_DEB_ARCH
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT MARBLEWEFT_DEB_ARCH)
    set(MARBLEWEFT_DEB_ARCH amd64)
endif()
file(WRITE ${PROJECT_BINARY_DIR}/packaging/server-control/conffiles "/etc/marbleweft/server.conf\n")
foreach(script postinst prerm postrm)
    file(COPY ${PROJECT_SOURCE_DIR}/server/packaging/${script}
        DESTINATION ${PROJECT_BINARY_DIR}/packaging/server-control
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program server)
set(CPACK_PACKAGE_NAME marbleweft)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Marbleweft)
# Each package's description starts with its own synopsis; CPack would prepend
# the summary to it were there one.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_CONTACT "Marbleweft developers <developers@marbleweft.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://portal.marbleweft.example)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MARBLEWEFT_DEB_ARCH})

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME marbleweft)
set(CPACK_DEBIAN_PROGRAM_FILE_NAME marbleweft_${PROJECT_VERSION}_${MARBLEWEFT_DEB_ARCH}.deb)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION misc)
# The window system plug-ins, the sign-in keyring and Qt's own translations are
# loaded at run time, not linked.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS
    "gnome-keyring | kwalletmanager, qt6-translations-l10n, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION
    "fills a product catalogue from other web shops
Marbleweft captures everything its user copies while browsing other web
shops, reads a product from a copied product page, shows it in a form made
from the company's product fields and creates it in the company's catalogue,
in Odoo or in Shopify.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME marbleweft-server)
set(CPACK_DEBIAN_SERVER_FILE_NAME marbleweft-server_${PROJECT_VERSION}_${MARBLEWEFT_DEB_ARCH}.deb)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
# The database drivers are plug-ins too.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, libqt6sql6-sqlite, libqt6sql6-psql")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "postgresql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/packaging/server-control/conffiles
    ${PROJECT_BINARY_DIR}/packaging/server-control/postinst
    ${PROJECT_BINARY_DIR}/packaging/server-control/prerm
    ${PROJECT_BINARY_DIR}/packaging/server-control/postrm)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "Marbleweft backend service
marbleweft-server runs the accounts, the company's field schema, the product
catalogue, the CRM and AI connections and the support tickets of a
Marbleweft team, on SQLite or PostgreSQL, as a systemd service.")

include(CPack)
