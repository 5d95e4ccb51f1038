# A library of the project sees the headers of the libraries it links, and no others. Each one
# gets an include folder of its own in the build tree that holds only its headers, under their
# folder-qualified names ("platform/core/ProfileFile.h"), as links to the sources (copies, kept
# up to date, where the file system has no links). Linking a library adds its folder to the
# include path, so a header of a library not linked is simply not found.
#
#   tallowind_library(NAME [STATIC|INTERFACE] SOURCES ... [HEADERS ...])
#
# SOURCES and HEADERS are relative to the calling folder; headers among SOURCES count too.
function(tallowind_library name kind)
  cmake_parse_arguments(arg "" "" "SOURCES;HEADERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root}) # made afresh, so that no header left behind stays visible
  add_library(${name} ${kind} ${arg_SOURCES} ${arg_HEADERS})
  if(kind STREQUAL "INTERFACE")
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${root}>)
  else()
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
  endif()
  foreach(file IN LISTS arg_SOURCES arg_HEADERS)
    if(NOT file MATCHES "\\.h$")
      continue()
    endif()
    get_filename_component(source ${file} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    get_filename_component(folder ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${source} ${root}/${relative} RESULT failed SYMBOLIC)
    if(failed)
      configure_file(${source} ${root}/${relative} COPYONLY) # copied again when it changes
    endif()
  endforeach()
  set_property(TARGET ${name} PROPERTY TALLOWIND_INCLUDE_ROOT ${root})
endfunction()

# A header the build makes (from a template in the calling folder) into a library's folder.
function(tallowind_configured_header name template)
  get_target_property(root ${name} TALLOWIND_INCLUDE_ROOT)
  get_filename_component(source ${template} ABSOLUTE)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  string(REGEX REPLACE "\\.in$" "" relative ${relative})
  configure_file(${template} ${root}/${relative} @ONLY)
endfunction()
