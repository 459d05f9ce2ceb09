#pragma once
// Drives the editor as a user does: clicks on list lines, the list's context menu, the insert menu
// and the element dialogs. Shared by the list-command and element-dialog tests.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <Qsci/qsciscintilla.h>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "forms/header_dialog.h"
#include "forms/insert_menu.h"
#include "forms/message_dialog.h"
#include "forms/own_code_dialog.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "support/test_support.h"
#include "widgets/gradient_tool_button.h"
#include "window/main_window.h"

namespace pw::test {

using Lines = std::vector<std::string>;

// The lines one per row, bytes above 127 as \xNN, for a failure message.
inline QByteArray Describe(const Lines& lines) {
  QByteArray out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += QByteArray::number(static_cast<int>(i)) + ": \"";
    for (unsigned char c : lines[i]) {
      out += c < 128 ? QByteArray(1, static_cast<char>(c)) : "\\x" + QByteArray::number(c, 16);
    }
    out += "\"\n";
  }
  return out;
}

// Compares the lines byte for byte and prints both lists when they differ.
#define COMPARE_LINES(actual, expected)                                                                      \
  do {                                                                                                       \
    const pw::test::Lines a_ = (actual);                                                                     \
    const pw::test::Lines e_ = (expected);                                                                   \
    QVERIFY2(a_ == e_,                                                                                       \
             ("\nactual:\n" + pw::test::Describe(a_) + "expected:\n" + pw::test::Describe(e_)).constData()); \
  } while (false)

inline MainWindow* Main(TestEditor& t) { return t.editor->mainWindow; }
inline const Lines& ListLines(TestEditor& t) { return t.editor->mainWindow->model()->lines(); }

// The main window on screen with `lines` as its dialogue list and nothing selected.
inline void ShowWithList(TestEditor& t, Lines lines) {
  MainWindow* w = Main(t);
  w->model()->assign(std::move(lines));
  w->listPage->ResetSelectionContext();
  w->resize(800, 900);
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w));
}

inline void ClickRow(TestEditor& t, int row) {
  QListView* list = Main(t)->listPage->dialogueList;
  // The view lays out changed rows only when events run; until then a click may hit no row.
  QCoreApplication::processEvents();
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  QCoreApplication::processEvents();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

inline int SelectedRow(TestEditor& t) {
  QListView* list = Main(t)->listPage->dialogueList;
  const QModelIndexList rows = list->selectionModel()->selectedRows();
  return rows.size() == 1 ? rows.front().row() : -1;
}

// Right-clicks the list's viewport at `pos` as the platform does: a press, a release and then the
// context-menu event. Returns the menu that opened, or nullptr.
// A right-click as the platform delivers it: press, release, then the context-menu event. Returns the
// popup menu that opened, or nullptr.
inline QMenu* RightClickAt(QWidget* target, const QPoint& pos) {
  QCoreApplication::processEvents();
  QTest::mousePress(target, Qt::RightButton, {}, pos);
  QTest::mouseRelease(target, Qt::RightButton, {}, pos);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
  QApplication::sendEvent(target, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline QMenu* RightClickListAt(TestEditor& t, const QPoint& pos) {
  return RightClickAt(Main(t)->listPage->dialogueList->viewport(), pos);
}

// The main window active and `row` clicked, so that the list has the keyboard focus.
inline void FocusRow(TestEditor& t, int row) {
  MainWindow* w = Main(t);
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w));
  ClickRow(t, row);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->listPage->dialogueList));
}

// A key press into whatever has the focus.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY2(focus != nullptr, "nothing has the focus");
  QTest::keyClick(focus, key, modifiers);
}

// The middle of a row's rectangle in the viewport.
inline QPoint RowCentre(TestEditor& t, int row) {
  QListView* list = Main(t)->listPage->dialogueList;
  QCoreApplication::processEvents();
  return list->visualRect(list->model()->index(row, 0)).center();
}

// Right-clicks the list (at its top left corner, on the first row: the line under the mouse does not
// matter) and returns the menu that opened, or nullptr.
inline QMenu* RightClickList(TestEditor& t) { return RightClickListAt(t, QPoint(2, 2)); }

// A point in the empty space below the list's last row.
inline QPoint BelowLastRow(TestEditor& t) {
  QListView* list = Main(t)->listPage->dialogueList;
  QCoreApplication::processEvents();
  const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
  const QPoint pos(10, list->visualRect(last).bottom() + 20);
  if (pos.y() >= list->viewport()->height()) qWarning("the list has no empty space below its last row");
  return pos;
}

// Clicks the item `text` of the open popup `menu`; closes it and fails when there is none.
inline void ClickMenuItem(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      return;
    }
  }
  menu->close();
  QFAIL(qPrintable(QStringLiteral("no item ") + text));
}

// Opens a toolbar menu the way a user does (a click on its button) and clicks its item `text`.
inline void ChooseFromToolbarMenu(QWidget* button, const QString& text) {
  QTest::mouseClick(button, Qt::LeftButton);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY2(menu != nullptr, "no toolbar menu");
  ClickMenuItem(menu, text);
}

inline QStringList MenuItems(const QMenu* menu) {
  QStringList items;
  if (menu == nullptr) return items;
  for (const QAction* action : menu->actions()) items << action->text();
  return items;
}

// Opens the context menu and clicks its item `text`. Whatever dialogs the item opens must have been
// scripted with WhenDialogShown before.
inline void ChooseFromContextMenu(TestEditor& t, const QString& text) {
  QMenu* menu = RightClickList(t);
  QVERIFY2(menu != nullptr, "no context menu");
  ClickMenuItem(menu, text);
}

inline void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
// A check box reacts only to clicks on its box and caption, which sit at its left end.
inline void ClickCheckBox(QCheckBox* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Types `text` into an empty box, one key at a time; "\n" presses Enter.
inline void TypeInto(QWidget* box, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->clear();
  if (auto* combo = qobject_cast<QComboBox*>(box)) combo->clearEditText();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) memo->clear();
  if (auto* code = qobject_cast<QsciScintilla*>(box)) code->clear();
  box->setFocus();
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) {
      QTest::keyClick(box, Qt::Key_Return);
    } else if (c.unicode() < 128) {
      QTest::keyClick(box, c.toLatin1());
    } else {
      // A key the test keyboard has no code for: only its text.
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Like WhenDialogShown, but the dialog is made the active window first (so that focus moves as for a
// user), and a registration that has not fired is dropped by CancelPendingDialogActions: a test's
// script must never act on a dialog of the next test.
inline std::vector<QPointer<QTimer>>& PendingDialogActions() {
  static std::vector<QPointer<QTimer>> timers;
  return timers;
}

inline void WhenShown(const QString& objectName, std::function<void(QDialog*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  PendingDialogActions().emplace_back(timer);
  QObject::connect(timer, &QTimer::timeout, [timer, objectName, action] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (dialog == nullptr || dialog->objectName() != objectName || !dialog->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      dialog->activateWindow();
      if (!QTest::qWaitForWindowActive(dialog)) qWarning("%s did not become active", qPrintable(objectName));
      action(dialog);
      return;
    }
  });
  timer->start();
}

// Called by each test's cleanup().
inline void CancelPendingDialogActions() {
  for (const QPointer<QTimer>& timer : PendingDialogActions()) {
    if (!timer.isNull()) {
      timer->stop();
      delete timer.data();
    }
  }
  PendingDialogActions().clear();
}

// A dialog whose button failed stays open; closing it lets the test go on and report.
inline void CloseIfOpen(QDialog* dialog) {
  if (dialog->isVisible()) dialog->reject();
}

// Clicks `button` of the insert menu once the menu opens.
inline void WhenMenuShown(std::function<QAbstractButton*(InsertMenu*)> button) {
  WhenShown(QStringLiteral("TFormMenue"), [button](QDialog* d) {
    auto* menu = static_cast<InsertMenu*>(d);
    QAbstractButton* chosen = button(menu);
    if (!chosen->isEnabled()) {
      menu->reject();
      QFAIL(qPrintable(chosen->text() + QStringLiteral(" is disabled")));
    }
    Click(chosen);
    // A button that failed leaves the menu open; close it so that the test goes on.
    if (menu->isVisible()) menu->reject();
  });
}

// Fills an element dialog once it opens, then presses its button `accept` ("Ok", "Einfügen").
template <class Form, class Button>
void WhenFormShown(const QString& objectName, std::function<void(Form*)> fill, Button* Form::*accept) {
  WhenShown(objectName, [fill, accept](QDialog* d) {
    auto* form = static_cast<Form*>(d);
    fill(form);
    Click(form->*accept);
    CloseIfOpen(form);
  });
}

inline void WhenKopfShown(std::function<void(HeaderDialog*)> fill) {
  WhenFormShown(QStringLiteral("TFormKopf"), std::move(fill), &HeaderDialog::okButton);
}

inline void WhenMessageShown(std::function<void(MessageDialog*)> fill) {
  WhenFormShown(QStringLiteral("TFormMessage"), std::move(fill), &MessageDialog::okButton);
}

inline void WhenCodeShown(std::function<void(OwnCodeDialog*)> fill) {
  WhenFormShown(QStringLiteral("TFormCodeInsert"), std::move(fill), &OwnCodeDialog::insertButton);
}

// A header typed into the dialog.
struct KopfInput {
  QString name, npc, description, condition;
  bool important = false, permanent = false, profi = false;
};

inline void FillKopf(HeaderDialog* kopf, const KopfInput& in) {
  TypeInto(kopf->nameField, in.name);
  TypeInto(kopf->npcBox, in.npc);
  if (!in.description.isEmpty()) TypeInto(kopf->choiceTextField, in.description);
  if (in.important != kopf->importantBox->isChecked()) ClickCheckBox(kopf->importantBox);
  if (in.permanent != kopf->permanentBox->isChecked()) ClickCheckBox(kopf->permanentBox);
  if (in.profi != kopf->expertConditionsBox->isChecked()) ClickCheckBox(kopf->expertConditionsBox);
  if (!in.condition.isEmpty()) TypeInto(kopf->conditionBox, in.condition);
}

// Insert at `row`: "Kopf einfügen" with `in`.
inline void InsertKopf(TestEditor& t, int row, const KopfInput& in) {
  ClickRow(t, row);
  WhenMenuShown([](InsertMenu* m) { return m->headerButton; });
  WhenKopfShown([in](HeaderDialog* kopf) { FillKopf(kopf, in); });
  ChooseFromContextMenu(t, QStringLiteral("Insert"));
}

// A message typed into the dialog; an empty speaker or listener keeps the offered default.
struct MessageInput {
  QString speaker, voice, listener, text;
};

inline void FillMessage(MessageDialog* form, const MessageInput& in) {
  if (!in.speaker.isEmpty()) TypeInto(form->speakerBox, in.speaker);
  TypeInto(form->voiceField, in.voice);
  if (!in.listener.isEmpty()) TypeInto(form->listenerBox, in.listener);
  TypeInto(form->textBox, in.text);
}

inline void InsertMessage(TestEditor& t, int row, const MessageInput& in) {
  ClickRow(t, row);
  WhenMenuShown([](InsertMenu* m) { return m->messageButton; });
  WhenMessageShown([in](MessageDialog* form) { FillMessage(form, in); });
  ChooseFromContextMenu(t, QStringLiteral("Insert"));
}

inline void InsertCode(TestEditor& t, int row, const QString& code) {
  ClickRow(t, row);
  WhenMenuShown([](InsertMenu* m) { return m->ownCodeButton; });
  WhenCodeShown([code](OwnCodeDialog* form) { TypeInto(form->codeBox, code); });
  ChooseFromContextMenu(t, QStringLiteral("Insert"));
}

inline void InsertGespraechBeenden(TestEditor& t, int row) {
  ClickRow(t, row);
  WhenMenuShown([](InsertMenu* m) { return m->endConversationButton; });
  ChooseFromContextMenu(t, QStringLiteral("Insert"));
}

// Whether any dialog of the program is on screen.
inline bool AnyDialogVisible() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(w) != nullptr && w->isVisible()) return true;
  }
  return false;
}

}  // namespace pw::test
