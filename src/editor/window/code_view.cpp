#include "window/code_view.h"

#include <QAccessible>
#include <QFontDatabase>
#include <algorithm>
#include <array>

#include "bridge/daedalus_lexer.h"
#include "bridge/mod_apis.h"
#include "text/cp1252.h"

namespace pw {
namespace {

// The widget holds UTF-8, so that "€" or "„" look as they do in the game; every Windows-1252 byte
// has a character of its own (the five unused ones their C1 control), so each one comes back on save.
struct Utf8Of {
  std::array<std::array<char, 4>, 256> bytes{};  // [0] is the length
  Utf8Of() {
    for (int b = 0; b < 256; ++b) {
      const char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(b));
      auto& out = bytes[static_cast<size_t>(b)];
      if (u < 0x80) {
        out = {1, static_cast<char>(u)};
      } else if (u < 0x800) {
        out = {2, static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
      } else {
        out = {3, static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
               static_cast<char>(0x80 | (u & 0x3F))};
      }
    }
  }
};

const Utf8Of& Utf8Table() {
  static const Utf8Of table;
  return table;
}

void AppendAsUtf8(std::string_view cp1252, std::string& out) {
  const Utf8Of& table = Utf8Table();
  size_t n = out.size();
  size_t length = n;
  for (const char c : cp1252) length += static_cast<size_t>(table.bytes[static_cast<unsigned char>(c)][0]);
  out.resize(length);
  char* dst = out.data();
  for (const char c : cp1252) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      dst[n++] = c;
      continue;
    }
    const auto& seq = table.bytes[b];
    for (int k = 1; k <= seq[0]; ++k) dst[n++] = seq[static_cast<size_t>(k)];
  }
}

// Every line break (CR LF, a lone CR or LF typed or pasted by hand) as CR LF, and one after the last
// line; an empty text stays empty.
std::string WithCrLfBreaks(std::string bytes) {
  bool clean = bytes.empty() || (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0);
  for (size_t i = 0; clean && i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) clean = false;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) clean = false;
  }
  if (clean) return bytes;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16 + 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
  return out;
}

constexpr int kLineNumberMargin = 0;
constexpr size_t kPieceSize = size_t{1} << 20;

}  // namespace

CodeView::CodeView(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  setEolMode(EolWindows);
  setWrapMode(WrapNone);
  auto* lexer = new DaedalusLexer(this);
  setLexer(lexer);
  apis_ = new ModApis(lexer);
  UseModCompletion(this);
  setMarginType(kLineNumberMargin, NumberMargin);
  setMarginLineNumbers(kLineNumberMargin, true);
  setMarginWidth(1, 0);  // no symbol margin
  // The horizontal bar follows the widest line that has been shown.
  SendScintilla(SCI_SETSCROLLWIDTH, 1);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  fitLineNumberMargin();
  connect(this, &QsciScintilla::linesChanged, this, &CodeView::fitLineNumberMargin);
}

void CodeView::setScript(std::string_view script) {
  // Neither clearing nor filling is recorded: a run's result is no step to undo, and recording it
  // would keep a copy of the whole script.
  // The program fills the view also while it is read-only for the user (during a run).
  const bool readOnly = isReadOnly();
  if (readOnly) setReadOnly(false);
  SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(script.size() + script.size() / 8 + 1));
  // A screen reader hears of the new text through the widget's notice of an insertion. Without one
  // the notices are left out: each copies the inserted text and counts the characters before it,
  // which made filling the view grow with the square of the script's length.
  const bool screenReader = QAccessible::isActive();
  if (!screenReader) SendScintilla(SCI_SETMODEVENTMASK, 0L);
  // In pieces, so that the UTF-8 text is never held twice in full; a CR LF stays in one piece.
  const size_t pieceSize = screenReader ? script.size() : kPieceSize;
  std::string piece;
  size_t at = 0;
  while (at < script.size()) {
    size_t end = std::min(script.size(), at + pieceSize);
    if (end < script.size() && script[end - 1] == '\r') ++end;
    piece.clear();
    AppendAsUtf8(script.substr(at, end - at), piece);
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(piece.size()), piece.data());
    at = end;
  }
  SendScintilla(SCI_SETMODEVENTMASK, static_cast<long>(SC_MODEVENTMASKALL));
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
  if (readOnly) setReadOnly(true);
  SendScintilla(SCI_GOTOPOS, 0L);
  // The appending scrolled the view; the script is read from its first line.
  SendScintilla(SCI_SETFIRSTVISIBLELINE, 0L);
  fitLineNumberMargin();
}

std::string CodeView::scriptBytes() const {
  const auto length = static_cast<size_t>(SendScintilla(SCI_GETLENGTH));
  if (length == 0) return {};
  const auto* text = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
  return WithCrLfBreaks(Utf8ToCp1252(std::string_view(text, length)));
}

void CodeView::setCompletionNames(std::shared_ptr<const CompletionNames> names) {
  apis_->setNames(std::move(names));
}

int CodeView::lineCount() const { return static_cast<int>(SendScintilla(SCI_GETLINECOUNT)); }

void CodeView::fitLineNumberMargin() {
  int digits = 1;
  for (int n = lineCount(); n >= 10; n /= 10) ++digits;
  const QString widest(std::max(digits, 3) + 1, QLatin1Char('9'));
  if (widest != marginText_) {
    marginText_ = widest;
    setMarginWidth(kLineNumberMargin, widest);
  }
}

}  // namespace pw
