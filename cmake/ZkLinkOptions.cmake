# Code and data the programs never reach are left out of them: each function and object gets
# a section of its own, and the linker drops the sections nothing refers to. The programs link
# every control library whole, so this takes out what a program does not use (about 150 KB of
# zkdemo's code), and what remains lies closer together: fewer pages of code are read in at
# start-up.
#
# Qt marks each program with the Qt version it was built against (a reference to
# qt_version_tag from a section nothing else refers to, which would be dropped too); the
# reference is kept, so that the dynamic linker still refuses an older Qt.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections LINKER:-u,qt_version_tag)
endif()
