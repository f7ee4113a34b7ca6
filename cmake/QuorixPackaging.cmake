# Debian packages through CPack: one package per install component. Included at the end of the top-level
# CMakeLists.txt, when every target and install rule exists.
set(QUORIX_PACKAGE_REVISION "1" CACHE STRING "Debian revision of the packages (the part after the version)")
set(QUORIX_PACKAGE_MAINTAINER "Quorix developers <quorix-dev@lists.quorix.invalid>" CACHE STRING
    "Maintainer field of the packages")
set(QUORIX_PACKAGE_COPYRIGHT "2026 the Quorix developers" CACHE STRING
    "Copyright holder in the packages' copyright file")

if(QUORIX_RELOCATABLE)
    message(FATAL_ERROR "QUORIX_PACKAGING needs QUORIX_RELOCATABLE=OFF: packaged files carry no RUNPATH")
endif()
if(NOT TARGET man)
    message(FATAL_ERROR "QUORIX_PACKAGING needs help2man and gzip for the manual pages")
endif()

set(packaging_dir "${PROJECT_SOURCE_DIR}/packaging")
set(package_version "${PROJECT_VERSION}-${QUORIX_PACKAGE_REVISION}")

# The changelog's newest entry names the version being packaged.
file(STRINGS "${packaging_dir}/changelog" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^quorix \\(([^)]+)\\) ")
    message(FATAL_ERROR "packaging/changelog: the first line is not a changelog entry: ${changelog_head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL package_version)
    message(FATAL_ERROR "packaging/changelog names ${CMAKE_MATCH_1}, the packages are ${package_version}: add an "
                        "entry for ${package_version} first")
endif()
set(changelog_gz "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz")
add_custom_command(OUTPUT "${changelog_gz}"
    COMMAND "${QUORIX_GZIP}" -9nc "${packaging_dir}/changelog" > "${changelog_gz}"
    DEPENDS "${packaging_dir}/changelog"
    COMMENT "Compressing the packages' changelog")
add_custom_target(package_changelog ALL DEPENDS "${changelog_gz}")
configure_file("${packaging_dir}/copyright" "${PROJECT_BINARY_DIR}/packaging/copyright" @ONLY)

# The packages of our libraries a target links, directly or through static libraries.
function(quorix_linked_library_components out)
    set(components "")
    foreach(target IN LISTS ARGN)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        foreach(library IN LISTS libraries)
            if(NOT TARGET "${library}")
                continue()
            endif()
            get_target_property(aliased ${library} ALIASED_TARGET)
            if(aliased)
                set(library ${aliased})
            endif()
            get_target_property(component ${library} QUORIX_PACKAGE_COMPONENT)
            get_target_property(type ${library} TYPE)
            if(component)
                list(APPEND components ${component})
            elseif(type STREQUAL "STATIC_LIBRARY")
                quorix_linked_library_components(nested ${library})
                list(APPEND components ${nested})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES components)
    set(${out} ${components} PARENT_SCOPE)
endfunction()

set(QUORIX_PACKAGE_COMPONENTS "")
# quorix_package(<component> NAME <package> SECTION <section> SUMMARY <line> DESCRIPTION <text>
#                [TARGETS <targets>...] [COMPONENT_DEPENDS <components>...] [DEPENDS <packages>]
#                [RECOMMENDS <packages>] [CONTROL_EXTRA <files>...] [OVERRIDES <names>...])
# TARGETS: the targets whose linked libraries become exact-version dependencies on our library packages;
# COMPONENT_DEPENDS names further ones. The lintian overrides are packaging/lintian/common, those of OVERRIDES
# and packaging/lintian/<package> when it exists.
function(quorix_package component)
    cmake_parse_arguments(ARG "" "NAME;SECTION;SUMMARY;DESCRIPTION;DEPENDS;RECOMMENDS"
        "TARGETS;COMPONENT_DEPENDS;CONTROL_EXTRA;OVERRIDES"
        ${ARGN})
    string(TOUPPER "${component}" upper)
    set(CPACK_DEBIAN_${upper}_PACKAGE_NAME "${ARG_NAME}" PARENT_SCOPE)
    set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION "${ARG_SECTION}" PARENT_SCOPE)
    set(CPACK_DEBIAN_${upper}_DESCRIPTION "${ARG_SUMMARY}\n${ARG_DESCRIPTION}" PARENT_SCOPE)
    set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${ARG_DEPENDS}" PARENT_SCOPE)
    set(CPACK_DEBIAN_${upper}_PACKAGE_RECOMMENDS "${ARG_RECOMMENDS}" PARENT_SCOPE)
    set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA "${ARG_CONTROL_EXTRA}" PARENT_SCOPE)
    quorix_linked_library_components(linked ${ARG_TARGETS})
    list(APPEND linked ${ARG_COMPONENT_DEPENDS})
    list(REMOVE_ITEM linked ${component})
    set(CPACK_COMPONENT_${upper}_DEPENDS "${linked}" PARENT_SCOPE)
    set(QUORIX_PACKAGE_COMPONENTS ${QUORIX_PACKAGE_COMPONENTS} ${component} PARENT_SCOPE)

    set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${ARG_NAME}")
    install(FILES "${PROJECT_BINARY_DIR}/packaging/copyright" "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz"
            DESTINATION "${doc_dir}" COMPONENT ${component})
    set(overrides "")
    foreach(name common ${ARG_OVERRIDES} ${ARG_NAME})
        if(EXISTS "${packaging_dir}/lintian/${name}")
            file(READ "${packaging_dir}/lintian/${name}" text)
            string(APPEND overrides "${text}")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/packaging/lintian/${ARG_NAME}" CONTENT "${overrides}" @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/packaging/lintian/${ARG_NAME}"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" COMPONENT ${component})
endfunction()

set(shared_description "The PC side of the QX5200 family of networked balancing and\nprocess-monitoring units.")
set(library_summaries
    logtap "logging bridge on log4cxx"
    types "data records of the unit protocol"
    mbrecords "balancing statistics records of the unit protocol"
    messages "byte codec of the unit protocol"
    scanlet "discovery and identity of units"
    application "connections, devices and applications for units"
    panelkit "widgets of the operator panel"
    configlet "configuration, firmware update and backup of units"
    bridge "units' state and values to an MQTT broker")
get_property(library_targets GLOBAL PROPERTY QUORIX_LIBRARY_TARGETS)
set(library_components "")
foreach(target IN LISTS library_targets)
    get_target_property(component ${target} QUORIX_PACKAGE_COMPONENT)
    string(REGEX REPLACE "^libquorix-" "" short "${component}")
    list(FIND library_summaries "${short}" index)
    if(index LESS 0)
        message(FATAL_ERROR "QuorixPackaging: no summary for the library ${component}")
    endif()
    math(EXPR index "${index} + 1")
    list(GET library_summaries ${index} summary)
    set(recommends "")
    set(depends "")
    if(short STREQUAL "configlet")
        # SSH is loaded at run time, when a job needs it.
        set(recommends "libssh2-1")
    elseif(short STREQUAL "application")
        # The event journal opens its database through Qt's SQLite driver, a plugin.
        set(depends "libqt6sql6-sqlite")
    endif()
    quorix_package(${component} NAME ${component}${QUORIX_SOVERSION} SECTION libs
        SUMMARY "Quorix library: ${summary}"
        DESCRIPTION "${shared_description}\n\nThis package holds the shared library ${component}."
        CONTROL_EXTRA "${packaging_dir}/library/triggers;${packaging_dir}/library/postinst;${packaging_dir}/library/postrm"
        OVERRIDES library
        TARGETS ${target} DEPENDS "${depends}" RECOMMENDS "${recommends}")
    list(APPEND library_components ${component})
endforeach()

quorix_package(dev NAME libquorix-dev SECTION libdevel
    SUMMARY "Quorix libraries: development files"
    DESCRIPTION "${shared_description}\n\nThis package holds the headers, the link names of the libraries and\nthe CMake package Quorix (find_package(Quorix))."
    COMPONENT_DEPENDS ${library_components} DEPENDS "qt6-base-dev, liblog4cxx-dev")
quorix_package(configtool NAME quorix-configtool SECTION net
    SUMMARY "Quorix configtool: configuration of units"
    DESCRIPTION "${shared_description}\n\nconfigtool finds the units of the local networks and changes their\nmodule settings and network configuration, updates their firmware,\nbacks them up and restores them."
    TARGETS configtool RECOMMENDS "libssh2-1, qt6-translations-l10n")
quorix_package(panel NAME quorix-panel SECTION net
    SUMMARY "Quorix operator panel"
    DESCRIPTION "${shared_description}\n\nThe operator panel watches and operates the balancing and monitoring\nof units: the control libORVA.so, its application root and the\nprogram quorix-panel."
    TARGETS quorix-panel ORVA)
quorix_package(simulator NAME quorix-simulator SECTION net
    SUMMARY "Quorix unit simulator"
    DESCRIPTION "${shared_description}\n\nqx5200-sim plays QX5200 and QX4200 units on loopback addresses, for\ntrying the programs and for tests."
    TARGETS qx5200-sim)
quorix_package(bridge NAME quorix-bridge SECTION net
    SUMMARY "Quorix plant bridge: units to an MQTT broker"
    DESCRIPTION "${shared_description}\n\nquorix-bridge publishes the units' state and values to an MQTT\nbroker. Its systemd service is installed, not enabled."
    TARGETS quorix-bridge)
if(TARGET quorix)
    quorix_package(quorix NAME quorix SECTION net
        SUMMARY "Command-line tool for Quorix units"
        DESCRIPTION "${shared_description}\n\nquorix finds units, streams their values and log lines, exports\nsupervision data, changes their configuration and clock, runs\nfirmware updates, backups and restores and the plant bridge,\nwithout a window."
        TARGETS quorix RECOMMENDS "libssh2-1")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorix)
set(CPACK_PACKAGE_VENDOR "Quorix")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${QUORIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/cpack")
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}/packages")
set(CPACK_COMPONENTS_ALL ${QUORIX_PACKAGE_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${QUORIX_PACKAGE_REVISION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_property(library_dirs GLOBAL PROPERTY QUORIX_LIBRARY_DIRS)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${library_dirs})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
