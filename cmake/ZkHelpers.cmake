# zk_control(NAME name SOURCES ... [DEPS ...]): the library of one control folder.
function(zk_control)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(zk_${A_NAME} STATIC ${A_SOURCES})
  target_link_libraries(zk_${A_NAME} PUBLIC zkhost ${A_DEPS})
endfunction()

# zk_test(NAME name SOURCES ... [LIBS ...] [XVFB]): a GoogleTest program run by CTest on
# the offscreen platform (XVFB: it needs a real X server, started by the test command).
function(zk_test)
  cmake_parse_arguments(A "XVFB" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(test_${A_NAME} ${A_SOURCES})
  target_link_libraries(test_${A_NAME} PRIVATE zkhost_testing ${A_LIBS} GTest::gtest)
  if(A_XVFB)
    # Marks the program as a real-window test: its main refuses any X server but the one
    # scripts/test.sh started for the tests (host/testing/real_display.h).
    # The display guard's test (tests/real_display) starts every program listed here.
    target_sources(test_${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/host/testing/xvfb/real_window_program.cpp)
    set_property(GLOBAL APPEND PROPERTY ZK_REAL_WINDOW_PROGRAMS test_${A_NAME})
    add_test(NAME ${A_NAME} COMMAND test_${A_NAME})
    # One X server serves every such test (scripts/test.sh starts it): they take turns.
    set_tests_properties(${A_NAME} PROPERTIES LABELS xvfb
      ENVIRONMENT "ZK_REAL_DISPLAY=1;QT_QPA_PLATFORM=xcb" RESOURCE_LOCK zk_x_display)
  else()
    add_test(NAME ${A_NAME} COMMAND test_${A_NAME})
    set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${A_NAME} PROPERTIES TIMEOUT 600)
endfunction()

# zk_page_design(TARGET target FILE design.json SYMBOL name): compiles the design data of a
# property page (a text in the form-file format, kept beside the page's code) into target as
# `extern const char name[]`, so that the page builds itself wherever the program runs.
set(ZK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedText.cmake)
function(zk_page_design)
  cmake_parse_arguments(A "" "TARGET;FILE;SYMBOL" "" ${ARGN})
  get_filename_component(src ${A_FILE} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${A_SYMBOL}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${src} -DOUT=${out} -DSYMBOL=${A_SYMBOL} -P ${ZK_EMBED_SCRIPT}
    DEPENDS ${src} ${ZK_EMBED_SCRIPT} VERBATIM)
  target_sources(${A_TARGET} PRIVATE ${out})
endfunction()
