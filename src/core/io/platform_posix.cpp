// The file calls of POSIX systems (Linux here) for the safe writer.

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

#include "io/file_io.h"
#include "io/platform.h"
#include "text/messages.h"

namespace pw::platform {
namespace {

int Fd(Handle handle) { return static_cast<int>(handle); }

FileInfo InfoOf(const struct stat& st) {
  FileInfo info;
  if (S_ISREG(st.st_mode)) {
    info.kind = Kind::Regular;
  } else if (S_ISDIR(st.st_mode)) {
    info.kind = Kind::Folder;
  } else if (S_ISLNK(st.st_mode)) {
    info.kind = Kind::Link;
  } else {
    info.kind = Kind::Other;
  }
  info.links = st.st_nlink;
  info.owner = st.st_uid;
  info.group = st.st_gid;
  info.mode = st.st_mode & 07777;
  info.size = static_cast<std::uint64_t>(st.st_size);
  return info;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A descriptor number at the end of a path ("3" of "/dev/fd/3"); -1 when there is none.
int DescriptorNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return -1;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// --- what an interrupt undoes -------------------------------------------------------------------
// Read by the signal handler, so only plain values and a fixed buffer.
char g_tempPath[PATH_MAX + 1];
volatile sig_atomic_t g_tempGuarded = 0;
volatile sig_atomic_t g_inPlaceFd = -1;
const char* volatile g_oldBytes = nullptr;
std::atomic<std::uint64_t> g_oldSize{0};
std::atomic<std::uint64_t> g_overwritten{0};  // how far the new bytes may have reached
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the handler reads it");

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Holds the interrupts back while a guard and the file it guards change together.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : kInterrupts) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_;
};

void ReleaseTemporaryGuard(const std::string& path) {
  if (g_tempGuarded && path == g_tempPath) g_tempGuarded = 0;
}

// Puts the old bytes back over what the new ones reached, with async-signal-safe calls only.
void RestoreInPlace(int fd, const char* old, std::uint64_t oldSize, std::uint64_t reached) {
  std::uint64_t done = 0;
  const std::uint64_t end = reached < oldSize ? reached : oldSize;
  while (done < end) {
    const ssize_t n = ::pwrite(fd, old + done, end - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::uint64_t>(n);
  }
  ::ftruncate(fd, static_cast<off_t>(oldSize));
}

// What a signal handler undoes before the process ends: the guarded write, if one runs.
void UndoGuardedWrite() {
  if (g_tempGuarded) ::unlink(g_tempPath);
  if (g_inPlaceFd >= 0 && g_oldBytes != nullptr) {
    RestoreInPlace(g_inPlaceFd, g_oldBytes, g_oldSize.load(), g_overwritten.load());
  }
}

extern "C" void UndoAndEnd(int sig) {
  const int savedErrno = errno;
  UndoGuardedWrite();
  // Ended by the signal itself, so that the caller sees 128 + its number.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  errno = savedErrno;
}

// --- mapped input files ------------------------------------------------------------------------
// A mapped file that another program cuts short raises SIGBUS on the first read past its new end.
// The handler tells that fault from any other by the address: the ranges mapped now, in fixed slots.
struct MappedRange {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
};
MappedRange g_mapped[8];
std::atomic<bool> g_busHandlerSet{false};

extern "C" void EndOnCutInput(int sig, siginfo_t* info, void*) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (const MappedRange& r : g_mapped) {
    const std::uintptr_t begin = r.begin.load();
    if (begin != 0 && at >= begin && at < r.end.load()) {
      UndoGuardedWrite();
      // WriteAll is a plain write loop: safe in a signal handler.
      WriteAll(STDERR_FILENO, "Eine Eingabedatei wurde w\xc3\xa4hrend des Lesens gek\xc3\xbcrzt; abgebrochen.\n");
      ::_exit(1);
    }
  }
  // Any other bus error is a fault of ours: it ends the process as it would have.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void SetBusHandlerOnce() {
  if (g_busHandlerSet.exchange(true)) return;
  struct sigaction action {};
  action.sa_sigaction = EndOnCutInput;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (const int sig : kInterrupts) sigaddset(&action.sa_mask, sig);
  ::sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

int Inspect(const std::string& path, bool followLinks, FileInfo& info) {
  struct stat st {};
  const int r = followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  if (r != 0) {
    info = FileInfo();
    return errno == ENOENT ? 0 : errno;
  }
  info = InfoOf(st);
  return 0;
}

int InspectHandle(Handle handle, FileInfo& info) {
  struct stat st {};
  if (::fstat(Fd(handle), &st) != 0) return errno;
  info = InfoOf(st);
  return 0;
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int ReadLink(const std::string& path, std::string& target) {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (n < 0) return errno;
  if (static_cast<size_t>(n) >= sizeof buffer) return ENAMETOOLONG;
  target.assign(buffer, static_cast<size_t>(n));
  return 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FullPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string dir = CurrentFolder();
  if (dir.empty()) return path;
  if (dir.back() != '/') dir += '/';
  return dir + path;
}

std::string Reason(int error) { return SystemReason(error); }

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return std::string();
  return buffer;
}

Handle StandardInput() { return STDIN_FILENO; }
Handle StandardOutput() { return STDOUT_FILENO; }

bool DescriptorOfPath(const std::string& path, Handle& handle) {
  int fd = -1;
  if (path == "/dev/stdin") {
    fd = STDIN_FILENO;
  } else if (path == "/dev/stdout") {
    fd = STDOUT_FILENO;
  } else if (path == "/dev/stderr") {
    fd = STDERR_FILENO;
  } else if (StartsWith(path, "/dev/fd/")) {
    fd = DescriptorNumber(std::string_view(path).substr(8));
  } else if (StartsWith(path, "/proc/self/fd/")) {
    fd = DescriptorNumber(std::string_view(path).substr(14));
  } else {
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    if (StartsWith(path, own)) fd = DescriptorNumber(std::string_view(path).substr(own.size()));
  }
  if (fd < 0 || ::fcntl(fd, F_GETFD) == -1) return false;
  handle = fd;
  return true;
}

bool IsSystemPath(const std::string& path) {
  return path == "/dev" || path == "/proc" || StartsWith(path, "/dev/") || StartsWith(path, "/proc/");
}

int OpenForReading(const std::string& path, Handle& handle) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  handle = fd;
  return 0;
}

int OpenForWriting(const std::string& path, bool alsoRead, Handle& handle) {
  const int fd = ::open(path.c_str(), (alsoRead ? O_RDWR : O_WRONLY) | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  handle = fd;
  return 0;
}

int OpenPlain(const std::string& path, Handle& handle) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  handle = fd;
  return 0;
}

int Close(Handle handle) { return ::close(Fd(handle)) == 0 ? 0 : errno; }

int OpenLocked(const std::string& path, Handle& handle) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  // flock belongs to this open file, not to the process: a second open in the same process is
  // refused as well, and the lock goes with the last descriptor of it.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno == EAGAIN ? EWOULDBLOCK : errno;
    ::close(fd);
    return err;
  }
  handle = fd;
  return 0;
}

int ReadAll(Handle handle, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  if (::fstat(Fd(handle), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
      // A regular file is read straight into its final place, with one read per big piece.
      const auto size = static_cast<size_t>(st.st_size);
      bytes.reserve(size);
      AdviseHugePages(bytes.data(), size);
      bytes.resize(size);
      size_t done = 0;
      while (done < size) {
        const ssize_t n = ::read(Fd(handle), bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          const int err = errno;
          bytes.clear();
          return err;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
      }
      bytes.resize(done);
      // A file that shrank ends here; one that grew goes on below.
      if (done < size) return 0;
    }
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(Fd(handle), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      bytes.clear();
      return err;
    }
    if (n == 0) return 0;
    bytes.append(chunk, static_cast<size_t>(n));
  }
}

int MapForReading(Handle handle, const char*& data, size_t& size) {
  data = nullptr;
  size = 0;
  // Below this, reading costs next to nothing and a mapping would only add a page table.
  constexpr off_t kWorthMapping = off_t{1} << 20;
  struct stat st {};
  if (::fstat(Fd(handle), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode) || st.st_size < kWorthMapping) return 0;
  // A free slot is claimed by marking its end taken (1, an address nothing is mapped at).
  MappedRange* slot = nullptr;
  for (MappedRange& r : g_mapped) {
    std::uintptr_t free = 0;
    if (r.end.compare_exchange_strong(free, 1)) {
      slot = &r;
      break;
    }
  }
  if (slot == nullptr) return 0;  // read instead
  SetBusHandlerOnce();
  const auto length = static_cast<size_t>(st.st_size);
  // Populated at once: one call instead of a page fault per few pages.
  void* p = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, Fd(handle), 0);
  if (p == MAP_FAILED) {
    slot->end.store(0);
    return 0;
  }
  const auto begin = reinterpret_cast<std::uintptr_t>(p);
  slot->begin.store(begin);
  slot->end.store(begin + length);
  data = static_cast<const char*>(p);
  size = length;
  return 0;
}

void Unmap(const char* data, size_t size) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  for (MappedRange& r : g_mapped) {
    if (r.begin.load() == begin && r.end.load() > 1) {
      r.begin.store(0);  // first: the handler skips a slot without a start
      r.end.store(0);    // then the slot is free again
      break;
    }
  }
  ::munmap(const_cast<char*>(data), size);
}

void AdviseHugePages(void* data, size_t size) {
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  if (size < 2 * kHuge) return;
  const auto begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHuge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void* MapHugePages(size_t size) {
  constexpr size_t kHuge = size_t{2} << 20;
  // Mapped with room to spare, then cut to a 2 MB boundary at both ends.
  void* p = ::mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto raw = reinterpret_cast<uintptr_t>(p);
  const uintptr_t begin = (raw + kHuge - 1) & ~uintptr_t{kHuge - 1};
  if (begin > raw) ::munmap(p, begin - raw);
  const uintptr_t end = begin + size;
  if (raw + size + kHuge > end) ::munmap(reinterpret_cast<void*>(end), raw + size + kHuge - end);
  ::madvise(reinterpret_cast<void*>(begin), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(begin);
}

void UnmapHugePages(void* data, size_t size) { ::munmap(data, size); }

int WriteAll(Handle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(Fd(handle), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int WriteAt(Handle handle, std::uint64_t offset, std::string_view bytes, std::uint64_t& done) {
  done = 0;
  const bool guarded = g_inPlaceFd == Fd(handle);
  while (done < bytes.size()) {
    const std::uint64_t end = offset + bytes.size();
    if (guarded && g_overwritten.load() < end) g_overwritten.store(end);
    const ssize_t n =
        ::pwrite(Fd(handle), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::uint64_t>(n);
  }
  return 0;
}

int Truncate(Handle handle, std::uint64_t size) {
  return ::ftruncate(Fd(handle), static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int Flush(Handle handle) { return ::fsync(Fd(handle)) == 0 ? 0 : errno; }

int CreateTemporary(const std::string& folder, unsigned mode, Handle& handle, std::string& path) {
  std::string name = folder;
  if (name.empty() || name.back() != '/') name += '/';
  name += ".pw-save-XXXXXX";
  if (name.size() > PATH_MAX) return ENAMETOOLONG;
  const InterruptsHeld held;
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  std::memcpy(g_tempPath, name.c_str(), name.size() + 1);
  g_tempGuarded = 1;
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(name.c_str());
    g_tempGuarded = 0;
    return err;
  }
  handle = fd;
  path = name;
  return 0;
}

int TakeOwnership(Handle handle, const FileInfo& target) {
  struct stat st {};
  if (::fstat(Fd(handle), &st) != 0) return errno;
  if (st.st_uid == target.owner && st.st_gid == target.group) return 0;
  if (::fchown(Fd(handle), static_cast<uid_t>(target.owner), static_cast<gid_t>(target.group)) != 0) {
    return errno;
  }
  // A change of owner clears the set-id bits; the target's mode is given again.
  return ::fchmod(Fd(handle), static_cast<mode_t>(target.mode)) == 0 ? 0 : errno;
}

int Rename(const std::string& from, const std::string& to) {
  const InterruptsHeld held;
  if (::rename(from.c_str(), to.c_str()) != 0) return errno;
  ReleaseTemporaryGuard(from);
  return 0;
}

int Remove(const std::string& path) {
  const InterruptsHeld held;
  if (::unlink(path.c_str()) != 0) return errno;
  ReleaseTemporaryGuard(path);
  return 0;
}

unsigned NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

void GuardTemporary(const std::string& path) {
  if (path.size() > PATH_MAX) return;
  const InterruptsHeld held;
  std::memcpy(g_tempPath, path.c_str(), path.size() + 1);
  g_tempGuarded = 1;
}

void GuardInPlace(Handle handle, std::string_view oldBytes, std::uint64_t oldSize) {
  const InterruptsHeld held;
  g_oldBytes = oldBytes.data();
  g_oldSize.store(oldSize);
  g_overwritten.store(0);
  g_inPlaceFd = Fd(handle);
}

void GuardProgress(std::uint64_t written) {
  if (g_overwritten.load() < written) g_overwritten.store(written);
}

void ClearGuards() {
  const InterruptsHeld held;
  g_tempGuarded = 0;
  g_inPlaceFd = -1;
  g_oldBytes = nullptr;
}

void UndoWritesOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = UndoAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int sig : kInterrupts) sigaddset(&action.sa_mask, sig);
  for (const int sig : kInterrupts) {
    struct sigaction old {};
    // An interrupt the caller's parent chose to ignore stays ignored (nohup).
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &action, nullptr);
  }
}

}  // namespace pw::platform

// The process and path helpers of file_io.h.
namespace pw {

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

void WriteStandardError(std::string_view text) { platform::WriteAll(STDERR_FILENO, text); }

bool WriteStandardOutputText(std::string_view text) { return platform::WriteAll(STDOUT_FILENO, text) == 0; }

void AttachToParentConsole() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool SeenOnlyWhenWhole(const std::string& path) {
  // Links are followed, also /dev/stdout and /proc/self/fd/N to what the descriptor holds.
  struct stat target {};
  if (path.empty() ? ::fstat(STDOUT_FILENO, &target) != 0 : ::stat(path.c_str(), &target) != 0) {
    return !path.empty() && errno == ENOENT;
  }
  if (!S_ISREG(target.st_mode)) return false;
  struct stat err {};
  return ::fstat(STDERR_FILENO, &err) != 0 || err.st_dev != target.st_dev || err.st_ino != target.st_ino;
}

std::thread StartThreadWithoutInterrupts(std::function<void()> work) {
  // The new thread starts with the signal mask of this one.
  const platform::InterruptsHeld held;
  return std::thread(std::move(work));
}

}  // namespace pw
