# Writes a program's help text into a header as two C string literals: kHelp (the whole text, for
# --help) and kUsage (its first section, the calls, shown after a wrong command line). Every byte is
# written as a \x escape, so the header is plain ASCII whatever the compiler's source character set.
# SECTIONS names a file of sections that replace those of the same heading (a platform's own
# "Dateien:", say).
# Usage: cmake -DINPUT=help.txt -DOUTPUT=help_text.h [-DSECTIONS=sections.txt] -P embed_help.cmake

function(pw_c_literal hex out_var)
  # Forty bytes to a source line.
  string(LENGTH "${hex}" hex_length)
  set(literal "")
  set(offset 0)
  while(offset LESS hex_length)
    string(SUBSTRING "${hex}" ${offset} 80 chunk)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" chunk "${chunk}")
    if(offset GREATER 0)
      string(APPEND literal "\n    ")
    endif()
    string(APPEND literal "\"${chunk}\"")
    math(EXPR offset "${offset} + 80")
  endwhile()
  set(${out_var} "${literal}" PARENT_SCOPE)
endfunction()

# Replaces in `text` the section that `section` (its heading line first) stands in for: from its
# heading up to the next heading, the empty line before that kept.
function(pw_replace_section text_var section)
  string(REGEX MATCH "^[^\n]*:\n" heading "${section}")
  if(NOT heading)
    message(FATAL_ERROR "${SECTIONS}: no section heading")
  endif()
  set(text "${${text_var}}")
  string(FIND "${text}" "\n${heading}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${INPUT}: no section ${heading}")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${text}" 0 ${start} before)
  string(LENGTH "${heading}" heading_length)
  math(EXPR body_start "${start} + ${heading_length}")
  string(SUBSTRING "${text}" ${body_start} -1 rest)
  string(REGEX MATCH "\n\n[^ \n][^\n]*:\n.*" after "${rest}")
  if(NOT after STREQUAL "")
    string(SUBSTRING "${after}" 2 -1 after)
    set(section "${section}\n")
  endif()
  set(${text_var} "${before}${section}${after}" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" text)
if(SECTIONS)
  file(READ "${SECTIONS}" remaining)
  # One section after the other: its heading line, then lines that start with a blank or are empty.
  # (Not a CMake list: the texts hold semicolons.)
  while(NOT remaining STREQUAL "")
    string(REGEX MATCH "^[^ \n][^\n]*:\n( [^\n]*\n|\n)*" section "${remaining}")
    if(section STREQUAL "")
      message(FATAL_ERROR "${SECTIONS}: text outside a section")
    endif()
    string(LENGTH "${section}" section_length)
    string(SUBSTRING "${remaining}" ${section_length} -1 remaining)
    string(REGEX REPLACE "\n+$" "\n" section "${section}")
    pw_replace_section(text "${section}")
  endwhile()
endif()
string(FIND "${text}" "\r" carriage)
if(NOT carriage EQUAL -1)
  message(FATAL_ERROR "${INPUT}: CR in the help text; lines end with LF only")
endif()
string(HEX "${text}" hex)

# The first section: from the first "Heading:" line up to the empty line after it.
string(REGEX MATCH "\n[^ \n][^\n]*:\n" heading "${text}")
if(NOT heading)
  message(FATAL_ERROR "${INPUT}: no section heading")
endif()
string(FIND "${text}" "${heading}" start)
math(EXPR start "${start} + 1")
string(SUBSTRING "${text}" ${start} -1 rest)
string(FIND "${rest}" "\n\n" length)
if(length EQUAL -1)
  string(LENGTH "${rest}" length)
else()
  math(EXPR length "${length} + 1")
endif()
math(EXPR hex_start "${start} * 2")
math(EXPR hex_length "${length} * 2")
string(SUBSTRING "${hex}" ${hex_start} ${hex_length} usage_hex)

pw_c_literal("${hex}" help_literal)
pw_c_literal("${usage_hex}" usage_literal)
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Made by the build from ${source_name}; edit that file, not this one.\n"
  "#pragma once\n\n"
  "namespace pw::help {\n\n"
  "inline constexpr char kHelp[] =\n    ${help_literal};\n\n"
  "inline constexpr char kUsage[] =\n    ${usage_literal};\n\n"
  "}  // namespace pw::help\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
