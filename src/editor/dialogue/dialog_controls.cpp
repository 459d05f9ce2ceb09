#include "dialogue/dialog_controls.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/text_box_lines.h"
#include "app/text_codec.h"

namespace pw {
namespace {

class FocusOnOpen : public QObject {
 public:
  FocusOnOpen(QDialog* dialog, std::function<QWidget*()> first) : QObject(dialog), first_(std::move(first)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // The dialog itself holds the focus until it is active, so that no field is entered by the
      // dialog's own showing.
      static_cast<QWidget*>(watched)->setFocus(Qt::OtherFocusReason);
      armed_ = true;
    } else if (event->type() == QEvent::WindowActivate && armed_) {
      // Given with the activation, as the platform gives a window's focus: no user's entering of a
      // field (the message dialog looks up a voice only then).
      armed_ = false;
      if (QWidget* widget = first_()) widget->setFocus(Qt::ActiveWindowFocusReason);
    }
    return false;
  }

 private:
  std::function<QWidget*()> first_;
  bool armed_ = false;
};

}  // namespace

void FocusFirstOnOpen(QDialog* dialog, std::function<QWidget*()> first) {
  dialog->installEventFilter(new FocusOnOpen(dialog, std::move(first)));
}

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
