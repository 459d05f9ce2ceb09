/*
 * Reads and writes the main window's position, size and maximised flag as keys of one INI section.
 * A table pairs each numeric key with a pointer to the matching WindowPlacement member, so load
 * and save walk the same four entries in the same order. Loading rejects the whole placement when
 * any number is missing or unparsable, or when the size is not positive. Saving reads the existing
 * file first, writes these keys and then saves the file.
 */
#include "settings/window_placement.h"

#include "settings/ini_file.h"
#include "settings/settings.h"

namespace pw {
namespace {

constexpr std::string_view kSection = "Hauptfenster";

struct NumberKey {
  std::string_view key;
  // Pointer to member: `placement.*member` reads or writes the named int of any WindowPlacement,
  // so one loop serves all four keys.
  int WindowPlacement::*member;
};

constexpr NumberKey kNumberKeys[] = {
    {"Links", &WindowPlacement::left},
    {"Oben", &WindowPlacement::top},
    {"Breite", &WindowPlacement::width},
    {"Hoehe", &WindowPlacement::height},
};

constexpr std::string_view kMaximizedKey = "Maximiert";

}  // namespace

bool operator==(const WindowPlacement& a, const WindowPlacement& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.maximized == b.maximized;
}

std::optional<WindowPlacement> LoadWindowPlacement(const std::string& appDir) {
  const IniFile ini = ReadIniFile(appDir + kOptionsFileName);
  WindowPlacement placement;
  for (const NumberKey& k : kNumberKeys) {
    const std::optional<std::string> text = ini.Find(kSection, k.key);
    const std::optional<int32_t> value = text ? ParseInteger(*text) : std::nullopt;
    // One missing or non-numeric key rejects everything instead of leaving that field at 0; for
    // example, Links=10 with Oben missing gives nullopt.
    if (!value) return std::nullopt;
    placement.*k.member = *value;
  }
  // Left and top may be zero or negative; only the size must be at least one pixel.
  if (placement.width <= 0 || placement.height <= 0) return std::nullopt;
  // Maximiert is optional: a missing key reads as "0", and any text that does not parse to exactly
  // 1 (for example "2" or "ja") counts as not maximised.
  placement.maximized = ParseInteger(ini.ReadString(kSection, kMaximizedKey, "0")) == 1;
  return placement;
}

FileResult SaveWindowPlacement(const std::string& appDir, const WindowPlacement& placement) {
  const std::string path = appDir + kOptionsFileName;
  IniFile ini;
  // Reading the existing file first keeps its other sections; if it cannot be read, nothing is
  // written.
  if (!LoadIniForUpdate(path, ini)) return CannotWriteOptions(path);
  for (const NumberKey& k : kNumberKeys)
    ini.WriteString(kSection, k.key, std::to_string(placement.*k.member));
  ini.WriteString(kSection, kMaximizedKey, placement.maximized ? "1" : "0");
  if (!SaveIniFile(path, ini)) return CannotWriteOptions(path);
  return {};
}

}  // namespace pw
