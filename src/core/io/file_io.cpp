#include "io/file_io.h"

#include <cerrno>

#include "io/platform.h"
#include "text/messages.h"

namespace pw {
namespace {

namespace os = platform;

FileResult OpenFailure(const std::string& path, int err) {
  return {false, FormatOpenError(FullPath(path), SystemReason(err))};
}

FileResult CreateFailure(const std::string& path, int err) {
  return {false, FormatCreateError(FullPath(path), SystemReason(err))};
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

FileResult WriteDirectly(const std::string& path, std::string_view bytes) {
  os::Handle handle = os::kNoHandle;
  if (const int err = os::OpenPlain(path, handle); err != 0) return CreateFailure(path, err);
  const int err = os::WriteAll(handle, bytes);
  const int closeErr = os::Close(handle);
  if (err != 0 || closeErr != 0) return CreateFailure(path, err != 0 ? err : closeErr);
  return {};
}

FileResult WriteThroughTemporary(const std::string& path, std::string_view bytes, unsigned mode) {
  os::Handle handle = os::kNoHandle;
  std::string tmpPath;
  if (const int err = os::CreateTemporary(DirectoryOf(path), mode, handle, tmpPath); err != 0) {
    return CreateFailure(path, err);
  }
  int err = os::WriteAll(handle, bytes);
  if (err == 0) err = os::Flush(handle);
  if (const int closeErr = os::Close(handle); err == 0) err = closeErr;
  if (err == 0) err = os::Rename(tmpPath, path);
  if (err != 0) {
    os::Remove(tmpPath);
    return CreateFailure(path, err);
  }
  return {};
}

}  // namespace

std::string FullPath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string dir = os::CurrentFolder();
  if (dir.empty()) return path;
  if (dir.back() != '/') dir += '/';
  return dir + path;
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  os::Handle handle = os::kNoHandle;
  if (const int err = os::OpenForReading(path, handle); err != 0) return OpenFailure(path, err);
  const int err = os::ReadAll(handle, bytes);
  os::Close(handle);
  if (err != 0) return OpenFailure(path, err);
  return {};
}

FileResult WriteFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty()) return CreateFailure(path, ENOENT);
  std::string target = path;
  os::FileInfo info;
  if (os::Inspect(path, false, info) == 0 && info.kind == os::Kind::Link) {
    std::string link;
    if (os::ReadLink(path, link) == 0) target = link[0] == '/' ? link : DirectoryOf(path) + "/" + link;
  }
  if (const int err = os::Inspect(target, true, info); err != 0) return CreateFailure(path, err);
  switch (info.kind) {
    case os::Kind::Folder:
      return CreateFailure(path, EISDIR);
    case os::Kind::Regular:
      return WriteThroughTemporary(target, bytes, info.mode);
    case os::Kind::Missing:
      return WriteThroughTemporary(target, bytes, os::NewFileMode());
    default:
      return WriteDirectly(target, bytes);
  }
}

}  // namespace pw
