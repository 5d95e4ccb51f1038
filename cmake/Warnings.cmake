# The compiler's warnings for every target the project compiles, as a target of their own that
# each one links, in place of options for the whole folder tree. Targets made later, by any
# folder, get them too: every compiled target is linked once the whole tree has been read.
add_library(tallowind_warnings INTERFACE)
target_compile_options(tallowind_warnings INTERFACE -Wall -Wextra)

function(tallowind_link_warnings folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE tallowind_warnings)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    tallowind_link_warnings(${subfolder})
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tallowind_link_warnings
               ${PROJECT_SOURCE_DIR})
