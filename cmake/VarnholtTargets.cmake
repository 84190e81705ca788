# A folder's static library from the sources it lists; its folder is on the
# include path of whoever links it.
function(varnholt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# A sanitizer report ends the test that caused it, with its stack; leaks are
# not checked (Qt keeps allocations until exit on purpose).
set(VARNHOLT_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen VARNHOLT_DRY_RUN=1)
set(VARNHOLT_TEST_TIMEOUT 120)
if(VARNHOLT_SANITIZE)
  list(APPEND VARNHOLT_TEST_ENVIRONMENT
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=0)
  set(VARNHOLT_TEST_TIMEOUT 600)
endif()

# One Qt Test executable per folder; each test file (tst_*.cpp) among its
# sources is one CTest test, run by its file name so the classes of a folder
# run in parallel. An X11 folder brings its own main() and runs each test
# under an X server of its own, started by the folder's with-xvfb script.
function(varnholt_test_folder name)
  # WINDOW_MANAGER lists the X11 cases that run under a window manager,
  # NOTIFICATION_AREA those beside an XEmbed notification area and SESSION_BUS
  # those with a session bus of their own.
  cmake_parse_arguments(ARG "X11" "" "SOURCES;LIBS;WINDOW_MANAGER;NOTIFICATION_AREA;SESSION_BUS" ${ARGN})
  set(exe tests_${name})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE test_common ${ARG_LIBS})
  set(launcher)
  if(ARG_X11)
    set(launcher ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb)
  else()
    target_link_libraries(${exe} PRIVATE test_main)
  endif()
  foreach(file ${ARG_SOURCES})
    get_filename_component(case ${file} NAME_WE)
    if(NOT case MATCHES "^tst_")
      continue()
    endif()
    # Each list a case is in gives with-xvfb its option: --window-manager, ...
    set(mode)
    foreach(list WINDOW_MANAGER NOTIFICATION_AREA SESSION_BUS)
      if(case IN_LIST ARG_${list})
        string(TOLOWER "--${list}" option)
        string(REPLACE "_" "-" option "${option}")
        list(APPEND mode ${option})
      endif()
    endforeach()
    add_test(NAME ${name}.${case} COMMAND ${launcher} ${mode} $<TARGET_FILE:${exe}> ${case})
    set_tests_properties(${name}.${case} PROPERTIES
      TIMEOUT ${VARNHOLT_TEST_TIMEOUT}
      ENVIRONMENT "${VARNHOLT_TEST_ENVIRONMENT}")
  endforeach()
endfunction()

# A test file measured in two fonts: its own test runs in the font a C locale
# gives (DejaVu), a second one, named with _zh_CN and run by COMMAND, in the
# one a Chinese desktop gives (WenQuanYi, chosen by fontconfig from LANG);
# where that font is missing, the second run is a skip. ENVIRONMENT holds
# further changes to both runs' environment.
function(varnholt_font_runs folder case)
  cmake_parse_arguments(ARG "" "" "COMMAND;ENVIRONMENT" ${ARGN})
  add_test(NAME ${folder}.${case}_zh_CN COMMAND ${ARG_COMMAND})
  foreach(locale IN ITEMS "${case};C.UTF-8" "${case}_zh_CN;zh_CN.UTF-8")
    list(GET locale 0 test)
    list(GET locale 1 lang)
    set(changes ${ARG_ENVIRONMENT} "LANG=set:${lang}" "LC_ALL=unset:")
    set_tests_properties(${folder}.${test} PROPERTIES
      TIMEOUT ${VARNHOLT_TEST_TIMEOUT}
      ENVIRONMENT "${VARNHOLT_TEST_ENVIRONMENT}"
      SKIP_RETURN_CODE 77
      ENVIRONMENT_MODIFICATION "${changes}")
  endforeach()
endfunction()

# Writes OUTPUT in the target's build folder from data/schema.sql with the
# data/SCRIPT listing, so the schema stays the one place a table or index is named.
function(varnholt_schema_listing target script output comment)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${output}
    COMMAND ${CMAKE_COMMAND} -DSCHEMA=${PROJECT_SOURCE_DIR}/data/schema.sql
            -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/${output} -P ${PROJECT_SOURCE_DIR}/data/${script}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/schema.sql ${PROJECT_SOURCE_DIR}/data/${script}
    COMMENT "${comment}")
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
