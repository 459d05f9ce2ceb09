/*
 * Finds the root .src script list and expands it into an ordered list of script files. Each .src
 * line is a path relative to its .src's folder, with '\' or '/' between parts, and is matched
 * against disk names in any letter case. A line may end in a wildcard or name another .src, which
 * is read at that point. FolderCache lists each folder once and answers lookups by folded names;
 * SrcReader walks the lines and collects files without duplicates, every folder looked into, every
 * .src read and one message per missing path. Paths are kept as UTF-8, while shown paths are
 * Windows-1252.
 */
#include "mod/gothic_src.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_set>

#include "io/file_io.h"
#include "text/cp1252.h"
#include "text/no_case.h"

namespace pw::mod {
namespace {

namespace fs = std::filesystem;

// u8path reads the bytes as UTF-8 whatever the native path encoding is.
fs::path PathOf(const std::string& utf8) { return fs::u8path(utf8); }

std::string Utf8Of(const fs::path& path) { return path.u8string(); }

// The lead byte sets how many continuation bytes (10xxxxxx) must follow. For example, "\xC3\xA4"
// passes, while a lone "\xE4" fails because it announces two continuation bytes that are not
// there.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    if (b >= 0x80) {
      if ((b & 0xE0) == 0xC0) {
        extra = 1;
      } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
      } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
      } else {
        return false;
      }
    }
    for (size_t k = 1; k <= extra; ++k) {
      // The size check stops a sequence cut off by the end of the text from reading past it.
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// A name folded for comparing: Windows-1252 capitals. A disk name in UTF-8 is read as the characters
// it holds; one that is no UTF-8 as Windows-1252 bytes.
std::string FoldDiskName(const std::string& name) {
  const std::string cp1252 = IsValidUtf8(name) ? Utf8ToCp1252(name) : name;
  std::string key(cp1252);
  const unsigned char* upper = Cp1252UpperTable();
  for (char& c : key) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  return key;
}

std::string Fold(std::string_view cp1252) {
  std::string key(cp1252);
  const unsigned char* upper = Cp1252UpperTable();
  for (char& c : key) c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  return key;
}

// '*' any run of characters, '?' one; both texts already folded.
bool GlobMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  size_t starP = std::string_view::npos;
  size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct FolderEntry {
  std::string name;  // on disk (UTF-8)
  std::string key;   // folded
  bool isFolder = false;
};

// Each folder is listed once per reading, however many lines look into it.
class FolderCache {
 public:
  // Null when the folder cannot be listed.
  const std::vector<FolderEntry>* list(const std::string& folder) {
    const auto found = folders_.find(folder);
    // A folder that could not be listed stays cached as unreadable and is not tried again.
    if (found != folders_.end()) return found->second.readable ? &found->second.entries : nullptr;
    Listing& listing = folders_[folder];
    std::error_code error;
    fs::directory_iterator it(PathOf(folder), error);
    if (error) return nullptr;
    listing.readable = true;
    for (const fs::directory_entry& entry : it) {
      FolderEntry e;
      e.name = Utf8Of(entry.path().filename());
      e.key = FoldDiskName(e.name);
      std::error_code typeError;
      // If the type cannot be read, is_directory returns false, so the entry counts as a file.
      e.isFolder = entry.is_directory(typeError);
      listing.entries.push_back(std::move(e));
    }
    // Name order (letter case ignored), as a wildcard's matches are read.
    std::sort(listing.entries.begin(), listing.entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
      // Names with the same folded key are ordered by raw name, so the order does not depend on
      // listing order.
      return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    return &listing.entries;
  }

  // The entry whose name is `part` in any letter case; the exact spelling first.
  const FolderEntry* find(const std::string& folder, std::string_view part, bool wantFolder) {
    const std::vector<FolderEntry>* entries = list(folder);
    if (entries == nullptr) return nullptr;
    const std::string key = Fold(part);
    // If a folder holds both "gothic.src" and "Gothic.src", a search for "Gothic.src" returns the
    // exact spelling. Otherwise it returns the first match in sort order.
    const std::string exact = Cp1252ToUtf8(part);
    const FolderEntry* any = nullptr;
    for (const FolderEntry& e : *entries) {
      if (e.key != key || e.isFolder != wantFolder) continue;
      if (e.name == exact) return &e;
      if (any == nullptr) any = &e;
    }
    return any;
  }

 private:
  struct Listing {
    bool readable = false;
    std::vector<FolderEntry> entries;
  };
  std::map<std::string, Listing> folders_;
};

std::string Join(const std::string& folder, const std::string& name) {
  return Utf8Of(PathOf(folder) / PathOf(name));
}

std::string ParentOf(const std::string& path) { return Utf8Of(PathOf(path).parent_path()); }

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && Cp1252EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

class SrcReader {
 public:
  explicit SrcReader(ScriptFileList& out) : out_(out), base_(ParentOf(out.srcPath)) {}

  void read(const std::string& srcPath) {
    // reading_ holds only the .src files being read right now, so a cycle such as A to B to A
    // stops. It is emptied afterwards, so a .src listed twice in a row is read twice.
    if (!reading_.insert(srcPath).second) return;  // a .src that lists itself
    out_.srcFiles.push_back(srcPath);
    std::string bytes;
    const FileResult result = ReadWholeFile(srcPath, bytes);
    const std::string shownSrc = shown(srcPath);
    if (!result) {
      out_.messages.push_back({shownSrc, 0, Utf8ToCp1252(result.message)});
    } else {
      const std::string folder = ParentOf(srcPath);
      uint32_t lineNumber = 0;
      size_t start = 0;
      // Lines end at "\r\n", '\r' or '\n'. The part after the last break is still passed on, so
      // "a\nb" gives "a" and "b", while "a\n" gives "a" and an empty line that entry ignores.
      while (start <= bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        ++lineNumber;
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
          ++end;
        start = end + 1;
        entry(folder, shownSrc, lineNumber, line);
        if (end >= bytes.size()) break;
      }
    }
    reading_.erase(srcPath);
  }

 private:
  void entry(const std::string& folder, const std::string& shownSrc, uint32_t lineNumber,
             std::string_view line) {
    // Text after "//" is ignored, and control bytes and blanks are trimmed from both ends.
    if (const size_t comment = line.find("//"); comment != std::string_view::npos)
      line = line.substr(0, comment);
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ') line.remove_prefix(1);
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
    if (line.empty()) return;
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == '\\' || line[i] == '/') {
        // Empty parts from doubled separators are dropped, so "AI\\\\X.D" gives "AI" and "X.D".
        if (i > from) parts.push_back(line.substr(from, i - from));
        from = i + 1;
      }
    }
    std::string at = folder;
    watch(at);
    // Every part but the last is a folder. "." is skipped, ".." goes up lexically without a disk
    // lookup, and any other part must exist as a folder in some letter case.
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
      if (parts[k] == ".") continue;
      if (parts[k] == "..") {
        at = ParentOf(at);
      } else {
        const FolderEntry* sub = folders_.find(at, parts[k], true);
        if (sub == nullptr) {
          missing(shownSrc, lineNumber, line, "Der Ordner von \x84");
          return;
        }
        at = Join(at, sub->name);
      }
      watch(at);
    }
    const std::string_view last = parts.back();
    // A wildcard only counts in the last part and matches files only, in the cache's sorted order.
    if (last.find_first_of("*?") != std::string_view::npos) {
      const std::vector<FolderEntry>* entries = folders_.list(at);
      if (entries == nullptr) {
        missing(shownSrc, lineNumber, line, "Der Ordner von \x84");
        return;
      }
      const std::string pattern = Fold(last);
      // A copy: reading a matched .src may list further folders.
      const std::vector<FolderEntry> matches = *entries;
      for (const FolderEntry& e : matches) {
        if (!e.isFolder && GlobMatch(pattern, e.key)) add(Join(at, e.name), e.name);
      }
      return;
    }
    const FolderEntry* file = folders_.find(at, last, false);
    if (file == nullptr) {
      missing(shownSrc, lineNumber, line, "Die Datei \x84");
      return;
    }
    add(Join(at, file->name), file->name);
  }

  void add(const std::string& path, const std::string& name) {
    // A .src is read at once, so its files take this place in the list. Any other file is added
    // only the first time its full path is seen.
    if (EndsWithNoCase(name, ".src")) {
      read(path);
      return;
    }
    if (!seen_.insert(path).second) return;
    out_.files.push_back({path, shown(path)});
  }

  void missing(const std::string& shownSrc, uint32_t lineNumber, std::string_view line,
               std::string_view what) {
    // Once per path, however often (and in whatever letter case) it is listed.
    if (!missingReported_.insert(Fold(line)).second) return;
    std::string text(what);
    text.append(line).append("\x93 fehlt");
    out_.messages.push_back({shownSrc, lineNumber, std::move(text)});
  }

  void watch(const std::string& folder) {
    // Each folder is recorded once, in the order it was first visited.
    if (watched_.insert(folder).second) out_.folders.push_back(folder);
  }

  // The path relative to the folder of Gothic.src, '/' between parts, Windows-1252.
  std::string shown(const std::string& path) const {
    const fs::path relative = PathOf(path).lexically_relative(PathOf(base_));
    // An empty relative path (no lexical relation to the base) shows the full path instead.
    const std::string text = relative.empty() ? path : relative.generic_u8string();
    return IsValidUtf8(text) ? Utf8ToCp1252(text) : text;
  }

  ScriptFileList& out_;
  std::string base_;
  FolderCache folders_;
  std::unordered_set<std::string> seen_;
  std::unordered_set<std::string> reading_;
  std::unordered_set<std::string> missingReported_;
  std::set<std::string> watched_;
};

}  // namespace

// The setting may name a file, which is used as it is, or a folder. In a folder, Gothic.src is
// looked for directly and then inside a subfolder named Content, in any letter case.
bool FindGothicSrc(const std::string& setting, std::string& srcPath, std::string& error) {
  if (setting.empty()) {
    error = "Kein Ordner der Skripte angegeben";
    return false;
  }
  std::error_code ec;
  const fs::path path = PathOf(setting);
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = "\xe2\x80\x9e" + setting + "\xe2\x80\x9c gibt es nicht";
    return false;
  }
  if (!fs::is_directory(status)) {
    srcPath = setting;
    return true;
  }
  FolderCache folders;
  if (const FolderEntry* src = folders.find(setting, "Gothic.src", false)) {
    srcPath = Join(setting, src->name);
    return true;
  }
  if (const FolderEntry* content = folders.find(setting, "Content", true)) {
    const std::string inner = Join(setting, content->name);
    if (const FolderEntry* src = folders.find(inner, "Gothic.src", false)) {
      srcPath = Join(inner, src->name);
      return true;
    }
  }
  error = "In \xe2\x80\x9e" + setting + "\xe2\x80\x9c steht keine Gothic.src";
  return false;
}

ScriptFileList ReadGothicSrc(const std::string& srcPath) {
  ScriptFileList list;
  list.srcPath = srcPath;
  // The reader's base is the root .src's folder, so every shown path is relative to it.
  SrcReader(list).read(srcPath);
  return list;
}

}  // namespace pw::mod
