/*
 * Builds the find and replace window that is not modal: two fields, a case check box and five
 * buttons in a grid, with a status line below. It searches nothing itself. The buttons, F3 and
 * Shift+F3 emit findRequested(forward), replaceRequested or replaceAllRequested for the owner to
 * act on, and the owner reports back through setStatus(). open() shows or hides the replace row,
 * clears the status and focuses the find field with its text selected.
 */
#include "forms/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace pw {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSuchen"));
  setWindowTitle(QStringLiteral("Suchen und Ersetzen"));
  // Not modal, so the main window stays usable while the window is open.
  setModal(false);

  auto* findLabel = new QLabel(QStringLiteral("&Suchen nach:"), this);
  findEdit = new QLineEdit(this);
  findEdit->setObjectName(QStringLiteral("EdSuchen"));
  findLabel->setBuddy(findEdit);
  findEdit->setAccessibleName(QStringLiteral("Suchen nach:"));
  replaceLabel = new QLabel(QStringLiteral("&Ersetzen durch:"), this);
  replaceEdit = new QLineEdit(this);
  replaceEdit->setObjectName(QStringLiteral("EdErsetzen"));
  replaceLabel->setBuddy(replaceEdit);
  replaceEdit->setAccessibleName(QStringLiteral("Ersetzen durch:"));
  matchCaseBox = new QCheckBox(QStringLiteral("&Gro\u00df-/Kleinschreibung beachten"), this);
  matchCaseBox->setObjectName(QStringLiteral("cbGrossKlein"));
  matchCaseBox->setAccessibleName(QStringLiteral("Gro\u00df-/Kleinschreibung beachten"));

  // The accessible name drops the mnemonic ampersand, so "&Weitersuchen" reads "Weitersuchen".
  // autoDefault is off, so a focused button does not take Return away from the default button.
  const auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    b->setAutoDefault(false);
    return b;
  };
  nextButton = button("btWeitersuchen", QStringLiteral("&Weitersuchen"));
  previousButton = button("btZurueck", QStringLiteral("&Zur\u00fcck"));
  replaceButton = button("btErsetzen", QStringLiteral("E&rsetzen"));
  replaceAllButton = button("btAlleErsetzen", QStringLiteral("&Alle ersetzen"));
  closeButton = button("btSchliessen", QStringLiteral("Schlie\u00dfen"));
  // Return in either field finds the next match.
  nextButton->setDefault(true);
  statusLabel = new QLabel(this);
  statusLabel->setObjectName(QStringLiteral("LbStatus"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(findEdit, 0, 1);
  grid->addWidget(nextButton, 0, 2);
  grid->addWidget(previousButton, 0, 3);
  grid->addWidget(replaceLabel, 1, 0);
  grid->addWidget(replaceEdit, 1, 1);
  grid->addWidget(replaceButton, 1, 2);
  grid->addWidget(replaceAllButton, 1, 3);
  grid->addWidget(matchCaseBox, 2, 0, 1, 2);
  grid->addWidget(closeButton, 2, 3);
  grid->addWidget(statusLabel, 3, 0, 1, 4);
  setTabOrder(findEdit, replaceEdit);
  setTabOrder(replaceEdit, matchCaseBox);
  setTabOrder(matchCaseBox, nextButton);
  setTabOrder(nextButton, previousButton);
  setTabOrder(previousButton, replaceButton);
  setTabOrder(replaceButton, replaceAllButton);
  setTabOrder(replaceAllButton, closeButton);

  // true searches forward and false backward; the F3 shortcuts below emit the same values.
  connect(nextButton, &QPushButton::clicked, this, [this] { emit findRequested(true); });
  connect(previousButton, &QPushButton::clicked, this, [this] { emit findRequested(false); });
  connect(replaceButton, &QPushButton::clicked, this, &FindDialog::replaceRequested);
  connect(replaceAllButton, &QPushButton::clicked, this, &FindDialog::replaceAllRequested);
  // close() hides the window, and its fields keep their text for the next open().
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  // F3 and Umschalt+F3 go on from here as from the list.
  auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(next, &QShortcut::activated, this, [this] { emit findRequested(true); });
  auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
  connect(previous, &QShortcut::activated, this, [this] { emit findRequested(false); });
  // Any edit of the search text clears the old note, so "nicht gefunden" never stands beside a new
  // term.
  connect(findEdit, &QLineEdit::textChanged, this, [this] { setStatus({}); });
}

void FindDialog::open(bool withReplace) {
  for (QWidget* w : {static_cast<QWidget*>(replaceLabel), static_cast<QWidget*>(replaceEdit),
                     static_cast<QWidget*>(replaceButton), static_cast<QWidget*>(replaceAllButton)}) {
    // The four replace widgets follow withReplace; the case box and the search buttons are always
    // shown.
    w->setVisible(withReplace);
  }
  setWindowTitle(withReplace ? QStringLiteral("Suchen und Ersetzen") : QStringLiteral("Suchen"));
  setStatus({});
  show();
  raise();
  activateWindow();
  // Focus and selection come after show() and activateWindow(), so typing at once replaces the
  // last term.
  findEdit->setFocus(Qt::ShortcutFocusReason);
  findEdit->selectAll();
}

// isVisibleTo(this) answers by the replace row's own state even while the dialog itself is hidden.
bool FindDialog::replaceShown() const { return replaceEdit->isVisibleTo(this); }

void FindDialog::setStatus(const QString& text) { statusLabel->setText(text); }

}  // namespace pw
