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
  add_library(${name} ${kind} ${arg_SOURCES} ${arg_HEADERS})
  if(kind STREQUAL "INTERFACE")
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${root}>)
  else()
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
  endif()
  # Entries already in place are left untouched, so that a configure of an unchanged tree changes
  # no time stamp and rebuilds nothing; a header no longer listed is removed, so that it stops
  # being visible.
  set(wanted)
  foreach(file IN LISTS arg_SOURCES arg_HEADERS)
    if(NOT file MATCHES "\\.h$")
      continue()
    endif()
    get_filename_component(source ${file} ABSOLUTE)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    list(APPEND wanted ${relative})
    set(entry ${root}/${relative})
    if(IS_SYMLINK ${entry})
      file(READ_SYMLINK ${entry} target)
      if(target STREQUAL source)
        continue()
      endif()
      file(REMOVE ${entry})
    endif()
    get_filename_component(folder ${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${source} ${entry} RESULT failed SYMBOLIC)
    if(failed)
      configure_file(${source} ${entry} COPYONLY) # copied again when it changes
    endif()
  endforeach()
  set_property(TARGET ${name} PROPERTY TALLOWIND_INCLUDE_ROOT ${root})
  set_property(TARGET ${name} PROPERTY TALLOWIND_WANTED_HEADERS ${wanted})
  # Once every folder is read, when the headers the build makes are known too.
  # (A deferred call reads its variables when it runs, hence the name spelt out here.)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
                                           CALL tallowind_prune_include_root [[${name}]])")
endfunction()

# A header the build makes (from a template in the calling folder) into a library's folder.
function(tallowind_configured_header name template)
  get_target_property(root ${name} TALLOWIND_INCLUDE_ROOT)
  get_filename_component(source ${template} ABSOLUTE)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  string(REGEX REPLACE "\\.in$" "" relative ${relative})
  # configure_file rewrites the header only when its text changes.
  configure_file(${template} ${root}/${relative} @ONLY)
  set_property(TARGET ${name} APPEND PROPERTY TALLOWIND_WANTED_HEADERS ${relative})
endfunction()

# Removes from a library's include folder every file that is not one of its headers.
function(tallowind_prune_include_root name)
  get_target_property(root ${name} TALLOWIND_INCLUDE_ROOT)
  get_target_property(wanted ${name} TALLOWIND_WANTED_HEADERS)
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  foreach(relative IN LISTS present)
    if(NOT relative IN_LIST wanted)
      file(REMOVE ${root}/${relative})
    endif()
  endforeach()
endfunction()
