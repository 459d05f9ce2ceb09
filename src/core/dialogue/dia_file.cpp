#include "dialogue/dia_file.h"

#include <cstring>

namespace pw {

std::vector<std::string> SplitLines(std::string_view bytes) {
  // An empty view may have no data at all, and memchr must not see a null pointer.
  if (bytes.empty()) return {};
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  if (nul != nullptr) bytes = bytes.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - bytes.data()));

  std::vector<std::string> lines;
  size_t start = 0;
  const size_t n = bytes.size();
  while (start < n) {
    size_t end = start;
    while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    lines.emplace_back(bytes.substr(start, end - start));
    if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::string FormatDiaText(const LineList& list) {
  const int n = list.count();
  size_t total = 0;
  for (int i = 0; i < n; ++i) total += list.at(i).size() + 2;
  std::string text;
  text.reserve(total);
  for (int i = 0; i < n; ++i) {
    text += list.at(i);
    text += "\r\n";
  }
  return text;
}

FileResult LoadDiaFile(const std::string& path, LineList& list) {
  std::string bytes;
  FileResult result = ReadWholeFile(path, bytes);
  if (!result) return result;
  list.assign(SplitLines(bytes));
  return result;
}

FileResult SaveDiaFile(const std::string& path, const LineList& list) {
  return WriteFileSafely(path, FormatDiaText(list));
}

}  // namespace pw
