/*
 * Starts a program with CreateProcessW, giving it inherited file handles for its standard streams.
 * The command line is rebuilt from UTF-8 arguments, quoted so the child's C runtime splits it back
 * into the same list. Output is read back from files in the scratch folder, which are then
 * deleted. No file-size limit is applied.
 */
#include <windows.h>

#include <cstdlib>

#include "support/child_process.h"
#include "test_files.h"

namespace pw::test {
namespace {

// One argument quoted the way the C runtime splits a command line again: backslashes count only
// before a quote, where they are doubled.
std::wstring Quoted(const std::wstring& arg) {
  // Example: the characters a\"b become "a\\\"b": one backslash before a quote becomes three, then
  // the escaped quote. A trailing backslash, as in C:\dir\, is doubled because the closing quote
  // follows.
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE InheritableFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  // bInheritHandle TRUE, together with bInheritHandles TRUE in CreateProcessW, passes these
  // handles to the child.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string ConverterPath() {
  if (const char* env = std::getenv("PW_CONVERT"); env != nullptr && *env != '\0') return env;
  wchar_t self[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  // A result of MAX_PATH means the path was cut off, so the bare name is used instead.
  if (n == 0 || n == MAX_PATH) return "plauderwerk-convert.exe";
  return (std::filesystem::path(self).parent_path() / "plauderwerk-convert.exe").u8string();
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::filesystem::path& scratch, std::optional<unsigned long>,
                     const ChildStreams& streams) {
  const std::filesystem::path outFile = scratch / ".stdout";
  const std::filesystem::path errFile = scratch / ".stderr";
  // The program name and arguments are read as UTF-8 and widened for the W calls.
  const std::wstring programW = std::filesystem::u8path(program).wstring();
  std::wstring commandLine = Quoted(programW);
  for (const auto& a : args) commandLine += L" " + Quoted(std::filesystem::u8path(a).wstring());

  ChildResult r;
  HANDLE out = streams.appendOut.empty() ? InheritableFile(outFile, GENERIC_WRITE, CREATE_ALWAYS)
                                         : InheritableFile(std::filesystem::u8path(streams.appendOut),
                                                           FILE_APPEND_DATA, OPEN_EXISTING);
  // Standard error always goes to errFile here; streams.err is not used.
  HANDLE err = InheritableFile(errFile, GENERIC_WRITE, CREATE_ALWAYS);
  // Without an input file, the child's standard input is INVALID_HANDLE_VALUE.
  HANDLE in = streams.in.empty()
                  ? INVALID_HANDLE_VALUE
                  : InheritableFile(std::filesystem::u8path(streams.in), GENERIC_READ, OPEN_EXISTING);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // The && stops before CreateProcessW if either output handle failed to open, and started is then
  // false.
  const bool started = out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
                       ::CreateProcessW(programW.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
  // The parent closes its copies at once, whatever happened; the child keeps the inherited ones.
  if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
  if (err != INVALID_HANDLE_VALUE) ::CloseHandle(err);
  if (in != INVALID_HANDLE_VALUE) ::CloseHandle(in);
  if (started) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    // exitCode stays -1 if the process never started or its code could not be read.
    if (::GetExitCodeProcess(process.hProcess, &code)) r.exitCode = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  r.out = ReadBytes(outFile);
  r.err = ReadBytes(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return r;
}

// RunChild ignores its unnamed fileSizeLimit parameter on this system.
bool HasFileSizeLimit() { return false; }

std::string NullDevice() { return "NUL"; }

}  // namespace pw::test
