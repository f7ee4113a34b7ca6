# quorix_add_translations(<name> TS_FILES <files...> OUTPUT_DIR <dir>
#                         [INSTALL_DESTINATION <dir> COMPONENT <component>] [SOURCES <dirs or files...> [INCLUDE_DIRS <dirs...>]])
# Builds each .ts file into <dir>/<basename>.qm with lrelease as part of `all` (target <name>), and
# installs the .qm files to INSTALL_DESTINATION, as part of COMPONENT, when given. With SOURCES, the hand-run target
# `update_translations` refreshes the .ts files with lupdate over those sources (INCLUDE_DIRS resolve their
# includes, so that lupdate sees each class's namespace); the build never runs it.
find_program(QUORIX_LRELEASE lrelease HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" NO_DEFAULT_PATH)
find_program(QUORIX_LRELEASE lrelease)
find_program(QUORIX_LUPDATE lupdate HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" NO_DEFAULT_PATH)
find_program(QUORIX_LUPDATE lupdate)
if(NOT QUORIX_LRELEASE OR NOT QUORIX_LUPDATE)
    message(FATAL_ERROR "lrelease and lupdate of Qt 6 not found (searched ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} "
                        "and PATH): install the package qt6-l10n-tools")
endif()

if(NOT TARGET update_translations)
    add_custom_target(update_translations COMMENT "Refreshing the translation sources with lupdate")
endif()

function(quorix_add_translations name)
    cmake_parse_arguments(ARG "" "OUTPUT_DIR;INSTALL_DESTINATION;COMPONENT" "TS_FILES;SOURCES;INCLUDE_DIRS" ${ARGN})
    if(NOT ARG_TS_FILES OR NOT ARG_OUTPUT_DIR)
        message(FATAL_ERROR "quorix_add_translations(${name}): TS_FILES and OUTPUT_DIR are required")
    endif()
    set(qm_files "")
    set(ts_paths "")
    foreach(ts IN LISTS ARG_TS_FILES)
        get_filename_component(ts_path "${ts}" ABSOLUTE)
        get_filename_component(base "${ts}" NAME_WE)
        set(qm "${ARG_OUTPUT_DIR}/${base}.qm")
        add_custom_command(OUTPUT "${qm}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${ARG_OUTPUT_DIR}"
            COMMAND "${QUORIX_LRELEASE}" -silent "${ts_path}" -qm "${qm}"
            DEPENDS "${ts_path}"
            COMMENT "Compiling translation ${base}.qm"
            VERBATIM)
        list(APPEND qm_files "${qm}")
        list(APPEND ts_paths "${ts_path}")
    endforeach()
    add_custom_target(${name} ALL DEPENDS ${qm_files})
    if(ARG_INSTALL_DESTINATION)
        if(NOT ARG_COMPONENT)
            message(FATAL_ERROR "quorix_add_translations(${name}): INSTALL_DESTINATION needs COMPONENT")
        endif()
        install(FILES ${qm_files} DESTINATION "${ARG_INSTALL_DESTINATION}" COMPONENT ${ARG_COMPONENT})
    endif()
    if(ARG_SOURCES)
        set(source_paths "")
        foreach(source IN LISTS ARG_SOURCES)
            get_filename_component(source_path "${source}" ABSOLUTE)
            list(APPEND source_paths "${source_path}")
        endforeach()
        foreach(dir IN LISTS ARG_INCLUDE_DIRS)
            get_filename_component(dir_path "${dir}" ABSOLUTE)
            list(APPEND source_paths "-I${dir_path}")
        endforeach()
        add_custom_target(update_translations_${name}
            COMMAND "${QUORIX_LUPDATE}" -silent -locations none ${source_paths} -ts ${ts_paths}
            WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
            COMMENT "Refreshing the translation sources of ${name}"
            VERBATIM)
        add_dependencies(update_translations update_translations_${name})
    endif()
endfunction()
