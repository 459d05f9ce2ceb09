#pragma once
// The code view as the conversion fills it: every appended piece is followed by CR LF.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "io/file_io.h"

namespace pw {

class ScriptOutput {
 public:
  void append(std::string_view piece) {
    text_ += piece;
    // Two bytes in line rather than one more call into the library.
    text_.push_back('\r');
    text_.push_back('\n');
    if (text_.size() >= blockSize_ && holds_ == 0) flush();
  }
  // One piece made of several parts, appended without building it first.
  void append(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) text_ += part;
    text_.push_back('\r');
    text_.push_back('\n');
    if (text_.size() >= blockSize_ && holds_ == 0) flush();
  }
  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }
  void clear() { text_.clear(); }
  void reserve(size_t n) {
    text_.reserve(n);
    // A script of many megabytes would otherwise take a page fault for every 4 kB it grows.
    AdviseHugePages(text_.data(), text_.capacity());
  }
  size_t capacity() const { return text_.capacity(); }
  // Writes into `buffer`'s storage from its start: memory that is already mapped costs no page faults.
  void reuse(std::string buffer) {
    text_ = std::move(buffer);
    text_.clear();
  }

  // From now on the text goes to `sink` in blocks of about `blockSize` bytes as it grows, so that a
  // long script never has to be held whole; flush() hands over the rest.
  void streamTo(std::function<void(std::string_view)> sink, size_t blockSize) {
    sink_ = std::move(sink);
    blockSize_ = blockSize;
    text_.reserve(blockSize + blockSize / 4);
  }
  // Hands everything over, held text included.
  void flush() {
    if (!sink_ || text_.empty()) return;
    sink_(text_);
    text_.clear();
  }

  // A piece built in place, at the end of the text: nothing is copied. Should the building throw,
  // the piece is taken back whole; commit() ends it with CR LF.
  class Piece {
   public:
    explicit Piece(ScriptOutput& output) : output_(output), start_(output.text_.size()) {}
    ~Piece() {
      if (!committed_) output_.text_.resize(start_);
    }
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    std::string& text() { return output_.text_; }
    void commit() {
      committed_ = true;
      output_.text_.push_back('\r');
      output_.text_.push_back('\n');
      if (output_.text_.size() >= output_.blockSize_ && output_.holds_ == 0) output_.flush();
    }

   private:
    ScriptOutput& output_;
    size_t start_;
    bool committed_ = false;
  };

  // Writing lines straight into the text's storage, for a run that appends many short pieces: room
  // for a whole line is made at once, and the line is copied in without a call per piece. While one
  // lives, nothing else appends to or reads the output; what a line left unfinished (a throw before
  // done()) is dropped.
  class Writer {
   public:
    explicit Writer(ScriptOutput& output) : output_(output), end_(output.text_.size()) {}
    ~Writer() { output_.text_.resize(end_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Where the next line goes, with room for `n` bytes.
    char* room(size_t n) {
      if (output_.text_.size() - end_ < n) grow(n);
      return &output_.text_[0] + end_;
    }
    // The line ends at `end` (its CR LF written): as append() would, it may go to the sink.
    void done(const char* end) {
      end_ = static_cast<size_t>(end - output_.text_.data());
      if (end_ >= output_.blockSize_ && output_.holds_ == 0) {
        output_.sink_(std::string_view(output_.text_.data(), end_));
        end_ = 0;
      }
    }

   private:
    // The room beyond the text is filled ahead in steps, so that the filling stays in the cache.
    void grow(size_t n) {
      std::string& text = output_.text_;
      constexpr size_t kStep = 16 << 10;
      const size_t want = end_ + n + kStep;
      if (want > text.capacity()) {
        text.resize(end_);
        output_.reserve(want > 2 * text.capacity() ? want : 2 * text.capacity());
      }
      text.resize(want < text.capacity() ? want : text.capacity());
    }

    ScriptOutput& output_;
    size_t end_;
  };

  // While one lives, what is appended stays in text() (none of it goes to the sink), so that the
  // text a part of the run appended can be read back; the next append after it streams on.
  class Hold {
   public:
    explicit Hold(ScriptOutput& output) : output_(output) { ++output_.holds_; }
    ~Hold() { --output_.holds_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ScriptOutput& output_;
  };

 private:
  std::string text_;
  std::function<void(std::string_view)> sink_;
  size_t blockSize_ = static_cast<size_t>(-1);
  int holds_ = 0;
};

}  // namespace pw
