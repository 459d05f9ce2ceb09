#pragma once
// The highlighting of Daedalus in the code view and the own-code dialog.

#include <Qsci/qscilexercpp.h>

namespace pw {

// Daedalus as the C lexer sees it: the language's keywords, matched ignoring letter case as the game's
// compiler does; strings, numbers and both kinds of comments in their own colours.
class DaedalusLexer : public QsciLexerCPP {
  Q_OBJECT
 public:
  explicit DaedalusLexer(QObject* parent = nullptr);

  const char* language() const override;
  const char* keywords(int set) const override;
};

}  // namespace pw
