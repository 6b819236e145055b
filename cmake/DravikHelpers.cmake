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

# dravik_add_test(NAME name SOURCES ... LIBS ... [GUI])
# Registers a GoogleTest executable with CTest. GUI tests run on Qt's
# offscreen platform so they need no display, with HOME and the XDG folders
# in a folder of their own under the build tree: whatever Qt or the code
# under test would keep for the user lands there, never in the user's home.
# Tests on dravik_gui_test_support get their main from it, the others from
# gtest_main.
function(dravik_add_test)
  cmake_parse_arguments(ARG "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  dravik_warnings(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest)
  if(NOT dravik_gui_test_support IN_LIST ARG_LIBS)
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 300)
  if(ARG_GUI)
    set(home "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.home")
    file(MAKE_DIRECTORY "${home}")
    set_tests_properties(${ARG_NAME} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_STATE_HOME=${home}/.local/state"
      LABELS gui)
  else()
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS core)
  endif()
endfunction()
