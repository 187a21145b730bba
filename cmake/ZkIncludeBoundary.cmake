# The include boundary between the layers. controls/ and app/ compile against a staged
# include root, ${ZK_PUBLIC_INCLUDE_DIR}, that holds links to the host's public headers,
# the controls' headers and app's headers, and nothing else: "host/detail/..." and
# "host/testing/..." are not found there, and no Qt include path is given to those layers,
# so including either fails to compile. host/ itself (and the tests, through zkhost_testing)
# compile against the source tree. tests/include_boundary proves both failures.
#
# The links are made per file at configure time; the globs re-run the configuration when a
# header is added or removed.
set(ZK_PUBLIC_INCLUDE_DIR ${CMAKE_BINARY_DIR}/zk-include)

function(zk_stage_public_headers)
  file(GLOB public CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/host/*.h ${CMAKE_SOURCE_DIR}/controls/*/*.h ${CMAKE_SOURCE_DIR}/app/*.h)
  # Start afresh, so that a header removed from the source tree is gone here too.
  file(REMOVE_RECURSE ${ZK_PUBLIC_INCLUDE_DIR})
  foreach(h ${public})
    get_filename_component(dir ${ZK_PUBLIC_INCLUDE_DIR}/${h} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${h} ${ZK_PUBLIC_INCLUDE_DIR}/${h} SYMBOLIC)
  endforeach()
endfunction()
zk_stage_public_headers()
