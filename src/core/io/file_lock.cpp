#include "io/file_lock.h"

#include "io/platform.h"

namespace pw {

FileLock::~FileLock() { unlock(); }

bool FileLock::tryLock(const std::string& path) {
  unlock();
  platform::Handle handle = platform::kNoHandle;
  if (platform::OpenLocked(path, handle) != 0) return false;
  handle_ = handle;
  path_ = path;
  return true;
}

void FileLock::removeAndUnlock() {
  // Removed while still held: a program that looks meanwhile finds the lock taken or no file.
  if (locked()) platform::Remove(path_);
  unlock();
}

void FileLock::unlock() {
  if (!locked()) return;
  platform::Close(handle_);
  handle_ = -1;
  path_.clear();
}

}  // namespace pw
