/*
 * Starts a program with fork and execv, sending the child's standard output and error to files in
 * the scratch folder, or to an append target and a given descriptor. The parent waits, reads both
 * files into a ChildResult and deletes them. ConverterPath looks beside the running executable,
 * found through /proc/self/exe.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "support/child_process.h"
#include "test_files.h"

namespace pw::test {

std::string ConverterPath() {
  if (const char* env = std::getenv("PW_CONVERT"); env != nullptr && *env != '\0') return env;
  char self[PATH_MAX];
  // readlink writes no terminating '\0', so one byte is held back for the one set below.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "plauderwerk-convert";
  self[n] = '\0';
  return (std::filesystem::path(self).parent_path() / "plauderwerk-convert").string();
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& scratch, std::optional<unsigned long> fileSizeLimit,
                     const ChildStreams& streams) {
  const std::filesystem::path outFile = scratch / ".stdout";
  const std::filesystem::path errFile = scratch / ".stderr";
  // The argument vector is built before fork, so the child gets its own copy. execv needs argv[0]
  // (the program itself) and a closing nullptr.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = streams.appendOut.empty() ? ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                              : ::open(streams.appendOut.c_str(), O_WRONLY | O_APPEND);
    const int err =
        streams.err >= 0 ? streams.err : ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit code 125 means the streams could not be set up, 126 that execv failed. For example, a
    // missing appendOut file fails the open without O_CREAT and gives 125.
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(125);
    if (!streams.in.empty()) {
      const int in = ::open(streams.in.c_str(), O_RDONLY);
      if (in < 0 || ::dup2(in, 0) < 0) ::_exit(125);
    }
    // The limit applies only to the child. A write past it raises SIGXFSZ, which by default ends
    // the child, so exitCode stays -1.
    if (fileSizeLimit) {
      struct rlimit limit {
        *fileSizeLimit, *fileSizeLimit
      };
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(126);
  }
  ChildResult r;
  int status = 0;
  // exitCode stays -1 when fork failed or the child died from a signal. A missing output file
  // reads as an empty string.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadBytes(outFile);
  r.err = ReadBytes(errFile);
  // With appendOut set, the .stdout file was never created. remove then just returns false.
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return r;
}

bool HasFileSizeLimit() { return true; }

std::string NullDevice() { return "/dev/null"; }

}  // namespace pw::test
