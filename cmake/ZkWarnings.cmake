# Warnings are errors in this project's own code. zk_apply_warnings() walks every target the
# build defines (call it once, after all add_subdirectory calls) and gives each one that
# compiles sources -Wall -Wextra -Werror, privately, so that nothing of it reaches a program
# built against the installed package. Qt and GoogleTest come in through their imported
# targets, whose include directories are system includes: warnings in their headers do not
# count.
set(ZK_WARNING_OPTIONS -Wall -Wextra -Werror)
# GCC 12 at -O2 and above reports std::string's operator+ (inlined from libstdc++) as an
# overlapping memcpy (-Wrestrict) in code that only concatenates strings: a false positive of
# that compiler's inliner, which would fail every optimised build. Off for GCC only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ZK_WARNING_OPTIONS -Wno-restrict)
endif()

function(_zk_warnings_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${t} PRIVATE ${ZK_WARNING_OPTIONS})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _zk_warnings_in(${sub})
  endforeach()
endfunction()

function(zk_apply_warnings)
  _zk_warnings_in(${CMAKE_SOURCE_DIR})
endfunction()
