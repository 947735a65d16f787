# con_write_package_version(FILE VERSION): the package's version file, by
# its rule. Before 1.0 any minor version may change the calls, so only the
# same minor version answers, at its patch or an older one. From 1.0 on a
# minor version only adds, so a request is met by its own minor version or
# a newer one of the same major version, never by an older one.
include(CMakePackageConfigHelpers)
function(con_write_package_version file version)
  if(version VERSION_LESS 1)
    set(compatibility SameMinorVersion)
  else()
    set(compatibility SameMajorVersion)
  endif()
  write_basic_package_version_file(${file} VERSION ${version} COMPATIBILITY ${compatibility})
endfunction()
