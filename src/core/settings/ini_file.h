#pragma once
// Options.ini read and written the way the Windows profile functions do it, but on the file's text in
// memory, so that a save touches nothing but the values it sets and writes the file once.
//
// Rules (the same as GetPrivateProfileString / WritePrivateProfileString):
// - A line ends at LF; a CR before it belongs to the line end. Bytes are Windows-1252.
// - A section line is "[" (after blanks) ... "]"; its name is everything between "[" and the last "]",
//   untrimmed. The first section of a name counts; later ones of the same name are never read.
// - A key line is "name=value": the name is trimmed of blanks, the value of blanks on both sides, and
//   a value wholly enclosed in a matching pair of ' or " loses that pair. A line without "=" is no
//   key; a line whose first non-blank is ";" is a comment. Blanks are space, tab, CR, VT, FF and ^Z.
// - Section and key names are matched ignoring case (Windows-1252 letters included).
// - Writing replaces the value where it stands (the line keeps its own key spelling and the text up to
//   the value) or leaves the line alone when it already reads as the new value. A missing key
//   goes right after the last key line of its section (after the header when it has none), so blank
//   lines and comments that end the section stay below it; a missing section goes at the end of the
//   file. New lines end in CR LF. Every other byte of the file stays as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_io.h"

namespace pw {

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view bytes);

  // The value as the profile functions return it; nullopt when the section or key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

  // `value` is stored as given (Windows-1252, no line break).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key's line (the first of its name, the one that is read); nothing else changes.
  void DeleteKey(std::string_view section, std::string_view key);

  // The whole file as it would be written.
  std::string Text() const;

 private:
  struct KeyLine {
    size_t index;
    size_t valueBegin;  // byte offsets in the line of the raw (trimmed, still quoted) value
    size_t valueEnd;
  };
  // The section's header line, and the line after which a new key goes.
  struct SectionSpan {
    size_t header;
    size_t lastKey;
  };

  std::optional<SectionSpan> FindSection(std::string_view section) const;
  std::optional<KeyLine> FindKey(const SectionSpan& span, std::string_view key) const;
  void InsertLine(size_t at, std::string body);

  std::vector<std::string> lines_;  // each with its own line end ("\r\n", "\n" or none for the last)
};

// Reads the file for lookups: a missing or unreadable file reads as empty, as it does for the
// profile functions.
IniFile ReadIniFile(const std::string& path);

// Reads the file before it is changed: a missing file gives an empty IniFile; a file that exists but
// cannot be read is an error, so that it is never replaced by a file without its other lines.
FileResult LoadIniForUpdate(const std::string& path, IniFile& ini);

// Writes the whole text once through WriteFileSafely.
FileResult SaveIniFile(const std::string& path, const IniFile& ini);

}  // namespace pw
