# The Windows resources of a program: icon, version information and manifest, from
# packaging/windows/program.rc.in and program.manifest.in.
#   pw_windows_resources(TARGET IDENTITY ICON DESCRIPTION)
# IDENTITY names the program in its manifest (Plauderwerk.Editor); ICON is a file in
# packaging/windows/; DESCRIPTION is what Explorer and the task manager show.
function(pw_windows_resources target identity icon description)
  if(NOT WIN32)
    return()
  endif()
  set(PW_RC_NAME ${target})
  set(PW_RC_IDENTITY ${identity})
  set(PW_RC_DESCRIPTION "${description}")
  set(PW_RC_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/${icon})
  set(version ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} 0 0)
  if(PROJECT_VERSION_PATCH)
    list(REMOVE_AT version 2)
    list(INSERT version 2 ${PROJECT_VERSION_PATCH})
  endif()
  list(JOIN version "," PW_RC_VERSION_COMMAS)
  list(JOIN version "." PW_RC_VERSION_DOTS)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${target})
  set(PW_RC_MANIFEST ${dir}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${PW_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${dir}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
  # The resource compiler reads the icon and the manifest while compiling the .rc.
  set_source_files_properties(${dir}/${target}.rc PROPERTIES OBJECT_DEPENDS "${PW_RC_ICON};${PW_RC_MANIFEST}")
endfunction()
