#pragma once
// Whole-file reading and safe writing. Paths are the system's own bytes (UTF-8 here).

#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

struct FileResult {
  bool ok = true;
  std::string message;  // the program's German error text, UTF-8, when !ok
  explicit operator bool() const { return ok; }
};

// Reads the whole file; fails with the "kann nicht geöffnet werden" text.
FileResult ReadWholeFile(const std::string& path, std::string& bytes);

// Writes `bytes` so that a failure never leaves a half-written regular file: a regular file (or a
// new one) is written to a temporary file beside it and renamed over it; a target that exists and is
// not a regular file (a pipe, a terminal, a device) is written directly. A symbolic link is followed.
// Fails with the "kann nicht erstellt werden" text.
FileResult WriteFileSafely(const std::string& path, std::string_view bytes);

// Asks for huge pages under a large buffer that is about to be filled: one page fault per 2 MB
// instead of per 4 kB, which is most of the cost of filling fresh memory. A hint; nothing fails.
void AdviseHugePages(void* data, size_t size);

// Absolute form of a path for messages (the file's full name), without touching the disk.
std::string FullPath(const std::string& path);

}  // namespace pw
