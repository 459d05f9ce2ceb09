#pragma once
// Runs a program (the converter) in a child process with its output captured, on each system with
// its own calls.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pw::test {

// $PW_CONVERT when set (ctest sets it), else plauderwerk-convert beside the test program.
std::string ConverterPath();

struct ChildResult {
  int exitCode = -1;  // -1 when the child did not end normally
  std::string out, err;
};

// Where the child's standard streams go besides the defaults.
struct ChildStreams {
  std::string in;         // a file for standard input
  std::string appendOut;  // standard output appended to this file (as ">>" does), kept afterwards
  int err = -1;           // a descriptor for standard error (POSIX only)
};

// Runs `program` with `args` (each one argument, never split or interpreted), standard output and
// error captured through files in `scratch` (removed again); under a file-size limit when given.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& scratch, std::optional<unsigned long> fileSizeLimit = {},
                     const ChildStreams& streams = {});

// Whether RunChild can impose a file-size limit here.
bool HasFileSizeLimit();

// A device that takes any output: "/dev/null", "NUL".
std::string NullDevice();

}  // namespace pw::test
