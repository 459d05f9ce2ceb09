#include "forms/dialog_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>

#include "bridge/text_codec.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "widgets/text_box_lines.h"

namespace pw {
namespace {

// Qt names an editable box by its current text; a screen reader must read the label beside it, and
// the text as the box's value.
class LabelledComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit LabelledComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
  QString text(QAccessible::Text t) const override {
    auto* box = static_cast<QComboBox*>(widget());
    if (t == QAccessible::Value) return box->currentText();
    // A box without a label keeps Qt's reading: its text is its name.
    if (t == QAccessible::Name && !box->isEditable() && box->accessibleName().isEmpty())
      return box->currentText();
    return QAccessibleWidget::text(t);
  }
};

// Every box gets it, whatever it holds when a reader first asks: the interface is made once per box
// and kept, so a box asked before its label was set (the speaker box, filled at once) kept Qt's own,
// which names it by its text.
QAccessibleInterface* LabelledComboBoxFactory(const QString&, QObject* object) {
  auto* box = qobject_cast<QComboBox*>(object);
  if (box == nullptr) return nullptr;
  return new LabelledComboBoxAccessible(box);
}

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
      if (QWidget* widget = first_()) {
        widget->setFocus(Qt::ActiveWindowFocusReason);
        // Its text selected, as a field entered by Tab: typing replaces what the dialog offered.
        if (auto* field = qobject_cast<QLineEdit*>(widget)) field->selectAll();
        if (auto* box = qobject_cast<QComboBox*>(widget); box != nullptr && box->lineEdit() != nullptr)
          box->lineEdit()->selectAll();
      }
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

void InstallLabelledBoxAccessibility() {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(LabelledComboBoxFactory);
    return true;
  }();
  (void)factoryInstalled;
}

QLabel* MakeLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  InstallLabelledBoxAccessibility();
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  buddy->setAccessibleName(text);
  // A screen reader reads an editable box through its text field.
  if (auto* combo = qobject_cast<QComboBox*>(buddy); combo != nullptr && combo->lineEdit() != nullptr) {
    combo->lineEdit()->setAccessibleName(text);
  }
  return label;
}

bool RefusedForCp1252(Editor& editor, QWidget* form, const QStringList& texts) {
  const QString missing = Cp1252Missing(texts.join(QLatin1Char('\n')));
  if (missing.isEmpty()) return false;
  editor.prompter.showError(form, Cp1252MissingMessage(missing));
  return true;
}

void KeepTypedText(QComboBox* box) {
  // The box matches its choices by its completer's letter case; a completer that knows no words
  // completes nothing and makes that match exact.
  auto* completer = new QCompleter(QStringList(), box);
  completer->setCaseSensitivity(Qt::CaseSensitive);
  box->setCompleter(completer);
  if (box->lineEdit() != nullptr) NoLengthLimit(box->lineEdit());
}

void NoLengthLimit(QLineEdit* field) { field->setMaxLength(std::numeric_limits<int>::max()); }

namespace {

// Without auto-default a focused button ignores Return; a keyboard user still presses it so.
class ReturnPressesFocusedButton : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        static_cast<QPushButton*>(watched)->click();
        return true;
      }
    }
    return false;
  }
};

}  // namespace

void NoDefaultButton(QDialog* dialog) {
  auto* filter = new ReturnPressesFocusedButton(dialog);
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    button->setDefault(false);
    button->setAutoDefault(false);
    button->installEventFilter(filter);
  }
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
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += FromCp1252(lines[i]);
  }
  // A last empty line needs a break after it, or it would not read back.
  if (!lines.empty() && lines.back().empty()) text += QLatin1Char('\n');
  box->setPlainText(text);
}

}  // namespace pw
