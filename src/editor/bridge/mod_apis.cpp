#include "bridge/mod_apis.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace pw {

ModApis::ModApis(QsciLexer* lexer) : QsciAbstractAPIs(lexer) { lexer->setAPIs(this); }

void ModApis::setNames(std::shared_ptr<const CompletionNames> names) { names_ = std::move(names); }

void ModApis::updateAutoCompletionList(const QStringList& context, QStringList& list) {
  // A word after "." is a field of an object: the mod's global names are no help there.
  if (names_ == nullptr || context.isEmpty() || context.size() > 1) return;
  list << names_->startingWith(context.last(), kMaxOffered);
}

QStringList ModApis::callTips(const QStringList& context, int, QsciScintilla::CallTipsStyle,
                              QList<int>& shifts) {
  if (names_ == nullptr) return {};
  // The last word of the context is empty: the function's name stands before it.
  QString name;
  for (auto it = context.crbegin(); it != context.crend() && name.isEmpty(); ++it) name = *it;
  const QStringList tips = names_->signaturesOf(name);
  for (int k = 0; k < tips.size(); ++k) shifts << 0;
  return tips;
}

void UseModCompletion(QsciScintilla* editor) {
  editor->setAutoCompletionSource(QsciScintilla::AcsAPIs);
  editor->setAutoCompletionThreshold(ModApis::kThreshold);
  editor->setAutoCompletionCaseSensitivity(false);
  editor->setAutoCompletionUseSingle(QsciScintilla::AcusNever);
  editor->setAutoCompletionReplaceWord(false);
  editor->setCallTipsStyle(QsciScintilla::CallTipsNoContext);
  editor->setCallTipsVisible(0);
}

}  // namespace pw
