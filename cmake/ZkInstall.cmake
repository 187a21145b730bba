# Installing: the host and control libraries with their public headers, the programs with
# their forms and pictures, and the package config that lets another project write
#   find_package(ZkControls 0.2 CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE ZkControls::ZkButton ZkControls::host)
#
# The install tree has its own include layout: <prefix>/include/zkcontrols holds host/ with
# the host's public headers (never host/detail or host/testing) and every control's headers
# side by side, so a user writes #include "ZkButton.h" and #include "host/form.h".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZK_INCLUDE_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/zkcontrols)
set(ZK_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZkControls)
# What the programs read at run time: <prefix>/share/zkdemo/forms (see app/main.cpp).
set(ZK_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/zkdemo)

# ---- Libraries ---------------------------------------------------------------------------
set_target_properties(zkhost PROPERTIES EXPORT_NAME host)
target_include_directories(zkhost INTERFACE $<INSTALL_INTERFACE:${ZK_INCLUDE_INSTALL_DIR}>)
if(ZK_SANITIZE)
  # A sanitized static library needs the sanitizer run-time wherever it is linked.
  target_link_options(zkhost INTERFACE $<INSTALL_INTERFACE:-fsanitize=address,undefined,float-cast-overflow>)
endif()
file(GLOB ZK_HOST_PUBLIC_HEADERS ${CMAKE_SOURCE_DIR}/host/*.h)
install(FILES ${ZK_HOST_PUBLIC_HEADERS} DESTINATION ${ZK_INCLUDE_INSTALL_DIR}/host)

set(ZK_EXPORTED_TARGETS zkhost)
set(ZK_CONTROL_CLASSES)   # the class names, in folder order (also the reference's order)
# A control's exported name is its class name, which its main header carries
# (controls/button/ZkButton.h gives ZkControls::ZkButton).
foreach(n ${ZK_CONTROLS})
  set(dir ${CMAKE_SOURCE_DIR}/controls/${n})
  file(GLOB headers ${dir}/*.h)
  set(export_name)
  foreach(h ${headers})
    get_filename_component(hn ${h} NAME_WE)
    string(TOLOWER ${hn} lower)
    if(lower STREQUAL "zk${n}")
      set(export_name ${hn})
    endif()
  endforeach()
  if(NOT export_name)
    message(FATAL_ERROR "controls/${n} has no header named for its class (Zk${n}.h)")
  endif()
  set_target_properties(zk_${n} PROPERTIES EXPORT_NAME ${export_name})
  install(FILES ${headers} DESTINATION ${ZK_INCLUDE_INSTALL_DIR})
  list(APPEND ZK_EXPORTED_TARGETS zk_${n})
  list(APPEND ZK_CONTROL_CLASSES ${export_name})
endforeach()

install(TARGETS ${ZK_EXPORTED_TARGETS} EXPORT ZkControlsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${ZK_INCLUDE_INSTALL_DIR})
install(EXPORT ZkControlsTargets NAMESPACE ZkControls:: DESTINATION ${ZK_CMAKE_INSTALL_DIR})

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/ZkControlsConfig.cmake.in
  ${CMAKE_BINARY_DIR}/ZkControlsConfig.cmake INSTALL_DESTINATION ${ZK_CMAKE_INSTALL_DIR})
# 0.x releases change their interface between minor versions.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ZkControlsConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ZkControlsConfig.cmake ${CMAKE_BINARY_DIR}/ZkControlsConfigVersion.cmake
  DESTINATION ${ZK_CMAKE_INSTALL_DIR})

# ---- Programs ----------------------------------------------------------------------------
# Every program answers --version with the project's version.
set(ZK_PROGRAMS)
foreach(program zkdemo zkdesigner)
  if(TARGET ${program})
    target_compile_definitions(${program} PRIVATE ZK_VERSION="${PROJECT_VERSION}")
    list(APPEND ZK_PROGRAMS ${program})
  endif()
endforeach()
install(TARGETS ${ZK_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The demo's form files from the source tree (the build's forms/ folder also holds what the
# tests write there) and the pictures made at build time.
file(GLOB ZK_INSTALL_FORMS ${CMAKE_SOURCE_DIR}/app/forms/*.json)
install(FILES ${ZK_INSTALL_FORMS} DESTINATION ${ZK_DATA_INSTALL_DIR}/forms)
install(DIRECTORY ${ZK_RUNTIME_DIR}/forms/pictures/ DESTINATION ${ZK_DATA_INSTALL_DIR}/forms/pictures
  FILES_MATCHING PATTERN "*.ico" PATTERN "*.cur" PATTERN "*.bmp" PATTERN "*.jpg" PATTERN "*.png")

include(${CMAKE_SOURCE_DIR}/cmake/ZkDesktop.cmake)

# ---- Reference -----------------------------------------------------------------------------
# docs/controls.md, from the class tables (tools/controlsdoc); tests/controls_doc checks that
# the committed file is current.
add_custom_target(controls_doc
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:zk_controlsdoc> ${CMAKE_SOURCE_DIR}/docs/controls.md ${ZK_CONTROL_CLASSES}
  DEPENDS zk_controlsdoc
  COMMENT "Regenerating docs/controls.md"
  VERBATIM)
