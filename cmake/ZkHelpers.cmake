# zk_control(NAME name SOURCES ... [DEPS ...]): the library of one control folder.
function(zk_control)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(zk_${A_NAME} STATIC ${A_SOURCES})
  target_link_libraries(zk_${A_NAME} PUBLIC zkhost ${A_DEPS})
  # Code linking the library may register the control (app/frmMain.cpp checks for it).
  string(TOUPPER ${A_NAME} upper)
  target_compile_definitions(zk_${A_NAME} INTERFACE ZK_HAVE_CONTROL_${upper})
endfunction()

# zk_test(NAME name SOURCES ... [LIBS ...] [XVFB]): a GoogleTest program run by CTest on
# the offscreen platform (XVFB: it needs a real X server, started by the test command).
function(zk_test)
  cmake_parse_arguments(A "XVFB" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(test_${A_NAME} ${A_SOURCES})
  target_link_libraries(test_${A_NAME} PRIVATE zkhost_testing ${A_LIBS} GTest::gtest)
  if(A_XVFB)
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
