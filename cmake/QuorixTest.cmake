# quorix_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS unit|integration|gui|tsan]
#                 [TIMEOUT <seconds>] [RESOURCE_LOCK <names...>] [ENVIRONMENT <VAR=value...>]
#                 [ARTEFACTS <area>] [XVFB])
# Every test runs with the same safe environment: loopback discovery only, offscreen GUI, UTF-8, and a
# block of loopback unit addresses of its own (QUORIX_TEST_LOOPBACK_BLOCK, see testsupport's
# LoopbackBlock). The staged application root is built first; its path is the compile definition
# QUORIX_STAGED_ROOT. ARTEFACTS links the GUI test helpers (testsupport_widgets), whose
# ScreenshotArtefacts::save() then writes to <build>/test-artefacts/<area>. XVFB runs the test on a real X
# server instead of offscreen (see quorix_add_xvfb_entry).
set(QUORIX_TEST_ENVIRONMENT
    "LANG=C.UTF-8"
    "LC_ALL=C.UTF-8"
    "QT_QPA_PLATFORM=offscreen"
    "QUORIX_DISCOVERY_INTERFACES=lo"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0"
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tools/tsan.supp")

# On a real X server: xcb instead of offscreen, and ASan without strict string checks, since
# libxkbcommon-x11 reads its keymap names with strndup past their end.
set(QUORIX_XVFB_TEST_ENVIRONMENT ${QUORIX_TEST_ENVIRONMENT})
list(FILTER QUORIX_XVFB_TEST_ENVIRONMENT EXCLUDE REGEX "^(QT_QPA_PLATFORM|ASAN_OPTIONS)=")
list(APPEND QUORIX_XVFB_TEST_ENVIRONMENT "QT_QPA_PLATFORM=xcb" "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0")

# quorix_add_xvfb_entry(<name> <executable>): a ctest entry that runs <executable> under xvfb-run -a, reported
# as skipped (77) where xvfb-run is missing. The caller sets its environment.
function(quorix_add_xvfb_entry name executable)
    add_test(NAME ${name} COMMAND sh -c "command -v xvfb-run >/dev/null || exit 77; exec xvfb-run -a \"$@\""
             sh ${executable})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# quorix_next_loopback_block(<var>): the next test executable's loopback block number.
function(quorix_next_loopback_block var)
    get_property(block GLOBAL PROPERTY QUORIX_TEST_LOOPBACK_BLOCKS)
    if(NOT block)
        set(block 0)
    endif()
    math(EXPR next_block "${block} + 1")
    set_property(GLOBAL PROPERTY QUORIX_TEST_LOOPBACK_BLOCKS ${next_block})
    set(${var} ${block} PARENT_SCOPE)
endfunction()

function(quorix_add_test name)
    cmake_parse_arguments(ARG "XVFB" "TIMEOUT;ARTEFACTS" "SOURCES;LIBS;LABELS;RESOURCE_LOCK;ENVIRONMENT" ${ARGN})
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE QUORIX_STAGED_ROOT="${QUORIX_STAGED_ROOT}")
    if(ARG_ARTEFACTS)
        target_link_libraries(${name} PRIVATE testsupport_widgets)
        target_compile_definitions(${name} PRIVATE QUORIX_ARTEFACT_AREA="${ARG_ARTEFACTS}")
    endif()
    add_dependencies(${name} orva_root)
    if(ARG_XVFB)
        quorix_add_xvfb_entry(${name} $<TARGET_FILE:${name}>)
        set(environment ${QUORIX_XVFB_TEST_ENVIRONMENT})
    else()
        add_test(NAME ${name} COMMAND ${name})
        set(environment ${QUORIX_TEST_ENVIRONMENT})
    endif()
    quorix_next_loopback_block(block)
    set_tests_properties(${name} PROPERTIES
        LABELS "${ARG_LABELS}"
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${environment};QUORIX_TEST_LOOPBACK_BLOCK=${block};${ARG_ENVIRONMENT}")
    if(ARG_RESOURCE_LOCK)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
    endif()
    # Code that crosses threads: run again under ThreadSanitizer (tools/test --tsan).
    if("tsan" IN_LIST ARG_LABELS)
        set_property(GLOBAL APPEND PROPERTY QUORIX_TSAN_TESTS ${name})
    endif()
endfunction()

# quorix_add_test_variant(<name> TEST <test> [ENVIRONMENT <VAR=value...>] [XVFB]): runs the executable of
# <test> again as <name>, with a loopback block of its own and the extra environment; with XVFB on a real
# X server.
function(quorix_add_test_variant name)
    cmake_parse_arguments(ARG "XVFB" "TEST" "ENVIRONMENT" ${ARGN})
    if(ARG_XVFB)
        quorix_add_xvfb_entry(${name} $<TARGET_FILE:${ARG_TEST}>)
        set(environment ${QUORIX_XVFB_TEST_ENVIRONMENT})
    else()
        add_test(NAME ${name} COMMAND ${ARG_TEST})
        set(environment ${QUORIX_TEST_ENVIRONMENT})
    endif()
    quorix_next_loopback_block(block)
    foreach(property LABELS TIMEOUT RESOURCE_LOCK)
        get_test_property(${ARG_TEST} ${property} value)
        if(value)
            set_tests_properties(${name} PROPERTIES ${property} "${value}")
        endif()
    endforeach()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${environment};QUORIX_TEST_LOOPBACK_BLOCK=${block};${ARG_ENVIRONMENT}")
endfunction()

# quorix_add_netns_test(<name> SOURCES <files...> [LIBS <targets...>] [UNITS <k>] [TIMEOUT <seconds>]
#                       [ARTEFACTS <area>])
# A test of real broadcast discovery: tools/netns-run runs it in a network namespace of its own with k
# unit namespaces (label netns). Without the rights to create namespaces it is reported as skipped.
# ARTEFACTS as for quorix_add_test.
function(quorix_add_netns_test name)
    cmake_parse_arguments(ARG "" "UNITS;TIMEOUT;ARTEFACTS" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_UNITS)
        set(ARG_UNITS 1)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    if(ARG_ARTEFACTS)
        target_link_libraries(${name} PRIVATE testsupport_widgets)
        target_compile_definitions(${name} PRIVATE QUORIX_ARTEFACT_AREA="${ARG_ARTEFACTS}")
    endif()
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/tools/netns-run" --units ${ARG_UNITS} -- $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        LABELS netns
        TIMEOUT ${ARG_TIMEOUT}
        SKIP_RETURN_CODE 77
        ENVIRONMENT "${QUORIX_TEST_ENVIRONMENT}")
endfunction()
