# Warnings every Dravik target builds with. MSVC spells them its own way,
# and is also told what GCC and Clang do by default: follow the standard
# strictly and read the sources as UTF-8 (some hold UTF-8 literals).
function(dravik_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
endfunction()

include(GoogleTest)

# Each test its own CTest entry, run in a process of its own; else one entry
# per program. Under Wine a program takes seconds to start, and under the
# sanitizers each process's start and leak check cost more than its tests
# (the dev-asan preset sets it OFF): there a program stays one entry.
option(DRAVIK_TEST_EACH "CTest lists and runs each test of a program on its own" ON)

# dravik_add_test(NAME name SOURCES ... LIBS ... [GUI] [TIMEOUT seconds]
#                 [ENVIRONMENT var=value...])
# Registers a GoogleTest executable with CTest: each of its tests by name
# (gtest_discover_tests, when ctest runs, so the build never runs a test
# program), or the whole program as one entry where a process costs more
# than its tests (a cross build run under Wine, or DRAVIK_TEST_EACH off, as
# the sanitizer preset sets it). GUI tests run on Qt's offscreen platform
# so they need no display, with HOME and the XDG folders in a folder of
# their own under the build tree: whatever Qt or the code under test would
# keep for the user lands there, never in the user's home. A test is
# stopped after TIMEOUT seconds (300 unless given). Tests on
# dravik_gui_test_support get their main from it, the others from
# gtest_main.
function(dravik_add_test)
  cmake_parse_arguments(ARG "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  dravik_warnings(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest)
  if(NOT dravik_gui_test_support IN_LIST ARG_LIBS)
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()

  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(environment ${ARG_ENVIRONMENT})
  if(ARG_GUI)
    set(label gui)
    set(home "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.home")
    file(MAKE_DIRECTORY "${home}")
    list(PREPEND environment QT_QPA_PLATFORM=offscreen HOME=${home}
      XDG_CONFIG_HOME=${home}/.config XDG_DATA_HOME=${home}/.local/share
      XDG_CACHE_HOME=${home}/.cache XDG_STATE_HOME=${home}/.local/state)
  else()
    set(label core)
  endif()

  if(CMAKE_CROSSCOMPILING OR NOT DRAVIK_TEST_EACH)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT})
    if(environment)
      set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${environment}")
    endif()
    return()
  endif()

  # GoogleTest's own names: a parameter's printed value (bytes and
  # addresses, for some) stays out of them. The properties go on the tests
  # discovered, by a file CTest reads after the list: gtest_discover_tests
  # would split ENVIRONMENT's list.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    NO_PRETTY_TYPES NO_PRETTY_VALUES TEST_LIST ${ARG_NAME}_TESTS)
  set(tests "\${${ARG_NAME}_TESTS}")
  set(properties "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_properties.cmake")
  set(set_environment "")
  if(environment)
    set(set_environment " ENVIRONMENT [==[${environment}]==]")
  endif()
  file(WRITE "${properties}"
    "if(NOT \"${tests}\" STREQUAL \"\")\n"
    "  set_tests_properties(${tests} PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT}"
    "${set_environment})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
endfunction()
