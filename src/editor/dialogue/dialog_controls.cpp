#include "dialogue/dialog_controls.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "app/text_box_lines.h"
#include "app/text_codec.h"

namespace pw {

QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  buddy->setAccessibleName(text);
  return label;
}

std::vector<std::string> BoxLines(const QPlainTextEdit* box) {
  const QStringList displayed = DisplayedLines(box);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(displayed.size()));
  for (const QString& line : displayed) lines.push_back(ToCp1252(line));
  return lines;
}

void SetBoxLines(QPlainTextEdit* box, const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) {
    text += FromCp1252(line);
    text += QLatin1Char('\n');
  }
  box->setPlainText(text);
}

}  // namespace pw
