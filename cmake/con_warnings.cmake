# con_warnings(DIRECTORY...): the warnings this project's own code is held
# to, on every target built in the named directories (not in those below
# them): GoogleTest, Google Benchmark and any other library a build takes in
# are built to their own rules. They stop the build only where a preset
# asks for it (CMAKE_COMPILE_WARNING_AS_ERROR), never in a plain build,
# since another compiler's new warning must not keep a user from building.
# MSVC is untested: the layer takes no GNU vector extensions or attributes
# there, but no build here tries it.
function(con_warnings)
  if(MSVC)
    set(warnings /W4)
  else()
    set(warnings -Wall -Wextra -Wpedantic)
  endif()
  foreach(directory IN LISTS ARGN)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        target_compile_options(${target} PRIVATE ${warnings})
      endif()
    endforeach()
  endforeach()
endfunction()
