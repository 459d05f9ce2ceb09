#pragma once
// What a code editor's lexer offers while typing: the mod's names (QScintilla's own completion list,
// from three letters on) and, after a function's "(", its signature as a call tip.

#include <Qsci/qsciabstractapis.h>

#include <memory>

#include "bridge/completion_names.h"

class QsciScintilla;

namespace pw {

class ModApis : public QsciAbstractAPIs {
  Q_OBJECT
 public:
  // Attaches itself to `lexer` as its APIs.
  explicit ModApis(QsciLexer* lexer);

  // The names to offer; null offers none (no mod scripts set).
  void setNames(std::shared_ptr<const CompletionNames> names);
  const CompletionNames* names() const { return names_.get(); }

  void updateAutoCompletionList(const QStringList& context, QStringList& list) override;
  QStringList callTips(const QStringList& context, int commas, QsciScintilla::CallTipsStyle style,
                       QList<int>& shifts) override;

  static constexpr int kMaxOffered = 400;
  static constexpr int kThreshold = 3;

 private:
  std::shared_ptr<const CompletionNames> names_;
};

// Turns on completion from the editor's lexer APIs and call tips.
void UseModCompletion(QsciScintilla* editor);

}  // namespace pw
