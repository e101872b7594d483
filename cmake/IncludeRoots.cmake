# tolvo_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...)
#
# Gives the target an include root of its own in which only the named
# top-level source folders exist (as links to them), so that
# #include "engine/Node.h" works as everywhere in the tree while a header of
# a folder the target was not given is not found. The root is
# <build>/include-roots/<target>/.
function(tolvo_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "tolvo_include_root: no folder ${folder} in the source tree")
    endif()
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
