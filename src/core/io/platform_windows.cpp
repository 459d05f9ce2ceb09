// The file and console calls of file_io.h on Windows. Paths arrive as UTF-8 and go to the wide
// (UTF-16) calls, so that every name the file system can hold works, not only the ANSI code page's.

#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <string>
#include <vector>

#include "io/file_io.h"
#include "text/messages.h"

namespace pw {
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

// Our own error number for a folder where a file was expected (POSIX's EISDIR); outside the
// system's range, which ends below bit 29.
constexpr DWORD kIsFolder = 0x20000001;

// The system's reason in German: the common ones word for word as a German Windows gives them (and
// as the Linux build words them), the rest as the system describes them.
std::string Reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return "Das System kann die angegebene Datei nicht finden";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return "Das System kann den angegebenen Pfad nicht finden";
    case ERROR_ACCESS_DENIED:
      return "Zugriff verweigert";
    case kIsFolder:
      return "Zugriff verweigert (ein Ordner)";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet "
             "wird";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "Auf dem Datentr\xc3\xa4ger ist nicht gen\xc3\xbcgend Speicherplatz vorhanden";
    case ERROR_FILE_TOO_LARGE:
      return "Die Datei ist zu gro\xc3\x9f";
    case ERROR_WRITE_PROTECT:
      return "Der Datentr\xc3\xa4ger ist schreibgesch\xc3\xbctzt";
    case ERROR_FILENAME_EXCED_RANGE:
      return "Der Dateiname ist zu lang";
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

FileResult OpenFailure(const std::string& path, DWORD error) {
  return {false, FormatOpenError(FullPath(path), Reason(error))};
}

FileResult CreateFailure(const std::string& path, DWORD error) {
  return {false, FormatCreateError(FullPath(path), Reason(error))};
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Writes everything; 0 or the system's error.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return ::GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return 0;
}

std::wstring DirectoryOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"/\\");
  if (separator == std::wstring::npos) {
    // "C:name" lies in the drive's current folder.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring(L".");
  }
  return path.substr(0, separator + 1);
}

FileResult WriteDirectly(const std::string& path, const std::wstring& target, std::string_view bytes) {
  HANDLE file = ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return CreateFailure(path, ::GetLastError());
  const DWORD error = WriteAll(file, bytes);
  const DWORD closeError = ::CloseHandle(file) ? 0 : ::GetLastError();
  if (error != 0 || closeError != 0) return CreateFailure(path, error != 0 ? error : closeError);
  return {};
}

// A fresh temporary file beside the target; INVALID_HANDLE_VALUE and the error when none can be made.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& tmpPath, DWORD& error) {
  const std::wstring dir = DirectoryOf(target);
  const std::wstring prefix = dir + (dir.empty() || dir.back() == L'\\' || dir.back() == L'/' ? L"" : L"\\") +
                              L".pw-save-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    tmpPath = prefix + std::to_wstring(::GetTickCount64()) + L"-" + std::to_wstring(attempt);
    HANDLE file =
        ::CreateFileW(tmpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
  }
  return INVALID_HANDLE_VALUE;
}

// Into a temporary file, flushed to the disk, then in place of the target in one step: ReplaceFileW
// for an existing file (it keeps the old file's attributes and security, and the old file itself when
// it fails), MoveFileExW with write-through for a new one.
FileResult WriteThroughTemporary(const std::string& path, const std::wstring& target, std::string_view bytes,
                                 bool exists) {
  std::wstring tmpPath;
  DWORD error = 0;
  HANDLE file = CreateTemporaryBeside(target, tmpPath, error);
  if (file == INVALID_HANDLE_VALUE) return CreateFailure(path, error);
  error = WriteAll(file, bytes);
  if (error == 0 && !::FlushFileBuffers(file)) error = ::GetLastError();
  if (!::CloseHandle(file) && error == 0) error = ::GetLastError();
  if (error == 0) {
    bool replaced = exists && ::ReplaceFileW(target.c_str(), tmpPath.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    if (exists && !replaced) {
      error = ::GetLastError();
      // File systems without ReplaceFile (some network shares) still rename.
      if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
          error == ERROR_INVALID_PARAMETER) {
        error = 0;
        exists = false;
      }
    }
    if (!exists && error == 0 &&
        !::MoveFileExW(tmpPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      error = ::GetLastError();
    }
  }
  if (error != 0) {
    ::DeleteFileW(tmpPath.c_str());
    return CreateFailure(path, error);
  }
  return {};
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

// The absolute form, from the system: Wine's ReplaceFileW fails on a path relative to the drive's root
// ("/work/x.d"), which reaches us from Linux build scripts.
std::wstring Absolute(const std::wstring& path) {
  const DWORD n = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD written = ::GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return path;
  full.resize(written);
  return full;
}

}  // namespace

std::string FullPath(const std::string& path) {
  const bool drive = path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
  const bool share = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  if (drive || share) return path;
  return Utf8(Absolute(Wide(path)));
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const std::wstring wide = Wide(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return OpenFailure(path, kIsFolder);
  }
  HANDLE file =
      ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return OpenFailure(path, ::GetLastError());
  LARGE_INTEGER size{};
  if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    bytes.reserve(static_cast<size_t>(size.QuadPart));
  }
  std::vector<char> chunk(1 << 16);
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;  // the writer is done
      ::CloseHandle(file);
      bytes.clear();
      return OpenFailure(path, error);
    }
    if (n == 0) break;
    bytes.append(chunk.data(), n);
  }
  ::CloseHandle(file);
  return {};
}

FileResult WriteFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty()) return CreateFailure(path, ERROR_FILE_NOT_FOUND);
  std::wstring target = Absolute(Wide(path));
  DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    target = FinalPath(target);
    attributes = ::GetFileAttributesW(target.c_str());
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return CreateFailure(path, kIsFolder);
  }
  // A device (NUL, CON, COM1, a pipe) is no file to replace: it is written directly.
  HANDLE probe = ::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    const DWORD type = ::GetFileType(probe);
    ::CloseHandle(probe);
    if (type != FILE_TYPE_DISK) return WriteDirectly(path, target, bytes);
    return WriteThroughTemporary(path, target, bytes, true);
  }
  const DWORD error = ::GetLastError();
  if (error != ERROR_FILE_NOT_FOUND) return CreateFailure(path, error);
  return WriteThroughTemporary(path, target, bytes, false);
}

bool FileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsMissing(const std::string& path) {
  if (::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::string FileNameOf(const std::string& path) {
  const size_t separator = path.find_last_of("/\\:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || IsSeparator(dir.back()) || dir.back() == ':') return dir + name;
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
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

FileResult WriteStandardOutput(std::string_view bytes) {
  // WriteFile on the handle: the C runtime's text mode would turn every LF into CR LF.
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD error =
      out == nullptr || out == INVALID_HANDLE_VALUE ? ERROR_INVALID_HANDLE : WriteAll(out, bytes);
  if (error != 0) return {false, FormatCreateError("Standardausgabe", Reason(error))};
  return {};
}

void WriteStandardError(std::string_view text) {
  HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
  if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  if (::GetConsoleMode(err, &mode)) {
    // A console shows UTF-16 whatever its code page.
    const std::wstring wide = Wide(text);
    DWORD written = 0;
    ::WriteConsoleW(err, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  WriteAll(err, text);
}

}  // namespace pw
