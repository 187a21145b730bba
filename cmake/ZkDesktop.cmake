# Desktop integration of the programs: a desktop entry, AppStream metainfo and icons for each
# program in ZK_PROGRAMS, installed to the XDG places. The icons are drawn at build time by
# tools/pixelart (appicon.cpp) into ${ZK_RUNTIME_DIR}/icons/hicolor, the same layout as
# <prefix>/share/icons/hicolor, so that the built program and the installed one find them
# alike (app/main.cpp).
set(ZK_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ZK_ICON_FILES)
foreach(program ${ZK_PROGRAMS})
  set(id org.zkcontrols.${program})
  foreach(size ${ZK_ICON_SIZES})
    set(dir ${ZK_RUNTIME_DIR}/icons/hicolor/${size}x${size}/apps)
    add_custom_command(OUTPUT ${dir}/${id}.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND zk_pixelart appicon ${program} ${size} ${dir}/${id}.png
      DEPENDS zk_pixelart
      COMMENT "Icon ${id} ${size}x${size}")
    list(APPEND ZK_ICON_FILES ${dir}/${id}.png)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
add_custom_target(zk_app_icons ALL DEPENDS ${ZK_ICON_FILES})
foreach(program ${ZK_PROGRAMS})
  add_dependencies(${program} zk_app_icons)
endforeach()
install(DIRECTORY ${ZK_RUNTIME_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons FILES_MATCHING PATTERN "*.png")
