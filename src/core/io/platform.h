#pragma once
// The operating system's file calls behind the safe writer, one implementation per system
// (platform_posix.cpp, platform_windows.cpp). Errors are errno values, the language SystemReason
// speaks, where the system's error has one; others are the system's own numbers, negated, that only
// Reason speaks. 0 is success.
// Nothing outside src/core/io includes this header.

#include <cstdint>
#include <string>
#include <string_view>

namespace pw::platform {

using Handle = std::intptr_t;
constexpr Handle kNoHandle = -1;

enum class Kind { Missing, Regular, Folder, Link, Other };

struct FileInfo {
  Kind kind = Kind::Missing;
  std::uint64_t links = 0;
  std::uint64_t owner = 0;
  std::uint64_t group = 0;
  unsigned mode = 0;  // permission bits
  std::uint64_t size = 0;
};

// Looks at a path; a missing path is Kind::Missing with 0 returned. `followLinks` false shows a link.
int Inspect(const std::string& path, bool followLinks, FileInfo& info);
int InspectHandle(Handle handle, FileInfo& info);
bool FolderExists(const std::string& path);
// The folder a path lies in ("." for a bare name), and the absolute form of a path for messages.
std::string FolderOf(const std::string& path);
std::string FullPath(const std::string& path);
// The German reason of an error of these calls.
std::string Reason(int error);
// The text of a symbolic link.
int ReadLink(const std::string& path, std::string& target);
std::string CurrentFolder();

// The standard streams.
Handle StandardInput();
Handle StandardOutput();
// A path that names one of this process's open descriptors (/dev/stdout, /dev/fd/3, /proc/self/fd/1):
// writing to it means writing through that descriptor, at its own position.
bool DescriptorOfPath(const std::string& path, Handle& handle);
// Paths of the system's device and process namespaces, never replaced by a rename.
bool IsSystemPath(const std::string& path);

int OpenForReading(const std::string& path, Handle& handle);
// Opens an existing file for writing, without truncating it; `alsoRead` asks for reading too.
int OpenForWriting(const std::string& path, bool alsoRead, Handle& handle);
// Opens a path as it stands for a plain write: created when missing, truncated when a regular file.
int OpenPlain(const std::string& path, Handle& handle);
int Close(Handle handle);
// Opens a file (created when missing) and takes the system's exclusive lock on it without waiting:
// flock on POSIX, LockFileEx on Windows. The lock lasts while the handle is open; the system drops
// it when the process ends, however it ends. EWOULDBLOCK when another handle holds it.
int OpenLocked(const std::string& path, Handle& handle);

int ReadAll(Handle handle, std::string& bytes);
// Maps a large regular file into memory, read only. 0 with `data` null when the file is better read
// (small, not a regular file, or the system declines); an error only when looking at it fails.
int MapForReading(Handle handle, const char*& data, size_t& size);
void Unmap(const char* data, size_t size);
// A hint that a large buffer about to be filled wants huge pages; nothing fails.
void AdviseHugePages(void* data, size_t size);
// Fresh memory of at least `size` bytes (a multiple of 2 MB), aligned to 2 MB and advised to huge
// pages where the system has them; null when the system has none left.
void* MapHugePages(size_t size);
void UnmapHugePages(void* data, size_t size);
int WriteAll(Handle handle, std::string_view bytes);
// Writes at an offset from the start; `done` counts what reached the file.
int WriteAt(Handle handle, std::uint64_t offset, std::string_view bytes, std::uint64_t& done);
int Truncate(Handle handle, std::uint64_t size);
int Flush(Handle handle);  // to the disk

// Creates a new, empty file with a unique name in `folder` and the given permission bits.
int CreateTemporary(const std::string& folder, unsigned mode, Handle& handle, std::string& path);
// Gives a file the owner and group of `target`; an error when that is not allowed.
int TakeOwnership(Handle handle, const FileInfo& target);
int Rename(const std::string& from, const std::string& to);
int Remove(const std::string& path);
// Permission bits a new file gets.
unsigned NewFileMode();

// What an interrupt must undo: the temporary file being written, and the file being overwritten in
// place with the bytes it held. Set while a write runs, cleared when it is done.
void GuardTemporary(const std::string& path);
void GuardInPlace(Handle handle, std::string_view oldBytes, std::uint64_t oldSize);
void GuardProgress(std::uint64_t written);
void ClearGuards();
// Installs handlers so that an interrupt (SIGINT, SIGTERM, SIGHUP) undoes the guarded write and ends
// the process as the signal would have.
void UndoWritesOnInterrupt();

}  // namespace pw::platform
