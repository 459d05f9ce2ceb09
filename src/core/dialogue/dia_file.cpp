#include "dialogue/dia_file.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pw {

namespace {

// Calls onLine(start, end) for each line of `bytes` up to its first NUL, `end` excluding the line's
// break, and returns where the text ends: at that NUL, else at the end of the bytes. One pass: where
// the processor has SSE2 (every x86-64), sixty-four bytes at a time give a mask of their CR, LF and
// NUL bytes, and the lines are taken from its bits.
template <typename OnLine>
size_t ScanLines(std::string_view bytes, OnLine onLine) {
  const char* const base = bytes.data();
  const size_t n = bytes.size();
  size_t start = 0;  // of the line being read; a break before it is the LF of a CR LF
  // A break or NUL at p; false when the text ends there.
  const auto take = [&](size_t p) {
    if (p < start) return true;
    if (base[p] == '\0') {
      if (start < p) onLine(start, p);
      start = p;
      return false;
    }
    onLine(start, p);
    start = p + (base[p] == '\r' && p + 1 < n && base[p + 1] == '\n' ? 2 : 1);
    return true;
  };
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128();
  const auto breaks = [&](size_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
    return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, nul)))));
  };
  for (; i + 64 <= n; i += 64) {
    uint64_t mask = breaks(i) | breaks(i + 16) << 16 | breaks(i + 32) << 32 | breaks(i + 48) << 48;
    for (; mask != 0; mask &= mask - 1) {
      if (!take(i + static_cast<size_t>(__builtin_ctzll(mask)))) return start;
    }
  }
#endif
  for (; i < n; ++i) {
    if ((base[i] == '\r' || base[i] == '\n' || base[i] == '\0') && !take(i)) return start;
  }
  if (start < n) onLine(start, n);
  return n;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  lines.reserve(bytes.size() / 40 + 1);
  const char* const base = bytes.data();
  ScanLines(bytes,
            [&lines, base](size_t start, size_t end) { lines.emplace_back(base + start, end - start); });
  return lines;
}

BufferLineList::BufferLineList(std::string bytes) : BufferLineList(FileBytes(std::move(bytes))) {}

BufferLineList::BufferLineList(FileBytes bytes) : bytes_(std::move(bytes)) {
  const std::string_view all = bytes_.view();
  size_t end = 0;
  if (all.size() <= UINT32_MAX) {
    spans_.reserve(all.size() / 40 + 1);
    end = ScanLines(all, [this](size_t start, size_t stop) {
      spans_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(stop - start)});
    });
    count_ = static_cast<int>(spans_.size());
  } else {
    end = ScanLines(
        all, [this, &all](size_t start, size_t stop) { wide_.push_back(all.substr(start, stop - start)); });
    count_ = static_cast<int>(wide_.size());
  }
  text_ = all.substr(0, end);
}

std::string_view BufferLineList::at(int index) const {
  CheckReadIndex(index, count_);
  if (!wide_.empty()) return wide_[static_cast<size_t>(index)];
  const Span span = spans_[static_cast<size_t>(index)];
  return std::string_view(text_.data() + span.start, span.length);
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
