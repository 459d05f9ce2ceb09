# A program's help text lives in one file: the build embeds it for --help and, where manual pages
# are installed, turns the same file into the page (scripts/help-to-man.pl), so the two never differ.

set(PW_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/debian/changelog)
if(NOT WIN32)
  find_program(PW_PERL perl REQUIRED)
  find_program(PW_GZIP gzip REQUIRED)
endif()

# A new version needs its changelog entry (the package and the manual pages take their date from it).
file(STRINGS ${PW_CHANGELOG} pw_changelog_head LIMIT_COUNT 1)
if(NOT pw_changelog_head MATCHES "^plauderwerk \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()

# Makes help_text.h (pw::help::kHelp, pw::help::kUsage) from HELP_FILE for TARGET.
function(pw_embed_help target help_file)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${target})
  add_custom_command(
    OUTPUT ${dir}/help_text.h
    COMMAND ${CMAKE_COMMAND} -DINPUT=${help_file} -DOUTPUT=${dir}/help_text.h
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_help.cmake
    DEPENDS ${help_file} ${CMAKE_SOURCE_DIR}/cmake/embed_help.cmake
    COMMENT "Hilfetext von ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${dir}/help_text.h)
  target_include_directories(${target} PRIVATE ${dir})
endfunction()

# Builds NAME.1.gz from HELP_FILE and installs it: pw_manual_page(NAME HELP_FILE [PROGRAM PATH]
# [SEE_ALSO PAGE...]). The page is titled NAME; PROGRAM is how the calls name the program once
# installed, where that is not its bare name on the PATH.
function(pw_manual_page name help_file)
  if(WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PROGRAM" "SEE_ALSO")
  set(program)
  if(arg_PROGRAM)
    set(program --program ${arg_PROGRAM})
  endif()
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${PW_PERL} ${CMAKE_SOURCE_DIR}/scripts/help-to-man.pl --output ${page} --page ${name} ${program}
            ${help_file} 1 "Plauderwerk ${PROJECT_VERSION}" ${PW_CHANGELOG} ${arg_SEE_ALSO}
    # -n: no name or time stamp in the archive, so the same page gives the same bytes.
    COMMAND ${PW_GZIP} -9nf ${page}
    DEPENDS ${help_file} ${CMAKE_SOURCE_DIR}/scripts/help-to-man.pl ${PW_CHANGELOG}
    COMMENT "Handbuchseite ${name}(1)"
    VERBATIM)
  add_custom_target(${name}-manpage ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
