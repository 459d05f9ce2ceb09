#include "bridge/daedalus_lexer.h"

#include <QFontDatabase>

namespace pw {

DaedalusLexer::DaedalusLexer(QObject* parent) : QsciLexerCPP(parent, /*caseInsensitiveKeywords=*/true) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  setDefaultFont(font);
  setFont(font);
  const QColor text(Qt::black);
  const QColor comment(0x00, 0x80, 0x00);
  setColor(text, -1);
  for (int style : {Comment, CommentLine, CommentDoc, CommentLineDoc}) setColor(comment, style);
  setColor(QColor(0x00, 0x00, 0xA0), Keyword);
  QFont bold = font;
  bold.setBold(true);
  setFont(bold, Keyword);
  setColor(QColor(0xA0, 0x00, 0x60), DoubleQuotedString);
  setColor(QColor(0xA0, 0x00, 0x60), UnclosedString);
  setColor(QColor(0x00, 0x70, 0x80), Number);
  // Daedalus has neither character literals nor a preprocessor: an apostrophe or a '#' is plain text.
  setColor(text, SingleQuotedString);
  setColor(text, PreProcessor);
}

const char* DaedalusLexer::language() const { return "Daedalus"; }

const char* DaedalusLexer::keywords(int set) const {
  // The lexer ignores case when the words are given in lower case.
  if (set == 1) return "instance prototype class func var const if else return int float string void";
  return nullptr;
}

}  // namespace pw
