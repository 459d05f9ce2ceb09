#include "io/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "text/messages.h"

namespace pw {
namespace {

FileResult OpenFailure(const std::string& path, int err) {
  return {false, FormatOpenError(FullPath(path), SystemReason(err))};
}

FileResult CreateFailure(const std::string& path, int err) {
  return {false, FormatCreateError(FullPath(path), SystemReason(err))};
}

// Writes everything, retrying short writes; returns 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

FileResult WriteDirectly(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return CreateFailure(path, errno);
  const int err = WriteAll(fd, bytes);
  const int closeErr = ::close(fd) == 0 ? 0 : errno;
  if (err != 0 || closeErr != 0) return CreateFailure(path, err != 0 ? err : closeErr);
  return {};
}

FileResult WriteThroughTemporary(const std::string& path, std::string_view bytes, mode_t mode) {
  std::string tmpl = DirectoryOf(path) + "/.pw-save-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return CreateFailure(path, errno);
  const std::string tmpPath(name.data());

  int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (err == 0) err = WriteAll(fd, bytes);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmpPath.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmpPath.c_str());
    return CreateFailure(path, err);
  }
  return {};
}

}  // namespace

std::string FullPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
  std::string dir(buffer);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + path;
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return OpenFailure(path, errno);
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      return OpenFailure(path, EISDIR);
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      bytes.clear();
      return OpenFailure(path, err);
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return {};
}

FileResult WriteFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty()) return CreateFailure(path, ENOENT);
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved != nullptr) {
      target = resolved;
      std::free(resolved);
    }
  }
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return CreateFailure(path, EISDIR);
    if (!S_ISREG(st.st_mode)) return WriteDirectly(target, bytes);
    return WriteThroughTemporary(target, bytes, st.st_mode & 07777);
  }
  const int statErr = errno;
  if (statErr != ENOENT) return CreateFailure(path, statErr);
  return WriteThroughTemporary(target, bytes, 0666 & ~CurrentUmask());
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsMissing(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + '/' + name;
}

void KeepRunningOnFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

FileResult WriteStandardOutput(std::string_view bytes) {
  const int err = WriteAll(STDOUT_FILENO, bytes);
  if (err != 0) return {false, FormatCreateError("Standardausgabe", SystemReason(err))};
  return {};
}

void WriteStandardError(std::string_view text) { WriteAll(STDERR_FILENO, text); }

}  // namespace pw
