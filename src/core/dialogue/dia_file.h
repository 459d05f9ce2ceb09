#pragma once
// The .dia file: the list's lines, each ended by CR LF, Windows-1252, nothing else.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/line_list.h"
#include "io/file_io.h"
#include "io/huge_page_allocator.h"

namespace pw {

// Splits text into lines: a line ends at CR, LF or CR LF; a final break adds no empty line;
// a NUL byte ends the text. The same rule serves the NPC lists.
std::vector<std::string> SplitLines(std::string_view bytes);

// A read-only list over a file's bytes, held once: each line is a view into them, split by the rule
// of SplitLines. For passes that only read (the converter), this spares a string per line.
class BufferLineList final : public LineList {
 public:
  explicit BufferLineList(std::string bytes);
  explicit BufferLineList(FileBytes bytes);
  // The lines are views into the bytes it holds.
  BufferLineList(const BufferLineList&) = delete;
  BufferLineList& operator=(const BufferLineList&) = delete;

  int count() const override { return count_; }
  std::string_view at(int index) const override;
  // The bytes the lines were split from: their total size.
  size_t byteSize() const { return text_.size(); }

 private:
  // Where a line starts in the text and how long it is, without its break.
  struct Span {
    uint32_t start;
    uint32_t length;
  };

  FileBytes bytes_;
  std::string_view text_;  // the bytes up to a NUL
  // Eight bytes a line for a text under 4 GB, every list there is; a larger one keeps its views.
  std::vector<Span, HugePageAllocator<Span>> spans_;
  std::vector<std::string_view> wide_;
  int count_ = 0;
};

// Every line followed by CR LF, the last one too.
std::string FormatDiaText(const LineList& list);

// Replaces `list` with the file's lines; on failure the list stays as it was.
FileResult LoadDiaFile(const std::string& path, EditableLineList& list);
FileResult SaveDiaFile(const std::string& path, const LineList& list);

}  // namespace pw
