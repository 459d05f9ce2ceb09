#pragma once
// Whole-file reading and safe writing. Paths are the system's own bytes (UTF-8 here).

#include <string>
#include <string_view>
#include <vector>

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

// Absolute form of a path for messages (the file's full name), without touching the disk.
std::string FullPath(const std::string& path);

// Whether something other than a folder is at `path`.
bool FileExists(const std::string& path);
// Whether nothing at all is at `path`; a path that cannot be looked at is not missing.
bool IsMissing(const std::string& path);

// The last part of a path, after its last separator ('/'; on Windows '\\' and a drive's ':' too).
std::string FileNameOf(const std::string& path);
// `name` inside the folder `dir`, with one separator between them.
std::string JoinPath(const std::string& dir, const std::string& name);

// For programs that write files: a file-size limit must give a write error, not end the program.
void KeepRunningOnFileSizeLimit();

// The command line as UTF-8 (Windows hands it over as UTF-16; the narrow argv would lose letters).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Writes the bytes unchanged (no line-end translation) to standard output; fails with the
// "kann nicht erstellt werden" text for "Standardausgabe".
FileResult WriteStandardOutput(std::string_view bytes);
// Writes a UTF-8 text to standard error, as well as it can.
void WriteStandardError(std::string_view text);

}  // namespace pw
