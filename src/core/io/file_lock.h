#pragma once
// A lock on a file that the operating system holds for this process: taken without waiting, kept
// while the object holds it, and dropped by the system when the process ends, however it ends (a
// kill, a crash). Whether its holder still runs is thus never guessed from a process id, which the
// system may have handed to a new process since (Wine gives the next program the same one).

#include <cstdint>
#include <string>

namespace pw {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Creates the file when it is missing and takes its lock. False when another holds it, also
  // another FileLock of this process, or when the file cannot be opened.
  bool tryLock(const std::string& path);
  bool locked() const { return handle_ != -1; }
  // Removes the file while still holding it, then lets it go.
  void removeAndUnlock();
  void unlock();

 private:
  std::intptr_t handle_ = -1;  // the system's handle while locked
  std::string path_;
};

}  // namespace pw
