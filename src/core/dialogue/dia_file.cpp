#include "dialogue/dia_file.h"

#include <algorithm>
#include <cstring>

namespace pw {

std::vector<std::string> SplitLines(std::string_view bytes) {
  // An empty view may have no data at all, and memchr must not see a null pointer.
  if (bytes.empty()) return {};
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  if (nul != nullptr) bytes = bytes.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - bytes.data()));

  const char* const base = bytes.data();
  const size_t n = bytes.size();
  // The next CR and LF, each found once by memchr and reused until passed.
  auto find = [base, n](char c, size_t from) {
    const void* hit = from < n ? std::memchr(base + from, c, n - from) : nullptr;
    return hit == nullptr ? n : static_cast<size_t>(static_cast<const char*>(hit) - base);
  };
  std::vector<std::string> lines;
  lines.reserve(n / 40 + 1);
  size_t nextCr = find('\r', 0);
  size_t nextLf = find('\n', 0);
  size_t start = 0;
  while (start < n) {
    if (nextCr < start) nextCr = find('\r', start);
    if (nextLf < start) nextLf = find('\n', start);
    const size_t end = std::min(nextCr, nextLf);
    lines.emplace_back(base + start, end - start);
    start = end + (end == nextCr && end + 1 == nextLf ? 2 : 1);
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

FileResult LoadDiaFile(const std::string& path, EditableLineList& list) {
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
