/*
 * Stores the program's settings and small lists in Options.ini through IniFile. Tables of keys
 * with member pointers tie each flag and colour to its Settings field, so loading, saving and
 * comparing walk the same lists. Colours become text through the platform name table or "$"
 * hexadecimal, and turn back through that table or ParseInteger. Each save first reloads the file
 * for update, writes only its own keys, and then saves the whole text once; any failure becomes
 * the same cannot-write message.
 */
#include "settings/settings.h"

#include <algorithm>
#include <cstdio>

#include "settings/ini_file.h"
#include "text/cp1252.h"
#include "text/messages.h"

namespace pw {
namespace {

constexpr std::string_view kNotAnInteger =
    "'%s' ist kein g\xfc"
    "ltiger Integerwert";
constexpr std::string_view kCannotWrite = "In %s kann nicht geschrieben werden";

constexpr std::string_view kSettingsSection = "Einstellungen";
constexpr std::string_view kHighlightSection = "Highlight";
constexpr std::string_view kGothicSection = "Gothic";
constexpr std::string_view kRecentSection =
    "Zuletzt ge\xf6"
    "ffnet";

constexpr std::string_view kFileDialogSection = "Dateiauswahl";
constexpr std::string_view kLastFolderKey = "Ordner";

struct ColourName {
  std::string_view name;
  uint32_t value;
};

constexpr uint32_t kSystem = 0xFF000000;

// The platform's colour names, in its own order (the first name of a value is the one written).
constexpr ColourName kColourTable[] = {
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", kSystem + 10},
    {"clActiveCaption", kSystem + 2},
    {"clAppWorkSpace", kSystem + 12},
    {"clBackground", kSystem + 1},
    {"clBtnFace", kSystem + 15},
    {"clBtnHighlight", kSystem + 20},
    {"clBtnShadow", kSystem + 16},
    {"clBtnText", kSystem + 18},
    {"clCaptionText", kSystem + 9},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", kSystem + 27},
    {"clGradientInactiveCaption", kSystem + 28},
    {"clGrayText", kSystem + 17},
    {"clHighlight", kSystem + 13},
    {"clHighlightText", kSystem + 14},
    {"clHotLight", kSystem + 26},
    {"clInactiveBorder", kSystem + 11},
    {"clInactiveCaption", kSystem + 3},
    {"clInactiveCaptionText", kSystem + 19},
    {"clInfoBk", kSystem + 24},
    {"clInfoText", kSystem + 23},
    {"clMenu", kSystem + 4},
    {"clMenuBar", kSystem + 30},
    {"clMenuHighlight", kSystem + 29},
    {"clMenuText", kSystem + 7},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", kSystem + 0},
    {"cl3DDkShadow", kSystem + 21},
    {"cl3DLight", kSystem + 22},
    {"clWindow", kSystem + 5},
    {"clWindowFrame", kSystem + 6},
    {"clWindowText", kSystem + 8},
};
static_assert(sizeof kColourTable / sizeof kColourTable[0] == 52, "the platform names 52 colours");

// Member pointers let one loop read, write or compare every flag; a flag added to Settings but not
// to kFlagKeys is skipped by all three.
struct FlagKey {
  std::string_view key;
  int Settings::*member;
};

constexpr FlagKey kFlagKeys[] = {
    {"SearchNpc", &Settings::SearchNpc},
    {"SearchHeads", &Settings::SearchHeads},
    {"Autovoice", &Settings::Autovoice},
};

// defaultText is what ReadString returns for a missing key, and it goes through TextToColour like
// stored text, so it must be a table name or a number ParseInteger accepts.
struct ColourKey {
  std::string_view key;
  uint32_t Settings::*member;
  std::string_view defaultText;
};

// Read order.
constexpr ColourKey kColourKeys[] = {
    {"Condition1", &Settings::Condition1, "$000080FF"},
    {"Condition2", &Settings::Condition2, "$00004080"},
    {"Gespraech", &Settings::Gespraech, "$00404080"},
    {"Kopf1", &Settings::Kopf1, "clRed"},
    {"Kopf2", &Settings::Kopf2, "clMaroon"},
    {"Message1", &Settings::Message1, "clBlue"},
    {"Message2", &Settings::Message2, "clNavy"},
    {"Code1", &Settings::Code1, "clGreen"},
    {"Code2", &Settings::Code2, "clTeal"},
};

// Write order: the end-of-conversation colour comes last in the file.
constexpr size_t kColourWriteOrder[] = {0, 1, 3, 4, 5, 6, 7, 8, 2};

// Returns -1 for anything that is no hex digit; ParseInteger also rejects digits at or above its
// base, so 'a' fails in decimal.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string OptionsPath(const std::string& appDir) { return appDir + kOptionsFileName; }

FileResult CannotWrite(const std::string& path) {
  return {false, FillTemplate(kCannotWrite, FullPath(path))};  // paths are UTF-8 already
}

// Reading trims blanks and drops a pair of enclosing quotes: such a value is written quoted.
std::string AsIniValue(const std::string& value) {
  // CR and LF are not tested here because every caller rejects values holding them first. Example:
  // "'x'" is written as "\"'x'\"", and reading strips only the outer pair.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; };
  const bool quotedAlready =
      value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
  if (!value.empty() && (blank(value.front()) || blank(value.back()) || quotedAlready)) {
    return "\"" + value + "\"";
  }
  return value;
}

std::string RecentKey(size_t index) { return "Datei" + std::to_string(index + 1); }

bool Contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// Only the fields named in kFlagKeys and kColourKeys are compared.
bool operator==(const Settings& a, const Settings& b) {
  for (const auto& f : kFlagKeys) {
    if (a.*f.member != b.*f.member) return false;
  }
  for (const auto& c : kColourKeys) {
    if (a.*c.member != b.*c.member) return false;
  }
  return true;
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  // Only spaces are skipped, not tabs; anything after the digits, a trailing blank included, fails
  // at HexDigit.
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Empty text, or a sign or prefix with no digits after it, ends here.
  if (i == n) return std::nullopt;
  // Hexadecimal fills all 32 bits; decimal stays within the signed range.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < n; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checking after every digit keeps value at most 0xFFFFFFFF before the next multiply, far from
    // uint64 overflow.
    if (value > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  // The negation wraps in unsigned arithmetic, so "-$1" gives 0xFFFFFFFF, which is -1.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

std::string ColourToText(uint32_t colour) {
  for (const auto& entry : kColourTable) {
    if (entry.value == colour) return std::string(entry.name);
  }
  // Ten bytes hold "$", eight digits and the terminator; 0x000080FF becomes "$000080FF", the same
  // text as the Condition1 default.
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(colour));
  return buffer;
}

std::optional<uint32_t> TextToColour(std::string_view text) {
  for (const auto& entry : kColourTable) {
    // Names are tried first, ignoring case, so "clred" gives 0x000000FF; otherwise a number such
    // as "-1" gives 0xFFFFFFFF through the cast.
    if (Cp1252EqualsNoCase(entry.name, text)) return entry.value;
  }
  const auto number = ParseInteger(text);
  if (!number) return std::nullopt;
  return static_cast<uint32_t>(*number);
}

LoadedSettings LoadSettings(const std::string& appDir) {
  const IniFile ini = ReadIniFile(OptionsPath(appDir));
  LoadedSettings loaded;
  Settings& s = loaded.settings;
  for (const auto& f : kFlagKeys) {
    // A flag falls back to 1 both when it is missing and when it cannot be parsed, so a bad flag
    // is never reported.
    const auto value = ParseInteger(ini.ReadString(kSettingsSection, f.key, "1"));
    s.*f.member = value ? *value : 1;
  }
  for (const auto& c : kColourKeys) {
    const std::string text = ini.ReadString(kHighlightSection, c.key, c.defaultText);
    // Every defaultText converts, so only stored text can fail here.
    const auto colour = TextToColour(text);
    if (colour) {
      s.*c.member = *colour;
      continue;
    }
    // One message for the first bad value is enough to make the user look at the file.
    if (loaded.error.empty()) loaded.error = FillTemplate(kNotAnInteger, Cp1252ToUtf8(text));
    // The key is recorded so that SaveSettings can leave its stored text alone while the colour
    // keeps its default.
    loaded.unreadableColours.emplace_back(c.key);
  }
  return loaded;
}

FileResult SaveSettings(const std::string& appDir, const Settings& settings, const LoadedSettings& loaded) {
  const std::string path = OptionsPath(appDir);
  IniFile ini;
  // The file is read again now: another program may have changed its other sections meanwhile.
  if (!LoadIniForUpdate(path, ini)) return CannotWrite(path);
  for (const auto& f : kFlagKeys) {
    ini.WriteString(kSettingsSection, f.key, std::to_string(settings.*f.member));
  }
  // The order matters only for missing keys: each new key goes after the section's last key line,
  // so Gespraech, at index 2, lands below the others.
  for (const size_t index : kColourWriteOrder) {
    const ColourKey& c = kColourKeys[index];
    const uint32_t value = settings.*c.member;
    // Example: Kopf1 held "bogus" and was loaded as clRed. If it is still clRed, nothing is
    // written and "bogus" stays; any other colour replaces it.
    if (Contains(loaded.unreadableColours, c.key) && value == loaded.settings.*c.member) continue;
    ini.WriteString(kHighlightSection, c.key, ColourToText(value));
  }
  if (!SaveIniFile(path, ini)) return CannotWrite(path);
  return {};
}

FileResult SaveSettings(const std::string& appDir, const Settings& settings) {
  // An empty LoadedSettings lists no unreadable colours, so every colour is written.
  return SaveSettings(appDir, settings, LoadedSettings{});
}

std::vector<std::string> LoadRecentFiles(const std::string& appDir) {
  const IniFile ini = ReadIniFile(OptionsPath(appDir));
  std::vector<std::string> files;
  // Found entries are packed together: Datei1 and Datei3 set, with Datei2 missing, give a list of
  // two entries.
  for (size_t i = 0; i < kRecentFileCount; ++i) {
    const auto path = ini.Find(kRecentSection, RecentKey(i));
    // A gap or a twice-named file edited in by hand is skipped.
    if (path && !path->empty() && !Contains(files, *path)) files.push_back(*path);
  }
  return files;
}

FileResult SaveRecentFiles(const std::string& appDir, const std::vector<std::string>& files) {
  const std::string path = OptionsPath(appDir);
  IniFile ini;
  if (!LoadIniForUpdate(path, ini)) return CannotWrite(path);
  std::vector<std::string> storable;
  for (const std::string& file : files) {
    // A line break would end the key's line.
    if (file.find_first_of("\r\n") == std::string::npos) storable.push_back(file);
  }
  // Keys are renumbered over the storable entries, and every key after them up to Datei8 is
  // deleted, so entries left from a longer earlier list vanish. Entries past the eighth are not
  // stored.
  for (size_t i = 0; i < kRecentFileCount; ++i) {
    if (i < storable.size()) {
      ini.WriteString(kRecentSection, RecentKey(i), AsIniValue(storable[i]));
    } else {
      ini.DeleteKey(kRecentSection, RecentKey(i));
    }
  }
  if (!SaveIniFile(path, ini)) return CannotWrite(path);
  return {};
}

std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path) {
  // Removal uses an exact match, so a path that differs only in letter case stays as a separate
  // entry. Example: [a, b, c] with b gives [b, a, c].
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  files.insert(files.begin(), path);
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

FileResult CannotWriteOptions(const std::string& path) { return CannotWrite(path); }

std::string LoadLastFolder(const std::string& appDir) {
  return ReadIniFile(OptionsPath(appDir)).ReadString(kFileDialogSection, kLastFolderKey, "");
}

// A folder holding a line break is not stored, and the call then returns success rather than an
// error.
FileResult SaveLastFolder(const std::string& appDir, const std::string& folder) {
  // A line break would end the key's line.
  if (folder.find_first_of("\r\n") != std::string::npos) return {};
  const std::string path = OptionsPath(appDir);
  IniFile ini;
  if (!LoadIniForUpdate(path, ini)) return CannotWrite(path);
  ini.WriteString(kFileDialogSection, kLastFolderKey, AsIniValue(folder));
  if (!SaveIniFile(path, ini)) return CannotWrite(path);
  return {};
}

std::string ReadGamePath(const std::string& appDir) {
  // ReadIniFile is used, so an unreadable file gives the default just as a missing one does.
  return ReadIniFile(OptionsPath(appDir)).ReadString(kGothicSection, "Pfad", "Kein Eintag");
}

}  // namespace pw
