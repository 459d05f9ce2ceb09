/*
 * Keeps an INI file as its original lines, each with its own line end, so that any byte not
 * written to stays as it was. Lookups find the first section whose header matches without regard
 * to letter case and search keys only within it, up to its last content line. Writes change a
 * value in place, insert a new key after the section's last content line, or append a new section
 * at the end, giving new lines CRLF endings. Text joins the lines back together, and the free
 * functions read, load and save whole files.
 */
#include "settings/ini_file.h"

#include <algorithm>

#include "text/cp1252.h"

namespace pw {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kUtf8Bom = "\xef\xbb\xbf";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1a'; }

// The line without its LF and without the blanks around its text, as offsets into the line.
struct Trimmed {
  size_t begin;
  size_t end;
};

// Offsets are returned rather than a view, so callers can slice the untrimmed line and keep its
// blanks and line end.
Trimmed TrimLine(std::string_view line, bool firstLine) {
  size_t end = line.size();
  if (end > 0 && line[end - 1] == '\n') --end;
  size_t begin = 0;
  // Notepad's UTF-8 mark would otherwise hide the first section.
  if (firstLine && line.substr(0, kUtf8Bom.size()) == kUtf8Bom) begin = kUtf8Bom.size();
  while (begin < end && IsBlank(line[begin])) ++begin;
  while (end > begin && IsBlank(line[end - 1])) --end;
  return {begin, end};
}

// The section name of a header line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line, bool firstLine) {
  const Trimmed t = TrimLine(line, firstLine);
  if (t.begin == t.end || line[t.begin] != '[') return std::nullopt;
  // The last "]" within the trimmed text closes the name: "  [Editor]  \r\n" trims to begin 2, end
  // 10, close 9, and yields "Editor". A "[" with no "]" after it is no header.
  const size_t close = line.substr(0, t.end).rfind(']');
  if (close == std::string_view::npos || close <= t.begin) return std::nullopt;
  return line.substr(t.begin + 1, close - t.begin - 1);
}

// Blank lines and comments do not count as the content of a section.
bool IsContentLine(std::string_view line, bool firstLine) {
  const Trimmed t = TrimLine(line, firstLine);
  return t.begin < t.end && line[t.begin] != ';';
}

struct ParsedKey {
  std::string_view name;
  size_t valueBegin;
  size_t valueEnd;
};

std::optional<ParsedKey> ParseKeyLine(std::string_view line, bool firstLine) {
  const Trimmed t = TrimLine(line, firstLine);
  // Blank lines, comments and section headers are never keys.
  if (t.begin == t.end || line[t.begin] == ';' || SectionName(line, firstLine)) return std::nullopt;
  // "=" is searched only in the trimmed text; the name loses the blanks before it and the value
  // those after it, so "Name = Held\r\n" gives "Name" and "Held". The value's offsets leave out
  // the trailing blanks and the line end.
  const size_t eq = line.substr(0, t.end).find('=', t.begin);
  if (eq == std::string_view::npos) return std::nullopt;
  size_t nameEnd = eq;
  while (nameEnd > t.begin && IsBlank(line[nameEnd - 1])) --nameEnd;
  size_t valueBegin = eq + 1;
  while (valueBegin < t.end && IsBlank(line[valueBegin])) ++valueBegin;
  return ParsedKey{line.substr(t.begin, nameEnd - t.begin), valueBegin, std::max(valueBegin, t.end)};
}

std::string_view Unquote(std::string_view value) {
  // Quotes are removed only when both ends have the same quote character and the value is at least
  // two characters long.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool HasLineEnd(const std::string& line) { return !line.empty() && line.back() == '\n'; }

}  // namespace

// Each line keeps its LF; only a last line may lack one, and empty input gives no lines.
IniFile::IniFile(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    const size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
    lines_.emplace_back(bytes.substr(start, end - start));
    start = end;
  }
}

std::optional<IniFile::SectionSpan> IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i], i == 0);
    if (!name || !Cp1252EqualsNoCase(*name, section)) continue;
    // lastKey starts at the header, so a section without content spans only its header line.
    // Comments and blank lines after the last key fall outside the span.
    SectionSpan span{i, i};
    for (size_t k = i + 1; k < lines_.size() && !SectionName(lines_[k], false); ++k) {
      if (IsContentLine(lines_[k], false)) span.lastKey = k;
    }
    return span;
  }
  return std::nullopt;
}

std::optional<IniFile::KeyLine> IniFile::FindKey(const SectionSpan& span, std::string_view key) const {
  // The first matching key wins when a key is written twice.
  for (size_t k = span.header + 1; k <= span.lastKey; ++k) {
    const auto parsed = ParseKeyLine(lines_[k], false);
    if (parsed && Cp1252EqualsNoCase(parsed->name, key)) {
      return KeyLine{k, parsed->valueBegin, parsed->valueEnd};
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const auto span = FindSection(section);
  if (!span) return std::nullopt;
  const auto found = FindKey(*span, key);
  if (!found) return std::nullopt;
  const std::string& line = lines_[found->index];
  return std::string(
      Unquote(std::string_view(line).substr(found->valueBegin, found->valueEnd - found->valueBegin)));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  auto value = Find(section, key);
  return value ? std::move(*value) : std::string(defaultValue);
}

void IniFile::InsertLine(size_t at, std::string body) {
  // A last line without a line end gets CRLF first, so the new line does not run into it.
  if (at > 0 && !HasLineEnd(lines_[at - 1])) lines_[at - 1] += kCrLf;
  body += kCrLf;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(body));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string keyLine = std::string(key) + "=" + std::string(value);
  const auto span = FindSection(section);
  if (!span) {
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    InsertLine(lines_.size(), std::move(keyLine));
    return;
  }
  const auto found = FindKey(*span, key);
  if (!found) {
    InsertLine(span->lastKey + 1, std::move(keyLine));
    return;
  }
  std::string& line = lines_[found->index];
  const size_t length = found->valueEnd - found->valueBegin;
  // What reads as the value already is left alone, so reading and writing back changes no byte.
  if (Unquote(std::string_view(line).substr(found->valueBegin, length)) == value) return;
  // The whole value span is replaced, quotes included, while the line's leading text and its line
  // end stay as they were.
  line.replace(found->valueBegin, length, value);
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  const auto span = FindSection(section);
  if (!span) return;
  const auto found = FindKey(*span, key);
  if (!found) return;
  // Only the first matching line is removed; any later duplicates stay.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(found->index));
}

std::string IniFile::Text() const {
  size_t total = 0;
  for (const auto& line : lines_) total += line.size();
  std::string text;
  text.reserve(total);
  for (const auto& line : lines_) text += line;
  return text;
}

IniFile ReadIniFile(const std::string& path) {
  std::string bytes;
  // An unreadable file reads as empty, with no error reported.
  if (!ReadWholeFile(path, bytes)) return IniFile();
  return IniFile(bytes);
}

FileResult LoadIniForUpdate(const std::string& path, IniFile& ini) {
  // A missing file counts as success with an empty file. On any other failure, `ini` is left
  // untouched and the failure is returned.
  if (IsMissing(path)) {
    ini = IniFile();
    return {};
  }
  std::string bytes;
  FileResult result = ReadWholeFile(path, bytes);
  if (result) ini = IniFile(bytes);
  return result;
}

FileResult SaveIniFile(const std::string& path, const IniFile& ini) {
  return WriteFileSafely(path, ini.Text());
}

}  // namespace pw
