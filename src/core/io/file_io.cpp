#include "io/file_io.h"

#include <cerrno>
#include <cstdint>
#include <exception>

#include "io/platform.h"
#include "text/messages.h"

namespace pw {
namespace {

namespace os = platform;

std::string DirectoryOf(const std::string& path) { return os::FolderOf(path); }

// The reason says what is missing: the folder, or only the file in it.
std::string ReasonFor(const std::string& path, int err) {
  if (err == ENOENT && !os::FolderExists(DirectoryOf(FullPath(path)))) return os::Reason(ENOTDIR);
  return os::Reason(err);
}

FileResult OpenFailure(const std::string& path, int err) {
  return {false, FormatOpenError(FullPath(path), ReasonFor(path, err))};
}

FileResult CreateFailure(const std::string& path, int err) {
  return {false, FormatCreateError(FullPath(path), ReasonFor(path, err))};
}

// Where a write goes once the links are followed.
struct Target {
  enum Way { File, Plain, Descriptor } way = File;
  std::string path;
  os::Handle handle = os::kNoHandle;
};

// Follows symbolic links one at a time, stopping at the system's device and process paths: there a
// link such as /dev/stdout leads to whatever the descriptor is, and a rename would replace that.
Target ResolveTarget(const std::string& path) {
  Target target;
  target.path = path;
  for (int hop = 0; hop < 40; ++hop) {
    if (os::DescriptorOfPath(target.path, target.handle)) {
      target.way = Target::Descriptor;
      return target;
    }
    if (os::IsSystemPath(FullPath(target.path))) {
      target.way = Target::Plain;
      return target;
    }
    os::FileInfo info;
    std::string link;
    if (os::Inspect(target.path, false, info) != 0 || info.kind != os::Kind::Link ||
        os::ReadLink(target.path, link) != 0 || link.empty()) {
      return target;
    }
    target.path = link[0] == '/' ? link : JoinPath(DirectoryOf(target.path), link);
  }
  return target;  // a loop of links: the open reports it
}

// Stops a source whose block could not be written; the writer reports the error.
struct WriteStopped {
  int err;
};

// Runs `source`, handing each block to `write` (which returns an error number); a failed write stops
// the source. The first error, or 0. What the source itself throws passes on.
template <typename Write>
int Produce(const ByteSource& source, Write write) {
  try {
    source([&write](std::string_view block) {
      if (block.empty()) return;
      if (const int err = write(block); err != 0) throw WriteStopped{err};
    });
  } catch (const WriteStopped& stopped) {
    return stopped.err;
  }
  return 0;
}

FileResult WritePlain(const std::string& path, const std::string& shownPath, const ByteSource& source) {
  os::Handle handle = os::kNoHandle;
  if (const int err = os::OpenPlain(path, handle); err != 0) return CreateFailure(shownPath, err);
  int err = 0;
  try {
    err = Produce(source, [handle](std::string_view block) { return os::WriteAll(handle, block); });
  } catch (...) {
    os::Close(handle);
    throw;
  }
  const int closeErr = os::Close(handle);
  if (err != 0 || closeErr != 0) return CreateFailure(shownPath, err != 0 ? err : closeErr);
  return {};
}

// Keeps the file itself: its links, owner and inode. `aside` (when given) is a temporary file that
// first receives the old content, so that it survives even a crash in the middle; a failed write (or
// a source that throws) puts the old bytes back.
FileResult WriteInPlace(const std::string& path, const std::string& shownPath, const ByteSource& source,
                        os::Handle aside, const std::string& asidePath) {
  const auto dropAside = [&] {
    if (aside == os::kNoHandle) return;
    os::Close(aside);
    os::Remove(asidePath);
  };
  os::Handle handle = os::kNoHandle;
  if (const int err = os::OpenForWriting(path, true, handle); err != 0) {
    dropAside();
    return CreateFailure(shownPath, err);
  }
  std::string old;
  int err = os::ReadAll(handle, old);
  if (err == 0 && aside != os::kNoHandle) {
    err = os::WriteAll(aside, old);
    if (err == 0) err = os::Flush(aside);
  }
  if (err != 0) {
    os::Close(handle);
    dropAside();
    return CreateFailure(shownPath, err);
  }

  os::GuardInPlace(handle, old, old.size());
  std::uint64_t written = 0;  // the new bytes that reached the file, from its start
  std::exception_ptr thrown;
  try {
    err = Produce(source, [&](std::string_view block) {
      std::uint64_t done = 0;
      const int e = os::WriteAt(handle, written, block, done);
      written += done;
      return e;
    });
  } catch (...) {
    thrown = std::current_exception();
  }
  if (err == 0 && !thrown) err = os::Truncate(handle, written);
  if (err == 0 && !thrown) err = os::Flush(handle);
  bool restored = true;
  if (err != 0 || thrown) {
    // Only what the new bytes reached is written back, so a full disk needs no new room.
    std::uint64_t back = 0;
    const std::uint64_t reached = written < old.size() ? written : old.size();
    restored = os::WriteAt(handle, 0, std::string_view(old).substr(0, reached), back) == 0 &&
               os::Truncate(handle, old.size()) == 0;
  }
  os::ClearGuards();
  if (const int closeErr = os::Close(handle); err == 0) err = closeErr;
  if (restored) {
    dropAside();
  } else if (aside != os::kNoHandle) {
    os::Close(aside);  // the only whole copy of the old content stays
  }
  if (thrown) std::rethrow_exception(thrown);
  if (err != 0) return CreateFailure(shownPath, err);
  return {};
}

// A new file, or a regular file whose replacement by a rename changes nothing but its content.
FileResult WriteThroughTemporary(const std::string& path, const std::string& shownPath,
                                 const ByteSource& source, os::Handle handle, const std::string& tmpPath) {
  int err = 0;
  try {
    err = Produce(source, [handle](std::string_view block) { return os::WriteAll(handle, block); });
  } catch (...) {
    os::Close(handle);
    os::Remove(tmpPath);
    throw;
  }
  if (err == 0) err = os::Flush(handle);
  if (const int closeErr = os::Close(handle); err == 0) err = closeErr;
  if (err == 0) err = os::Rename(tmpPath, path);
  if (err != 0) {
    os::Remove(tmpPath);
    return CreateFailure(shownPath, err);
  }
  return {};
}

FileResult WriteNewFile(const std::string& path, const std::string& shownPath, const ByteSource& source) {
  os::Handle handle = os::kNoHandle;
  std::string tmpPath;
  if (const int err = os::CreateTemporary(DirectoryOf(path), os::NewFileMode(), handle, tmpPath); err != 0) {
    return CreateFailure(shownPath, err);
  }
  return WriteThroughTemporary(path, shownPath, source, handle, tmpPath);
}

// No write permission for anybody (the read-only attribute on Windows): refused, as the user asked
// for, also when the system would let us write (root, an administrator).
bool IsWriteProtected(const os::FileInfo& info) { return (info.mode & 0222u) == 0; }

FileResult WriteRegularFile(const std::string& path, const std::string& shownPath, const ByteSource& source,
                            const os::FileInfo& info) {
  if (IsWriteProtected(info)) return CreateFailure(shownPath, EACCES);
  os::Handle tmp = os::kNoHandle;
  std::string tmpPath;
  if (os::CreateTemporary(DirectoryOf(path), info.mode, tmp, tmpPath) != 0) {
    // No temporary file in this folder (it belongs to someone else): the file itself may still be
    // writable, as Options.ini beside a program installed by an administrator.
    return WriteInPlace(path, shownPath, source, os::kNoHandle, std::string());
  }
  // A rename would replace a write-protected file without asking: refuse as opening it would.
  os::Handle probe = os::kNoHandle;
  if (const int err = os::OpenForWriting(path, false, probe); err != 0) {
    os::Close(tmp);
    os::Remove(tmpPath);
    return CreateFailure(shownPath, err);
  }
  os::Close(probe);
  // A rename would break the other links or hand the file to us: the temporary file holds the old
  // content instead while the file is written in place.
  if (info.links > 1 || os::TakeOwnership(tmp, info) != 0) {
    return WriteInPlace(path, shownPath, source, tmp, tmpPath);
  }
  return WriteThroughTemporary(path, shownPath, source, tmp, tmpPath);
}

}  // namespace

std::string FullPath(const std::string& path) { return os::FullPath(path); }

void AdviseHugePages(void* data, size_t size) { os::AdviseHugePages(data, size); }

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  os::Handle handle = os::kNoHandle;
  if (const int err = os::OpenForReading(path, handle); err != 0) return OpenFailure(path, err);
  const int err = os::ReadAll(handle, bytes);
  os::Close(handle);
  if (err != 0) return OpenFailure(path, err);
  return {};
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : owned_(std::move(other.owned_)), mapped_(other.mapped_), mappedSize_(other.mappedSize_) {
  other.mapped_ = nullptr;
  other.mappedSize_ = 0;
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    release();
    owned_ = std::move(other.owned_);
    mapped_ = other.mapped_;
    mappedSize_ = other.mappedSize_;
    other.mapped_ = nullptr;
    other.mappedSize_ = 0;
  }
  return *this;
}

FileBytes::~FileBytes() { release(); }

void FileBytes::release() {
  if (mapped_ != nullptr) os::Unmap(mapped_, mappedSize_);
  mapped_ = nullptr;
  mappedSize_ = 0;
  owned_.clear();
}

FileResult ReadFileBytes(const std::string& path, FileBytes& bytes) {
  bytes = FileBytes();
  os::Handle handle = os::kNoHandle;
  if (const int err = os::OpenForReading(path, handle); err != 0) return OpenFailure(path, err);
  const char* data = nullptr;
  size_t size = 0;
  int err = os::MapForReading(handle, data, size);
  if (err == 0 && data != nullptr) {
    bytes.mapped_ = data;
    bytes.mappedSize_ = size;
  } else if (err == 0) {
    err = os::ReadAll(handle, bytes.owned_);
  }
  os::Close(handle);
  if (err != 0) return OpenFailure(path, err);
  return {};
}

FileResult ReadStandardInput(std::string& bytes) {
  if (const int err = os::ReadAll(os::StandardInput(), bytes); err != 0) {
    return {false, FormatOpenError("Standardeingabe", os::Reason(err))};
  }
  return {};
}

FileResult WriteFileSafely(const std::string& path, std::string_view bytes) {
  return WriteFileSafely(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

FileResult WriteFileSafely(const std::string& path, const ByteSource& source) {
  if (path.empty()) return CreateFailure(path, ENOENT);
  const Target target = ResolveTarget(path);
  if (target.way == Target::Descriptor) {
    const int err =
        Produce(source, [&target](std::string_view block) { return os::WriteAll(target.handle, block); });
    if (err != 0) return CreateFailure(path, err);
    return {};
  }
  if (target.way == Target::Plain) return WritePlain(target.path, path, source);

  os::FileInfo info;
  if (const int err = os::Inspect(target.path, true, info); err != 0) return CreateFailure(path, err);
  switch (info.kind) {
    case os::Kind::Folder:
      return CreateFailure(path, EISDIR);
    case os::Kind::Regular:
      return WriteRegularFile(target.path, path, source, info);
    case os::Kind::Missing:
      return WriteNewFile(target.path, path, source);
    default:  // a pipe, a terminal, a socket: there is nothing to keep
      return WritePlain(target.path, path, source);
  }
}

void UndoWritesOnInterrupt() { os::UndoWritesOnInterrupt(); }

bool FileExists(const std::string& path) {
  os::FileInfo info;
  return os::Inspect(path, true, info) == 0 && info.kind != os::Kind::Missing &&
         info.kind != os::Kind::Folder;
}

bool IsMissing(const std::string& path) {
  os::FileInfo info;
  return os::Inspect(path, true, info) == 0 && info.kind == os::Kind::Missing;
}

FileResult WriteStandardOutput(std::string_view bytes) {
  if (const int err = os::WriteAll(os::StandardOutput(), bytes); err != 0) {
    return {false, FormatCreateError("Standardausgabe", os::Reason(err))};
  }
  return {};
}

}  // namespace pw
