/*
 * Keeps one path in its own Options.ini section through IniFile. Loading reads the key, or gives
 * empty when it is missing. Saving rejects line breaks, then reloads the file for update. It
 * removes the key for an empty path or writes it, quoted when needed, and saves the text once.
 * Each failure gives the same message.
 */
#include "settings/mod_setting.h"

#include "settings/ini_file.h"
#include "settings/settings.h"
#include "text/messages.h"

namespace pw {
namespace {

constexpr std::string_view kSection = "Skripte des Mods";
constexpr std::string_view kKey = "Pfad";

std::string OptionsPathIn(const std::string& appDir) { return appDir + kOptionsFileName; }

// A value the profile functions would trim or unquote is written quoted.
std::string Stored(const std::string& value) {
  // Example: a path with a leading space, or one wholly enclosed in '…', is stored inside double
  // quotes, and reading strips just that pair, giving the path back unchanged.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; };
  const bool quoted =
      value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  if (!value.empty() && (blank(value.front()) || blank(value.back()) || quoted)) return "\"" + value + "\"";
  return value;
}

}  // namespace

std::string LoadModScriptsSetting(const std::string& appDir) {
  return ReadIniFile(OptionsPathIn(appDir)).ReadString(kSection, kKey, "");
}

FileResult SaveModScriptsSetting(const std::string& appDir, const std::string& path) {
  const std::string file = OptionsPathIn(appDir);
  const FileResult cannot{false, FillTemplate("In %s kann nicht geschrieben werden", FullPath(file))};
  // A line break would end the key's line.
  if (path.find_first_of("\r\n") != std::string::npos) return cannot;
  IniFile ini;
  if (!LoadIniForUpdate(file, ini)) return cannot;
  if (path.empty()) {
    ini.DeleteKey(kSection, kKey);
  } else {
    ini.WriteString(kSection, kKey, Stored(path));
  }
  if (!SaveIniFile(file, ini)) return cannot;
  return {};
}

}  // namespace pw
