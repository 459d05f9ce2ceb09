#include "dialogue/dia_file.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pw {

namespace {

// The text before the first NUL byte.
std::string_view BeforeNul(std::string_view bytes) {
  // An empty view may have no data at all, and memchr must not see a null pointer.
  if (bytes.empty()) return bytes;
  const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
  if (nul == nullptr) return bytes;
  return bytes.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - bytes.data()));
}

// The first CR or LF at or after `from`, or n. Sixteen bytes at a time where the processor has SSE2
// (every x86-64): one pass for both bytes, instead of a memchr for each on every line.
size_t FindLineBreak(const char* base, size_t from, size_t n) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < n; ++i) {
    if (base[i] == '\r' || base[i] == '\n') return i;
  }
  return n;
}

// Calls onLine(start, end) for each line of `bytes` (which holds no NUL); end excludes the break.
template <typename OnLine>
void ScanLines(std::string_view bytes, OnLine onLine) {
  const char* const base = bytes.data();
  const size_t n = bytes.size();
  size_t start = 0;
  while (start < n) {
    const size_t end = FindLineBreak(base, start, n);
    onLine(start, end);
    if (end >= n) break;
    start = end + (base[end] == '\r' && end + 1 < n && base[end + 1] == '\n' ? 2 : 1);
  }
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  bytes = BeforeNul(bytes);
  std::vector<std::string> lines;
  lines.reserve(bytes.size() / 40 + 1);
  const char* const base = bytes.data();
  ScanLines(bytes,
            [&lines, base](size_t start, size_t end) { lines.emplace_back(base + start, end - start); });
  return lines;
}

BufferLineList::BufferLineList(std::string bytes) : BufferLineList(FileBytes(std::move(bytes))) {}

BufferLineList::BufferLineList(FileBytes bytes) : bytes_(std::move(bytes)), text_(BeforeNul(bytes_.view())) {
  starts_.reserve(text_.size() / 40 + 2);
  AdviseHugePages(starts_.data(), starts_.capacity() * sizeof(size_t));
  ScanLines(text_, [this](size_t start, size_t) { starts_.push_back(start); });
  starts_.push_back(text_.size());
}

std::string_view BufferLineList::at(int index) const {
  CheckReadIndex(index, count());
  const size_t start = starts_[static_cast<size_t>(index)];
  size_t end = starts_[static_cast<size_t>(index) + 1];
  // A line holds no CR or LF, so what ends the span is its break: LF, CR or CR LF.
  if (end > start && text_[end - 1] == '\n') --end;
  if (end > start && text_[end - 1] == '\r') --end;
  return std::string_view(text_.data() + start, end - start);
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
