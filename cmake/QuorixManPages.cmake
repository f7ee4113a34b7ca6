# Manual pages generated from the programs' --help with help2man, gzipped (-9n) by the target `man`, which
# is part of `all` when help2man is found (required for packaging).
#
# quorix_add_man_page(<target> SUMMARY <text> COMPONENT <component>
#                     [SUBCOMMANDS <name>... SUBCOMMAND_SUMMARIES <text>...])
# Makes <program>(1) from the program's --help. Each subcommand gets <program>-<name>(1), made from a
# wrapper script that runs "<program> <name> "$@"", and the program's page lists them under SEE ALSO.
if(QUORIX_PACKAGING)
    find_program(QUORIX_HELP2MAN help2man REQUIRED)
else()
    find_program(QUORIX_HELP2MAN help2man)
endif()
find_program(QUORIX_GZIP gzip)

set(QUORIX_MAN_DIR "${PROJECT_BINARY_DIR}/man")
set(QUORIX_MAN_CHECK_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/QuorixCheckManPages.cmake")
if(QUORIX_HELP2MAN AND QUORIX_GZIP)
    add_custom_target(man ALL)
endif()

# One page: help2man on <executable> (a program or a wrapper), then gzip.
function(quorix_help2man_page name executable summary component see_also depends)
    set(page "${QUORIX_MAN_DIR}/${name}.1")
    set(include_option "")
    set(include_file "")
    if(see_also)
        set(include_file "${QUORIX_MAN_DIR}/${name}.h2m")
        list(JOIN see_also " (1),\n.BR " see_also_text)
        file(WRITE "${include_file}.new" "[SEE ALSO]\n.BR ${see_also_text} (1)\n")
        file(COPY_FILE "${include_file}.new" "${include_file}" ONLY_IF_DIFFERENT)
        set(include_option "--include=${include_file}")
    endif()
    # The programs answer --help without a display; help2man's own locale keeps the page in English.
    add_custom_command(OUTPUT "${page}.gz"
        COMMAND "${CMAKE_COMMAND}" -E env LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
                ASAN_OPTIONS=detect_leaks=0 QUORIX_DISCOVERY_INTERFACES=lo
                "${QUORIX_HELP2MAN}" --no-info --no-discard-stderr "--version-string=${PROJECT_VERSION}"
                "--name=${summary}" ${include_option} --output "${page}" "${executable}"
        COMMAND "${QUORIX_GZIP}" -9nf "${page}"
        DEPENDS ${depends} ${include_file}
        COMMENT "Generating the manual page ${name}(1)"
        VERBATIM)
    add_custom_target(man_${name} DEPENDS "${page}.gz")
    add_dependencies(man man_${name})
    set_property(GLOBAL APPEND PROPERTY QUORIX_MAN_PAGES "${page}.gz")
    install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${component})
endfunction()

function(quorix_add_man_page target)
    cmake_parse_arguments(ARG "" "SUMMARY;COMPONENT" "SUBCOMMANDS;SUBCOMMAND_SUMMARIES" ${ARGN})
    if(NOT ARG_SUMMARY OR NOT ARG_COMPONENT)
        message(FATAL_ERROR "quorix_add_man_page(${target}): SUMMARY and COMPONENT are required")
    endif()
    if(NOT TARGET man)
        return()
    endif()
    get_target_property(program ${target} OUTPUT_NAME)
    if(NOT program)
        set(program ${target})
    endif()
    set(see_also "")
    foreach(sub summary IN ZIP_LISTS ARG_SUBCOMMANDS ARG_SUBCOMMAND_SUMMARIES)
        if(NOT sub OR NOT summary)
            message(FATAL_ERROR "quorix_add_man_page(${target}): one summary per subcommand")
        endif()
        set(wrapper "${QUORIX_MAN_DIR}/bin/${program}-${sub}")
        file(GENERATE OUTPUT "${wrapper}" CONTENT "#!/bin/sh\nexec \"$<TARGET_FILE:${target}>\" ${sub} \"$@\"\n"
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
        quorix_help2man_page(${program}-${sub} "${wrapper}" "${summary}" ${ARG_COMPONENT} "${program}"
            "${target};${wrapper}")
        list(APPEND see_also ${program}-${sub})
    endforeach()
    quorix_help2man_page(${program} "$<TARGET_FILE:${target}>" "${ARG_SUMMARY}" ${ARG_COMPONENT} "${see_also}"
        ${target})
endfunction()

# Every generated page renders without a warning from groff.
function(quorix_add_man_page_test)
    get_property(pages GLOBAL PROPERTY QUORIX_MAN_PAGES)
    if(NOT pages OR NOT QUORIX_BUILD_TESTS)
        return()
    endif()
    add_test(NAME man_pages COMMAND "${CMAKE_COMMAND}" "-DPAGES=${pages}" -P "${QUORIX_MAN_CHECK_SCRIPT}")
    set_tests_properties(man_pages PROPERTIES LABELS unit)
endfunction()
