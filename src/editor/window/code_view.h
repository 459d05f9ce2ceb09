#pragma once
// The "Gothic Code" tab's text field: a source-code editor (QScintilla) that shows the generated
// Daedalus script with highlighting and line numbers, stays editable, and saves exactly what it shows.

#include <Qsci/qsciscintilla.h>

#include <memory>
#include <string>
#include <string_view>

namespace pw {

class CompletionNames;
class ModApis;

class CodeView : public QsciScintilla {
  Q_OBJECT
 public:
  explicit CodeView(QWidget* parent = nullptr);

  // Replaces the whole text with a script (Windows-1252 bytes, CR LF) without an undo step.
  void setScript(std::string_view script);
  // The text as the .d file holds it: Windows-1252, every line ended by CR LF including the last.
  std::string scriptBytes() const;
  int lineCount() const;

  // The mod's names offered while typing (null: none).
  void setCompletionNames(std::shared_ptr<const CompletionNames> names);
  ModApis* modApis() const { return apis_; }

 private:
  void fitLineNumberMargin();

  QString marginText_;  // the digits the line-number margin is wide enough for
  ModApis* apis_ = nullptr;
};

}  // namespace pw
