// Looks at the Windows downloads as Windows itself shows them, for the test under Wine:
//   win_probe version FILE          the version information Explorer shows under Properties ->
//                                   Details, the number of icons and the manifest, one "Key=value"
//                                   a line
//   win_probe texts TITLE           the texts of the visible window TITLE and of its controls, one a
//                                   line (what the installer says)
//   win_probe console OUT PROGRAM ARG
//                                   starts PROGRAM with ARG as cmd starts a window program: from
//                                   its console (run it in one: wineconsole under Wine) and without
//                                   standard streams; waits for it and writes what it wrote into the
//                                   console and "Rückgabewert=N" into the file OUT
// Everything is written as UTF-8. Exit 1 when the file, the window or the program is not there.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

// Our own standard output, kept before a console of our own takes its place.
HANDLE g_output = INVALID_HANDLE_VALUE;

void Print(const std::string& text) {
  DWORD written = 0;
  ::WriteFile(g_output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void PrintLine(const std::wstring& line) { Print(Utf8(line) + "\n"); }

// One line of text: line breaks shown as "\n", so that each control stays on its line.
std::wstring OneLine(std::wstring text) {
  std::wstring out;
  for (const wchar_t c : text) {
    if (c == L'\r') continue;
    out += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
  }
  return out;
}

BOOL CALLBACK CountIcon(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int Version(const std::wstring& file) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) {
    PrintLine(L"Versionsinformation=keine");
    return 1;
  }
  std::vector<BYTE> info(size);
  if (!::GetFileVersionInfoW(file.c_str(), 0, size, info.data())) return 1;
  struct Translation {
    WORD language;
    WORD codePage;
  }* translations = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
      length < sizeof(Translation)) {
    return 1;
  }
  wchar_t block[64];
  wsprintfW(block, L"\\StringFileInfo\\%04x%04x\\", translations[0].language, translations[0].codePage);
  PrintLine(L"Sprache=" + std::to_wstring(translations[0].language));
  for (const wchar_t* key : {L"ProductName", L"ProductVersion", L"FileVersion", L"CompanyName", L"FileDescription",
                             L"LegalCopyright", L"OriginalFilename", L"InternalName"}) {
    wchar_t* value = nullptr;
    UINT chars = 0;
    const std::wstring path = std::wstring(block) + key;
    if (::VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &chars) && chars > 0) {
      PrintLine(std::wstring(key) + L"=" + std::wstring(value, wcsnlen(value, chars)));
    }
  }
  HMODULE module = ::LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return 1;
  int icons = 0;
  ::EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, CountIcon, reinterpret_cast<LONG_PTR>(&icons));
  PrintLine(L"Symbole=" + std::to_wstring(icons));
  if (HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */)) {
    const DWORD bytes = ::SizeofResource(module, found);
    const char* text = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
    if (text != nullptr) Print("Manifest=" + std::string(text, bytes) + "\n");
  }
  ::FreeLibrary(module);
  return 0;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
  if (!::IsWindowVisible(control)) return TRUE;
  wchar_t className[64] = L"";
  ::GetClassNameW(control, className, 64);
  const LRESULT length = ::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcsnlen(text.c_str(), text.size()));
  // An icon's control holds a resource number (0xFFFF and the number), no text. A long text (the
  // licence) is cut short.
  if (text.size() > 300) text = text.substr(0, 300) + L"\u2026";
  if (!text.empty() && text[0] != L'\xffff') PrintLine(std::wstring(className) + L": " + OneLine(text));
  return TRUE;
}

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

// The visible one: a program may keep hidden windows of the same title.
BOOL CALLBACK FindVisible(HWND window, LPARAM search) {
  auto& s = *reinterpret_cast<Search*>(search);
  wchar_t text[256] = L"";
  ::GetWindowTextW(window, text, 256);
  // NSIS adds a blank to the caption of its inner pages.
  std::wstring title = text;
  while (!title.empty() && title.back() == L' ') title.pop_back();
  if (::IsWindowVisible(window) && s.title == title) {
    s.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK PrintTitle(HWND window, LPARAM) {
  wchar_t title[256] = L"";
  ::GetWindowTextW(window, title, 256);
  if (::IsWindowVisible(window) && title[0] != L'\0') PrintLine(std::wstring(L"  sichtbar: ") + title);
  return TRUE;
}

int Texts(const std::wstring& title) {
  Search search{title};
  ::EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
  HWND window = search.found;
  if (window == nullptr) {
    PrintLine(L"kein Fenster " + title);
    ::EnumWindows(PrintTitle, 0);
    return 1;
  }
  PrintLine(L"Titel: " + title);
  ::EnumChildWindows(window, PrintControl, 0);
  return 0;
}

int Console(const std::wstring& output, const std::wstring& program, const std::wstring& argument) {
  // Run inside a console (cmd; wineconsole under Wine); one is made when there is none.
  HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  if (screen == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(screen, &buffer)) {
    ::FreeConsole();
    if (!::AllocConsole()) return 1;
    screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  }
  // As wide as Windows' own console is by default (120 columns; Wine's is 80), and tall enough that
  // nothing scrolls out: each line of the help stays one row.
  if (::GetConsoleScreenBufferInfo(screen, &buffer)) {
    ::SetConsoleScreenBufferSize(screen, COORD{std::max<SHORT>(buffer.dwSize.X, 120), std::max<SHORT>(buffer.dwSize.Y, 1000)});
  }
  const COORD start = ::GetConsoleScreenBufferInfo(screen, &buffer) ? buffer.dwCursorPosition : COORD{0, 0};
  // As cmd starts a window program: none of our handles, no standard streams.
  std::wstring commandLine = L"\"" + program + L"\" " + argument;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return 1;
  }
  ::WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (!::GetConsoleScreenBufferInfo(screen, &buffer)) return 1;
  std::string text;
  for (SHORT row = start.Y; row <= buffer.dwCursorPosition.Y; ++row) {
    std::wstring line(static_cast<size_t>(buffer.dwSize.X), L' ');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
    line.resize(read);
    while (!line.empty() && line.back() == L' ') line.pop_back();
    text += Utf8(line) + "\n";
  }
  while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) text.pop_back();
  text += "R\xc3\xbc" "ckgabewert=" + std::to_string(code) + "\n";
  g_output = ::CreateFileW(output.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (g_output == INVALID_HANDLE_VALUE) return 1;
  Print(text);
  ::CloseHandle(g_output);
  return 0;
}

}  // namespace

int main() {
  g_output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  int count = 0;
  wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (args == nullptr || count < 3) {
    Print("Aufruf: win_probe version DATEI | texts TITEL | console AUSGABE PROGRAMM ARGUMENT\n");
    return 2;
  }
  const std::wstring command = args[1];
  if (command == L"version") return Version(args[2]);
  if (command == L"texts") return Texts(args[2]);
  if (command == L"console" && count == 5) return Console(args[2], args[3], args[4]);
  Print("unbekannter Befehl\n");
  return 2;
}
