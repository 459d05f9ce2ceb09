#pragma once
// The code view as the conversion fills it: every appended piece is followed by CR LF.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

class ScriptOutput {
 public:
  void append(std::string_view piece) {
    text_ += piece;
    text_ += "\r\n";
  }
  // One piece made of several parts, appended without building it first.
  void append(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) text_ += part;
    text_ += "\r\n";
  }
  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }
  void clear() { text_.clear(); }
  void reserve(size_t n) { text_.reserve(n); }
  size_t capacity() const { return text_.capacity(); }
  // Writes into `buffer`'s storage from its start: memory that is already mapped costs no page faults.
  void reuse(std::string buffer) {
    text_ = std::move(buffer);
    text_.clear();
  }

 private:
  std::string text_;
};

}  // namespace pw
