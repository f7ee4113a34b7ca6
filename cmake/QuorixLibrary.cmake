# Shared-library conventions: export header, version, install rules, exported package.
include(GenerateExportHeader)
include(CMakePackageConfigHelpers)

set(QUORIX_EXPORT_SET QuorixTargets)
set(QUORIX_SOVERSION 0)

# quorix_setup_library(<target> EXPORT_HEADER <include-relative path> [OUTPUT_NAME <name>]
#                      [INCLUDE_DIR <dir>] [INSTALL_INCLUDE_SUBDIR <dir>]
#                      [PRIVATE_HEADERS <include-relative path>...])
# PRIVATE_HEADERS stay usable inside the build (the library's sources, tests, benches) and are not installed.
function(quorix_setup_library target)
    cmake_parse_arguments(ARG "" "EXPORT_HEADER;OUTPUT_NAME;INCLUDE_DIR;INSTALL_INCLUDE_SUBDIR" "PRIVATE_HEADERS"
        ${ARGN})
    if(NOT ARG_INCLUDE_DIR)
        set(ARG_INCLUDE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/include")
    endif()
    set(generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
    generate_export_header(${target} EXPORT_FILE_NAME "${generated_dir}/${ARG_EXPORT_HEADER}")
    target_include_directories(${target} PUBLIC
        "$<BUILD_INTERFACE:${ARG_INCLUDE_DIR}>"
        "$<BUILD_INTERFACE:${generated_dir}>"
        "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/quorix>")
    # The ABI version names the file (libquorix-<name>.so.0) and the library's package; the file's full
    # version carries the project's version after it.
    set_target_properties(${target} PROPERTIES
        VERSION ${QUORIX_SOVERSION}.${PROJECT_VERSION}
        SOVERSION ${QUORIX_SOVERSION}
        EXPORT_NAME ${target})
    if(QUORIX_RELOCATABLE)
        # Installed libraries find each other next to themselves.
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    endif()
    if(ARG_OUTPUT_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
    endif()
    add_library(Quorix::${target} ALIAS ${target})
    # Each library is a component of its own (lib<file name>); its link name and headers belong to dev.
    get_target_property(file_name ${target} OUTPUT_NAME)
    if(NOT file_name)
        set(file_name ${target})
    endif()
    set(component lib${file_name})
    set_target_properties(${target} PROPERTIES QUORIX_PACKAGE_COMPONENT ${component})
    set_property(GLOBAL APPEND PROPERTY QUORIX_LIBRARY_TARGETS ${target})
    set_property(GLOBAL APPEND PROPERTY QUORIX_LIBRARY_DIRS "${CMAKE_CURRENT_BINARY_DIR}")
    install(TARGETS ${target} EXPORT ${QUORIX_EXPORT_SET}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component} NAMELINK_COMPONENT dev
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
    set(private_header_rules "")
    foreach(header ${ARG_PRIVATE_HEADERS})
        if(NOT EXISTS "${ARG_INCLUDE_DIR}/${header}")
            message(FATAL_ERROR "${target}: private header ${header} not found in ${ARG_INCLUDE_DIR}")
        endif()
        string(REGEX REPLACE "([][.+*?^$()|\\])" "\\\\\\1" header_regex "${header}")
        list(APPEND private_header_rules REGEX "/${header_regex}$" EXCLUDE)
    endforeach()
    install(DIRECTORY "${ARG_INCLUDE_DIR}/" "${generated_dir}/"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/quorix"
        COMPONENT dev
        FILES_MATCHING PATTERN "*.h" ${private_header_rules})
endfunction()

function(quorix_install_package)
    set(config_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Quorix")
    install(EXPORT ${QUORIX_EXPORT_SET} NAMESPACE Quorix:: DESTINATION "${config_dir}" COMPONENT dev)
    configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/QuorixConfig.cmake.in"
        "${PROJECT_BINARY_DIR}/QuorixConfig.cmake" INSTALL_DESTINATION "${config_dir}")
    write_basic_package_version_file("${PROJECT_BINARY_DIR}/QuorixConfigVersion.cmake"
        COMPATIBILITY SameMajorVersion)
    install(FILES "${PROJECT_BINARY_DIR}/QuorixConfig.cmake" "${PROJECT_BINARY_DIR}/QuorixConfigVersion.cmake"
        DESTINATION "${config_dir}" COMPONENT dev)
endfunction()
