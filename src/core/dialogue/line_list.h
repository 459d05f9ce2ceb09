#pragma once
// The dialogue list as the core sees it: an ordered list of Windows-1252 lines. The editor's list
// model implements this interface, so every change reaches the view as one precise notification.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Reading or writing past the end of a list; what() is the program's German text (UTF-8).
class ListIndexError : public std::runtime_error {
 public:
  explicit ListIndexError(long index);
  long index() const { return index_; }

 private:
  long index_;
};

// Reading a list: what the conversion and every reader of lines need. A line is a view that stays
// valid until the list changes.
class LineList {
 public:
  virtual ~LineList() = default;

  virtual int count() const = 0;
  // Throws ListIndexError outside 0..count()-1.
  virtual std::string_view at(int index) const = 0;
};

// A list that can be changed: the editor's document and the element writers' target.
class EditableLineList : public LineList {
 public:
  virtual void replace(int index, std::string line) = 0;
  // Inserts before `index`; `index == count()` appends.
  virtual void insert(int index, std::string line) = 0;
  // Inserts several lines at once, in order, before `index`.
  virtual void insertMany(int index, std::vector<std::string> lines) = 0;
  // Removes `n` lines from `index` on as one range.
  virtual void removeRange(int index, int n) = 0;
  // Replaces the whole list.
  virtual void assign(std::vector<std::string> lines) = 0;
};

// Plain in-memory list: the core's own, and the storage behind the editor's model.
class VectorLineList : public EditableLineList {
 public:
  VectorLineList() = default;
  explicit VectorLineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  int count() const override { return static_cast<int>(lines_.size()); }
  std::string_view at(int index) const override;
  void replace(int index, std::string line) override;
  void insert(int index, std::string line) override;
  void insertMany(int index, std::vector<std::string> lines) override;
  void removeRange(int index, int n) override;
  void assign(std::vector<std::string> lines) override { lines_ = std::move(lines); }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Checks used by every implementation; they throw ListIndexError with the offending index.
[[noreturn]] void ThrowListIndexError(int index);
// In line: every read of a line passes here.
inline void CheckReadIndex(int index, int count) {
  if (index < 0 || index >= count) ThrowListIndexError(index);
}
void CheckInsertIndex(int index, int count);
void CheckRange(int index, int n, int count);

}  // namespace pw
