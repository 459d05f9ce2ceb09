#pragma once
// Whole-file reading and safe writing. Paths are the system's own bytes (UTF-8 here).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pw {

struct FileResult {
  bool ok = true;
  std::string message;  // the program's German error text, UTF-8, when !ok
  explicit operator bool() const { return ok; }
};

// Reads the whole file; fails with the "kann nicht geöffnet werden" text.
FileResult ReadWholeFile(const std::string& path, std::string& bytes);

// A file's bytes, read only: a large file is mapped into memory where the system allows it (no copy
// and no fresh pages to clear, which is most of the cost of reading it), anything else is read into
// a buffer. Should another program cut the mapped file short while we read it, the process ends with
// a message and exit status 1 rather than a crash (a write in progress is undone first).
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(std::string bytes) : owned_(std::move(bytes)) {}
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  std::string_view view() const {
    return mapped_ != nullptr ? std::string_view(mapped_, mappedSize_) : std::string_view(owned_);
  }
  bool isMapped() const { return mapped_ != nullptr; }

 private:
  friend FileResult ReadFileBytes(const std::string& path, FileBytes& bytes);
  void release();

  std::string owned_;
  const char* mapped_ = nullptr;
  size_t mappedSize_ = 0;
};

// The whole file as FileBytes; fails with the "kann nicht geöffnet werden" text.
FileResult ReadFileBytes(const std::string& path, FileBytes& bytes);

// Reads standard input to its end; fails with the "kann nicht geöffnet werden" text.
FileResult ReadStandardInput(std::string& bytes);

// Writes `bytes` as a plain write would, but never leaves a half-written or lost file:
// - a new file, or a regular file a rename replaces harmlessly, goes to a temporary file beside it
//   that is renamed over it;
// - a write-protected file is refused as opening it for writing would be, and so is a file without
//   any write permission bit even where the system would allow the write (root);
// - a file with several links, or one whose owner or group a rename would change, and a writable
//   file in a folder where no temporary file can be made, are written in place; a failed write puts
//   the old bytes back;
// - a path that is or leads through links to something under /dev or /proc, or to anything that is
//   not a regular file, is opened and written as it stands; /dev/stdout and the like write through
//   the descriptor itself.
// Symbolic links are followed. Fails with the "kann nicht erstellt werden" text.
FileResult WriteFileSafely(const std::string& path, std::string_view bytes);

// Hands the bytes of a file over in blocks, as they are made.
using ByteSink = std::function<void(std::string_view block)>;
using ByteSource = std::function<void(const ByteSink& sink)>;

// The same careful write of what `source` hands to its sink, block by block, so that a long text is
// never held whole. Should a block fail to be written, the source is stopped (through an exception of
// the writer's own, which the source must let pass) and the error reported; should the source throw,
// the old file is left as it was (devices and pipes keep what reached them) and the exception passes on.
FileResult WriteFileSafely(const std::string& path, const ByteSource& source);

// From now on SIGINT, SIGTERM and SIGHUP during a write remove its temporary file (or put the old
// bytes back) and then end the process as the signal would have.
void UndoWritesOnInterrupt();

// Starts `work` on a thread of its own that never takes SIGINT, SIGTERM or SIGHUP: they stay with the
// threads that write, which hold them back while a temporary file and its guard change together.
std::thread StartThreadWithoutInterrupts(std::function<void()> work);

// Asks for huge pages under a large buffer that is about to be filled: one page fault per 2 MB
// instead of per 4 kB, which is most of the cost of filling fresh memory. A hint; nothing fails.
void AdviseHugePages(void* data, size_t size);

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
// Whether standard error is a terminal (a console on Windows).
bool StandardErrorIsTerminal();
// Whether bytes written to `path` (standard output for "") go into a regular file, or a new one, that
// standard error does not write into: no terminal, pipe or device reader takes them as they come, so
// whether a message on standard error is written before or after them cannot show.
bool SeenOnlyWhenWhole(const std::string& path);

}  // namespace pw
