# Writes a data file into a header as a byte array, so that the program needs no file beside it:
#   inline constexpr unsigned char NAME[] = {...};  inline constexpr size_t NAMESize = ...;
# A byte array has no length limit in any compiler, and the header is plain ASCII.
# Usage: cmake -DINPUT=data.txt -DOUTPUT=data.h -DNAME=kData -P embed_data.cmake

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
set(body "")
set(offset 0)
while(offset LESS hex_length)
  # Twenty bytes to a source line.
  string(SUBSTRING "${hex}" ${offset} 40 chunk)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," chunk "${chunk}")
  string(APPEND body "    ${chunk}\n")
  math(EXPR offset "${offset} + 40")
endwhile()
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Made by the build from ${source_name}; edit that file, not this one.\n"
  "#pragma once\n\n"
  "#include <cstddef>\n\n"
  "namespace pw::embedded {\n\n"
  "inline constexpr unsigned char ${NAME}[] = {\n${body}    0};\n"
  "inline constexpr std::size_t ${NAME}Size = ${size};\n\n"
  "}  // namespace pw::embedded\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
