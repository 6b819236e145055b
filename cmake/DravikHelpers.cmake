# Warnings every Dravik target builds with.
function(dravik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# dravik_add_test(NAME name SOURCES ... LIBS ... [GUI])
# Registers a GoogleTest executable with CTest. GUI tests run on Qt's
# offscreen platform so they need no display. Tests on
# dravik_gui_test_support get their main from it, the others from gtest_main.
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
    set_tests_properties(${ARG_NAME} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS gui)
  else()
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS core)
  endif()
endfunction()
