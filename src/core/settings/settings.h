#pragma once
// The program's settings in Options.ini: three on/off flags and nine highlight colours, read at
// start-up and written at exit; and the game folder entry that only the NPC button check reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_io.h"

namespace pw {

inline constexpr char kOptionsFileName[] = "Options.ini";

// Colours are in the platform's encoding: red in the lowest byte, then green, then blue; system
// colours carry $FF in the highest byte.
struct Settings {
  // 1 means on; every reader tests for exactly 1.
  int SearchNpc = 1;
  int SearchHeads = 1;
  int Autovoice = 1;

  uint32_t Condition1 = 0x000080FF;
  uint32_t Condition2 = 0x00004080;
  uint32_t Gespraech = 0x00404080;
  uint32_t Kopf1 = 0x000000FF;     // clRed
  uint32_t Kopf2 = 0x00000080;     // clMaroon
  uint32_t Message1 = 0x00FF0000;  // clBlue
  uint32_t Message2 = 0x00800000;  // clNavy
  uint32_t Code1 = 0x00008000;     // clGreen
  uint32_t Code2 = 0x00808000;     // clTeal
};

bool operator==(const Settings& a, const Settings& b);
inline bool operator!=(const Settings& a, const Settings& b) { return !(a == b); }

// A decimal number, or a hexadecimal one after "$" or "0x", optionally signed, after leading blanks,
// with nothing after it. Decimals must fit 32 signed bits; hexadecimals may use all 32 bits
// ("$FFFFFFFF" is -1). nullopt for anything else, the empty text included.
std::optional<int32_t> ParseInteger(std::string_view text);

// The colour table's name of the value, else "$" and eight capital hex digits.
std::string ColourToText(uint32_t colour);
// A name of the colour table (any letter case) or a number as ParseInteger reads it.
std::optional<uint32_t> TextToColour(std::string_view text);

// What LoadSettings found, and what SaveSettings needs to write back only what was loaded.
struct LoadedSettings {
  Settings settings;
  // UTF-8 "'%s' ist kein gültiger Integerwert" for the first colour value that is no colour; empty
  // when every colour converted. Such a key keeps its default in `settings`.
  std::string error;
  // Keys whose stored text is no colour; their text stays in the file unless the colour is changed.
  std::vector<std::string> unreadableColours;
};

// Reads appDir + "Options.ini" (appDir ends with '/'). A missing or unreadable file gives the
// defaults; a bad integer gives its default silently; a bad colour is reported in `error`, and every
// other value is still loaded.
LoadedSettings LoadSettings(const std::string& appDir);

// Writes the flags and colours into appDir + "Options.ini", keeping every other line of the file, or
// creates it. A colour of `loaded.unreadableColours` is written only when it differs from the value
// that was loaded for it (its default). Never throws: a failure gives
// "In %s kann nicht geschrieben werden" (the full file name in place of %s, UTF-8) and leaves the old
// file as it was.
FileResult SaveSettings(const std::string& appDir, const Settings& settings, const LoadedSettings& loaded);
FileResult SaveSettings(const std::string& appDir, const Settings& settings);

// The lists last opened or saved, newest first, at most kRecentFileCount. They live in a section of
// their own, "[Zuletzt geöffnet]" with keys Datei1 to Datei8; the paths are stored in UTF-8 as the
// program holds them, so that any file name comes back as it was.
inline constexpr size_t kRecentFileCount = 8;
std::vector<std::string> LoadRecentFiles(const std::string& appDir);
// Rewrites only that section's keys (a key beyond the list's end is removed); every other byte of the
// file stays. Fails as SaveSettings does.
FileResult SaveRecentFiles(const std::string& appDir, const std::vector<std::string>& files);
// `path` moved to the front (an earlier entry of it removed), cut to kRecentFileCount.
std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path);

// The failure of a write of Options.ini at `path`, as SaveSettings reports it; for the sections that
// are written on their own.
FileResult CannotWriteOptions(const std::string& path);

// The folder a file dialog was last used in (UTF-8, as the program holds paths), for the next dialog
// when no open list suggests one. It lives in a section of its own, "[Dateiauswahl]" with the key
// Ordner; empty when none is kept.
std::string LoadLastFolder(const std::string& appDir);
// Rewrites only that key; every other byte of the file stays. Fails as SaveSettings does.
FileResult SaveLastFolder(const std::string& appDir, const std::string& folder);

// [Gothic] Pfad, Windows-1252 as stored; "Kein Eintag" when missing. Never written.
std::string ReadGamePath(const std::string& appDir);

}  // namespace pw
