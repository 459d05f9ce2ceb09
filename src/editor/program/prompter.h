#pragma once
// Every modal message, file dialog and colour dialog goes through this interface, so that tests can
// answer them instead of blocking.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace pw {

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A modal error box (the platform's German error texts).
  virtual void showError(QWidget* parent, const QString& text) = 0;
  // A modal message box with an OK button.
  virtual void showMessage(QWidget* parent, const QString& text) = 0;
  // A modal question with "Ja" and "Nein", "Nein" the default; true for "Ja".
  virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
  // File dialogs, started at `startName`: a folder, or a file name offered in its folder. They return
  // the chosen name, or an empty text when cancelled.
  virtual QString getOpenFileName(QWidget* parent, const QString& startName, const QString& filter,
                                  const QString& defaultSuffix) = 0;
  virtual QString getSaveFileName(QWidget* parent, const QString& startName, const QString& filter,
                                  const QString& defaultSuffix) = 0;
  // The colour dialog preset with `initial`; nothing when cancelled.
  virtual std::optional<QColor> getColor(QWidget* parent, const QColor& initial) = 0;
  // A modal question with its own buttons; Return presses the button `defaultButton`. Returns the
  // index of the button chosen; Esc chooses `escape` (-1: Esc does nothing, the user must choose).
  // Where an answer can lose work, the default is the one that keeps it.
  virtual int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                     int escape, int defaultButton) = 0;
  // The same with the first button the default.
  int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
             int escape) {
    return choose(parent, title, text, buttons, escape, 0);
  }
};

// The real dialogs.
class QtPrompter : public Prompter {
 public:
  void showError(QWidget* parent, const QString& text) override;
  void showMessage(QWidget* parent, const QString& text) override;
  bool askYesNo(QWidget* parent, const QString& text) override;
  QString getOpenFileName(QWidget* parent, const QString& startName, const QString& filter,
                          const QString& defaultSuffix) override;
  QString getSaveFileName(QWidget* parent, const QString& startName, const QString& filter,
                          const QString& defaultSuffix) override;
  std::optional<QColor> getColor(QWidget* parent, const QColor& initial) override;
  using Prompter::choose;
  int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
             int escape, int defaultButton) override;
};

// A name typed without an extension gets the dialog's one (".dia", ".d").
QString WithDefaultSuffix(const QString& fileName, const QString& suffix);

}  // namespace pw
