// The file calls of Windows for the safe writer. Paths arrive as UTF-8 and go to the wide (UTF-16)
// calls, so that every name the file system can hold works, not only the ANSI code page's. The
// rename that puts a temporary file in place is ReplaceFileW for an existing file (it keeps the old
// file's attributes and security, and the old file itself when it fails) and MoveFileExW with
// write-through for a new one.

#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "io/platform.h"
#include "text/messages.h"

namespace pw::platform {
namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

HANDLE Native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle Ours(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

// The errno of a system error where the safe writer or SystemReason knows one; else the system's
// number, negated.
int ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return -static_cast<int>(error);
  }
}

int LastError() { return ErrorOf(::GetLastError()); }

// The system's description of its own error, in German where the system has that language.
std::string WindowsReason(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet "
             "wird";
    case ERROR_INVALID_NAME:
      return "Die Syntax f\xc3\xbcr den Dateinamen, Verzeichnisnamen oder die Datentr\xc3\xa4"
             "gerbezeichnung ist falsch";
    default:
      break;
  }
  for (const WORD language :
       {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)}) {
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (n == 0 || text == nullptr) continue;
    std::wstring reason(text, n);
    ::LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ' ||
                               reason.back() == L'.')) {
      reason.pop_back();
    }
    if (!reason.empty()) return Utf8(reason);
  }
  return "Systemfehler " + std::to_string(error);
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The absolute form, from the system: Wine's ReplaceFileW fails on a path relative to the drive's
// root ("/work/x.d"), which reaches us from Linux build scripts.
std::wstring Absolute(const std::wstring& path) {
  const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD written = ::GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return path;
  full.resize(written);
  return full;
}

// The file a symbolic link or junction leads to; the path itself when it cannot be resolved.
std::wstring FinalPath(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::wstring final(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
  if (n >= final.size()) {
    final.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), 0);
  }
  ::CloseHandle(file);
  if (n == 0 || n >= final.size()) return path;
  final.resize(n);
  return final;
}

// The DOS device names that exist in every folder (NUL, CON, COM1, ...), with or without extension.
bool IsDeviceName(std::wstring name) {
  const size_t dot = name.find(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  for (wchar_t& c : name) c = static_cast<wchar_t>(::towupper(c));
  if (name == L"NUL" || name == L"CON" || name == L"PRN" || name == L"AUX" || name == L"CONIN$" ||
      name == L"CONOUT$") {
    return true;
  }
  return name.size() == 4 && (name.compare(0, 3, L"COM") == 0 || name.compare(0, 3, L"LPT") == 0) &&
         name[3] >= L'1' && name[3] <= L'9';
}

FileInfo InfoOf(HANDLE file) {
  FileInfo info;
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    info.kind = Kind::Other;
    return info;
  }
  BY_HANDLE_FILE_INFORMATION data{};
  if (!::GetFileInformationByHandle(file, &data)) {
    info.kind = Kind::Regular;
    info.links = 1;
    return info;
  }
  info.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::Regular;
  info.links = data.nNumberOfLinks;
  info.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  info.mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444u : 0666u;
  return info;
}

// --- what an interrupt undoes -------------------------------------------------------------------
// The console's control handler runs on a thread of its own, so only plain values and a buffer.
wchar_t g_tempPath[32768];
std::atomic<bool> g_tempGuarded{false};
std::atomic<HANDLE> g_inPlace{INVALID_HANDLE_VALUE};
std::atomic<const char*> g_oldBytes{nullptr};
std::atomic<std::uint64_t> g_oldSize{0};
std::atomic<std::uint64_t> g_overwritten{0};

void ReleaseTemporaryGuard(const std::wstring& path) {
  if (g_tempGuarded.load() && path == g_tempPath) g_tempGuarded.store(false);
}

BOOL WINAPI UndoOnControl(DWORD) {
  if (g_tempGuarded.exchange(false)) ::DeleteFileW(g_tempPath);
  const HANDLE file = g_inPlace.exchange(INVALID_HANDLE_VALUE);
  const char* old = g_oldBytes.load();
  if (file != INVALID_HANDLE_VALUE && old != nullptr) {
    const std::uint64_t size = g_oldSize.load();
    const std::uint64_t reached = g_overwritten.load();
    std::uint64_t done = 0;
    while (done < (reached < size ? reached : size)) {
      OVERLAPPED at{};
      at.Offset = static_cast<DWORD>(done);
      at.OffsetHigh = static_cast<DWORD>(done >> 32);
      const std::uint64_t left = (reached < size ? reached : size) - done;
      DWORD n = 0;
      if (!::WriteFile(file, old + done, left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left), &n,
                       &at) ||
          n == 0) {
        break;
      }
      done += n;
    }
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (::SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) ::SetEndOfFile(file);
  }
  return FALSE;  // the default handler ends the process as the interrupt would have
}

}  // namespace

int Inspect(const std::string& path, bool followLinks, FileInfo& info) {
  info = FileInfo();
  std::wstring wide = Wide(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return 0;  // Kind::Missing
    return ErrorOf(error);
  }
  // Links are not followed hop by hop here: a link is looked at where it leads, and Rename
  // replaces the file it leads to.
  (void)followLinks;
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) wide = FinalPath(wide);
  HANDLE file = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    info.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::Regular;
    info.links = 1;
    return 0;
  }
  info = InfoOf(file);
  ::CloseHandle(file);
  return 0;
}

int InspectHandle(Handle handle, FileInfo& info) {
  info = InfoOf(Native(handle));
  return 0;
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string FolderOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  const bool drive = path.size() >= 2 && path[1] == ':';
  if (separator == std::string::npos) return drive ? path.substr(0, 2) + "." : ".";
  if (separator == 0 || (drive && separator == 2)) return path.substr(0, separator + 1);  // a root
  return path.substr(0, separator);
}

std::string FullPath(const std::string& path) {
  const bool drive = path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
  const bool share = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  if (drive || share) return path;
  return Utf8(Absolute(Wide(path)));
}

std::string Reason(int error) {
  return error >= 0 ? SystemReason(error) : WindowsReason(static_cast<DWORD>(-error));
}

int ReadLink(const std::string&, std::string&) { return EINVAL; }

std::string CurrentFolder() {
  const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return std::string();
  std::wstring folder(n, L'\0');
  const DWORD written = ::GetCurrentDirectoryW(n, folder.data());
  if (written == 0 || written >= n) return std::string();
  folder.resize(written);
  return Utf8(folder);
}

Handle StandardInput() { return Ours(::GetStdHandle(STD_INPUT_HANDLE)); }
Handle StandardOutput() { return Ours(::GetStdHandle(STD_OUTPUT_HANDLE)); }

bool DescriptorOfPath(const std::string&, Handle&) { return false; }

bool IsSystemPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  if (wide.size() >= 4 && IsSeparator(wide[0]) && IsSeparator(wide[1]) && wide[2] == L'.' &&
      IsSeparator(wide[3])) {
    return true;  // \\.\NUL, \\.\pipe\name, \\.\COM1
  }
  const size_t separator = wide.find_last_of(L"/\\:");
  return IsDeviceName(separator == std::wstring::npos ? wide : wide.substr(separator + 1));
}

int OpenForReading(const std::string& path, Handle& handle) {
  const std::wstring wide = Wide(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  HANDLE file =
      ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  handle = Ours(file);
  return 0;
}

int OpenForWriting(const std::string& path, bool alsoRead, Handle& handle) {
  const DWORD access = GENERIC_WRITE | (alsoRead ? GENERIC_READ : 0);
  HANDLE file = ::CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  handle = Ours(file);
  return 0;
}

int OpenPlain(const std::string& path, Handle& handle) {
  HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  if (::GetFileType(file) == FILE_TYPE_DISK && !::SetEndOfFile(file)) {
    const int err = LastError();
    ::CloseHandle(file);
    return err;
  }
  handle = Ours(file);
  return 0;
}

int Close(Handle handle) { return ::CloseHandle(Native(handle)) ? 0 : LastError(); }

int OpenLocked(const std::string& path, Handle& handle) {
  // Shared for deleting too, so that the holder can remove the file while it holds the lock.
  HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A holder that opened it without sharing (an older version's lock) holds it all the same.
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? EWOULDBLOCK : LastError();
  }
  OVERLAPPED at{};
  if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : ErrorOf(error);
  }
  handle = Ours(file);
  return 0;
}

void AdviseHugePages(void*, size_t) {}

// Large pages need a privilege users do not have: plain committed memory.
void* MapHugePages(size_t size) {
  return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapHugePages(void* data, size_t) { ::VirtualFree(data, 0, MEM_RELEASE); }

int MapForReading(Handle handle, const char*& data, size_t& size) {
  data = nullptr;
  size = 0;
  constexpr LONGLONG kWorthMapping = LONGLONG{1} << 20;
  const HANDLE file = Native(handle);
  LARGE_INTEGER length{};
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &length) ||
      length.QuadPart < kWorthMapping || static_cast<unsigned long long>(length.QuadPart) > SIZE_MAX) {
    return 0;
  }
  // While a view is mapped the system refuses to cut the file short, so what we read stays there.
  const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return 0;
  void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ::CloseHandle(mapping);
  if (view == nullptr) return 0;
  data = static_cast<const char*>(view);
  size = static_cast<size_t>(length.QuadPart);
  return 0;
}

void Unmap(const char* data, size_t) { ::UnmapViewOfFile(data); }

int ReadAll(Handle handle, std::string& bytes) {
  bytes.clear();
  const HANDLE file = Native(handle);
  LARGE_INTEGER size{};
  if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    bytes.reserve(static_cast<size_t>(size.QuadPart));
  }
  std::vector<char> chunk(1 << 16);
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;  // the writer is done
      bytes.clear();
      return ErrorOf(error);
    }
    if (n == 0) return 0;
    bytes.append(chunk.data(), n);
  }
}

int WriteAll(Handle handle, std::string_view bytes) {
  const HANDLE file = Native(handle);
  if (file == nullptr || file == INVALID_HANDLE_VALUE) return ErrorOf(ERROR_INVALID_HANDLE);
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return LastError();
    if (written == 0) return ErrorOf(ERROR_WRITE_FAULT);
    bytes.remove_prefix(written);
  }
  return 0;
}

int WriteAt(Handle handle, std::uint64_t offset, std::string_view bytes, std::uint64_t& done) {
  done = 0;
  const HANDLE file = Native(handle);
  const bool guarded = g_inPlace.load() == file;
  while (done < bytes.size()) {
    const std::uint64_t end = offset + bytes.size();
    if (guarded && g_overwritten.load() < end) g_overwritten.store(end);
    const std::uint64_t at = offset + done;
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(at);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    const std::uint64_t left = bytes.size() - done;
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left),
                     &written, &position)) {
      return LastError();
    }
    if (written == 0) return ErrorOf(ERROR_WRITE_FAULT);
    done += written;
  }
  return 0;
}

int Truncate(Handle handle, std::uint64_t size) {
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  if (!::SetFilePointerEx(Native(handle), end, nullptr, FILE_BEGIN) || !::SetEndOfFile(Native(handle))) {
    return LastError();
  }
  return 0;
}

int Flush(Handle handle) { return ::FlushFileBuffers(Native(handle)) ? 0 : LastError(); }

int CreateTemporary(const std::string& folder, unsigned, Handle& handle, std::string& path) {
  // The mode is not needed: ReplaceFileW gives the new file the old one's attributes and security.
  const std::wstring prefix = Absolute(Wide(JoinPath(folder, ".pw-save-"))) +
                              std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(::GetTickCount64()) + L"-";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = prefix + std::to_wstring(attempt);
    if (name.size() >= sizeof g_tempPath / sizeof g_tempPath[0]) return ENAMETOOLONG;
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return ErrorOf(error);
    }
    name.copy(g_tempPath, name.size());
    g_tempPath[name.size()] = L'\0';
    g_tempGuarded.store(true);
    handle = Ours(file);
    path = Utf8(name);
    return 0;
  }
  return EEXIST;
}

int TakeOwnership(Handle, const FileInfo&) {
  return 0;  // ReplaceFileW keeps the replaced file's owner and security
}

int Rename(const std::string& from, const std::string& to) {
  const std::wstring source = Absolute(Wide(from));
  std::wstring target = Absolute(Wide(to));
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    target = FinalPath(target);  // the file the link leads to is replaced, the link stays
  }
  bool replace = attributes != INVALID_FILE_ATTRIBUTES;
  if (replace && !::ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                 nullptr, nullptr)) {
    const DWORD error = ::GetLastError();
    // File systems without ReplaceFile (some network shares) still rename.
    if (error != ERROR_INVALID_FUNCTION && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_PARAMETER) {
      return ErrorOf(error);
    }
    replace = false;
  } else if (replace) {
    ReleaseTemporaryGuard(source);
    return 0;
  }
  if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastError();
  }
  ReleaseTemporaryGuard(source);
  return 0;
}

int Remove(const std::string& path) {
  const std::wstring wide = Absolute(Wide(path));
  if (!::DeleteFileW(wide.c_str())) return LastError();
  ReleaseTemporaryGuard(wide);
  return 0;
}

unsigned NewFileMode() { return 0666u; }

void GuardTemporary(const std::string& path) {
  const std::wstring wide = Absolute(Wide(path));
  if (wide.size() >= sizeof g_tempPath / sizeof g_tempPath[0]) return;
  g_tempGuarded.store(false);
  wide.copy(g_tempPath, wide.size());
  g_tempPath[wide.size()] = L'\0';
  g_tempGuarded.store(true);
}

void GuardInPlace(Handle handle, std::string_view oldBytes, std::uint64_t oldSize) {
  g_oldBytes.store(oldBytes.data());
  g_oldSize.store(oldSize);
  g_overwritten.store(0);
  g_inPlace.store(Native(handle));
}

void GuardProgress(std::uint64_t written) {
  if (g_overwritten.load() < written) g_overwritten.store(written);
}

void ClearGuards() {
  g_inPlace.store(INVALID_HANDLE_VALUE);
  g_oldBytes.store(nullptr);
  g_tempGuarded.store(false);
}

void UndoWritesOnInterrupt() { ::SetConsoleCtrlHandler(UndoOnControl, TRUE); }

}  // namespace pw::platform

// The process and path helpers of file_io.h.
namespace pw {

std::string FileNameOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/' || dir.back() == '\\' || dir.back() == ':') return dir + name;
  return dir + '\\' + name;
}

void KeepRunningOnFileSizeLimit() {
  // Windows has no signal for it: a write beyond a quota simply fails.
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(platform::Utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

namespace {

// A console shows UTF-16 whatever its code page; a file or pipe gets the bytes.
bool WriteTextTo(DWORD stream, std::string_view text) {
  HANDLE handle = ::GetStdHandle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) {
    const std::wstring wide = platform::Wide(text);
    DWORD written = 0;
    return ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
  }
  return platform::WriteAll(platform::Ours(handle), text) == 0;
}

// A standard stream a window program was started without: neither a console nor redirected.
bool Missing(DWORD stream) {
  HANDLE handle = ::GetStdHandle(stream);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

}  // namespace

void WriteStandardError(std::string_view text) { WriteTextTo(STD_ERROR_HANDLE, text); }

bool WriteStandardOutputText(std::string_view text) { return WriteTextTo(STD_OUTPUT_HANDLE, text); }

void AttachToParentConsole() {
  const bool noOutput = Missing(STD_OUTPUT_HANDLE);
  const bool noError = Missing(STD_ERROR_HANDLE);
  // Both redirected ("> hilfe.txt 2>&1"): they stay where they go.
  if (!noOutput && !noError) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  if (noOutput) ::SetStdHandle(STD_OUTPUT_HANDLE, console);
  if (noError) ::SetStdHandle(STD_ERROR_HANDLE, console);
}

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

namespace {

// The file behind a handle, when it is one on a disk.
bool DiskFileOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_DISK &&
         ::GetFileInformationByHandle(handle, &info);
}

}  // namespace

bool SeenOnlyWhenWhole(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION target{};
  if (path.empty()) {
    if (!DiskFileOf(::GetStdHandle(STD_OUTPUT_HANDLE), target)) return false;
  } else {
    if (platform::IsSystemPath(path)) return false;
    HANDLE file =
        ::CreateFileW(platform::Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A new file is made whole beside its place and renamed into it.
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    const bool disk = DiskFileOf(file, target);
    ::CloseHandle(file);
    if (!disk || (target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  }
  BY_HANDLE_FILE_INFORMATION err{};
  if (!DiskFileOf(::GetStdHandle(STD_ERROR_HANDLE), err)) return true;
  return err.dwVolumeSerialNumber != target.dwVolumeSerialNumber ||
         err.nFileIndexHigh != target.nFileIndexHigh || err.nFileIndexLow != target.nFileIndexLow;
}

// The console's control handler runs on a thread of the system's own; there is nothing to hold back.
std::thread StartThreadWithoutInterrupts(std::function<void()> work) { return std::thread(std::move(work)); }

}  // namespace pw
