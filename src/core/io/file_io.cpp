#include "io/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

void AdviseHugePages(void* data, size_t size) {
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  if (size < 2 * kHuge) return;
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHuge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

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
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
      // A regular file is read straight into its final place, with one read per big piece.
      const auto size = static_cast<size_t>(st.st_size);
      bytes.reserve(size);
      AdviseHugePages(bytes.data(), size);
      bytes.resize(size);
      size_t done = 0;
      while (done < size) {
        const ssize_t n = ::read(fd, bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          const int err = errno;
          ::close(fd);
          bytes.clear();
          return OpenFailure(path, err);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
      }
      bytes.resize(done);
      // A file that shrank ends here; one that grew goes on below.
      if (done < size) {
        ::close(fd);
        return {};
      }
    }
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

}  // namespace pw
