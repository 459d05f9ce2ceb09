/*
 * Turns the play's lines into list rows and turns clicks, keys and the context menu back into
 * signals. Each row stores the list line it leads to and, for an entry of the menu shown now, that
 * entry's number, under two item data roles. Clicks and Return go through activateRow, digit keys
 * emit entryChosen directly, and the context menu keeps the row's list line in menuLine_ until its
 * action fires. showLines takes the last menuSize lines as the menu shown now, so menuSize must
 * not exceed the number of lines.
 */
#include "window/play_transcript.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "bridge/text_codec.h"

namespace pw {
namespace {

// The 0-based list line a row leads to, or -1; read back by listLineAt.
constexpr int kListLineRole = Qt::UserRole;
// The entry number of a row of the menu shown now, 0 on every other row; read back by entryAt.
constexpr int kEntryRole = Qt::UserRole + 1;

const QColor kGrey(0x70, 0x70, 0x70);

// An entry of the menu shown now gets four spaces instead of the arrow, because nothing of it is
// chosen yet. For example, a past entry numbered 2 with text "Ja" that was chosen shows as "→ 2.
// Ja".
QString Shown(const play::Line& line, bool current) {
  const QString text = FromCp1252(line.text);
  switch (line.kind) {
    case play::LineKind::Spoken:
      return FromCp1252(line.speaker) + QStringLiteral(": ") + text;
    case play::LineKind::Menu: {
      const QString mark = line.chosen ? QStringLiteral("\u2192 ") : QStringLiteral("    ");
      const QString shown =
          text.isEmpty() ? QStringLiteral("(ohne Text: %1)").arg(FromCp1252(line.runs)) : text;
      return (current ? QStringLiteral("    ") : mark) + QString::number(line.number) + QStringLiteral(". ") +
             shown;
    }
    case play::LineKind::Action:
      return QStringLiteral("[") + text + QStringLiteral("]");
    case play::LineKind::Note:
      return QStringLiteral("(") + text + QStringLiteral(")");
    case play::LineKind::End:
      return QStringLiteral("\u2014 Ende des Gespr\u00e4chs \u2014");
  }
  // Reached only for a kind outside the enumerators handled above.
  return text;
}

// What a screen reader says of a line.
QString Spoken(const play::Line& line, bool current, const QString& shown) {
  const QString text = FromCp1252(line.text);
  switch (line.kind) {
    case play::LineKind::Spoken:
      return shown;
    case play::LineKind::Menu:
      // Entries of the menu shown now are read as choices; past entries say whether they were
      // taken.
      if (current) return QStringLiteral("Wahl %1: %2").arg(line.number).arg(text);
      return (line.chosen ? QStringLiteral("Gew\u00e4hlt %1: %2")
                          : QStringLiteral("Nicht gew\u00e4hlt %1: %2"))
          .arg(line.number)
          .arg(text);
    case play::LineKind::Action:
      return QStringLiteral("Handlung: ") + text;
    case play::LineKind::Note:
      return QStringLiteral("Hinweis: ") + text;
    case play::LineKind::End:
      return QStringLiteral("Ende des Gespr\u00e4chs");
  }
  return shown;
}

}  // namespace

PlayTranscript::PlayTranscript(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(true);
  setUniformItemSizes(false);
  // A click takes the same path as Return, so a click on an entry chooses it and a click on any
  // other row leads to its list line.
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { activateRow(row(item)); });
  lineMenu = new QMenu(this);
  lineMenu->setObjectName(QStringLiteral("pm_Probelauf"));
  showInListAction = lineMenu->addAction(QStringLiteral("In der Liste zeigen"));
  connect(showInListAction, &QAction::triggered, this, [this] {
    // menuLine_ is set in contextMenuEvent before the menu pops up; at -1 the action is already
    // disabled.
    if (menuLine_ >= 0) emit lineActivated(menuLine_);
  });
}

void PlayTranscript::showLines(const std::vector<play::Line>& lines, int menuSize) {
  menuSize_ = menuSize;
  clear();
  // For example, 6 lines with menuSize 2 give firstEntry 4, so rows 4 and 5 are the entries shown
  // now; with menuSize 0, firstEntry equals the size and no row counts as current.
  const size_t firstEntry = lines.size() - static_cast<size_t>(menuSize);
  for (size_t i = 0; i < lines.size(); ++i) {
    const play::Line& line = lines[i];
    const bool current = i >= firstEntry;
    auto* item = new QListWidgetItem(Shown(line, current));
    item->setData(Qt::AccessibleTextRole, Spoken(line, current, item->text()));
    item->setData(kListLineRole, line.listLine);
    item->setData(kEntryRole, current ? line.number : 0);
    QFont font = item->font();
    font.setBold(current || line.kind == play::LineKind::End);
    font.setItalic(line.unknownConstant || line.kind == play::LineKind::Note);
    item->setFont(font);
    const bool grey = line.kind == play::LineKind::Action || line.kind == play::LineKind::Note ||
                      (line.kind == play::LineKind::Menu && !current && !line.chosen);
    if (grey) item->setForeground(kGrey);
    QString tip;
    if (!line.sound.empty()) tip = FromCp1252(line.sound) + QLatin1Char('\n');
    if (line.kind == play::LineKind::Menu) tip += FromCp1252(line.runs) + QLatin1Char('\n');
    // listLine is 0-based, and the tooltip counts from 1.
    if (line.listLine >= 0) tip += QStringLiteral("Zeile %1 der Liste").arg(line.listLine + 1);
    // trimmed drops the trailing newline when no list line follows the sound or runs.
    item->setToolTip(tip.trimmed());
    addItem(item);
  }
  // The focus goes to the first entry of the menu shown now, or else to the last row; an empty
  // transcript gives -1 and selects nothing.
  const int focusRow = menuSize > 0 ? static_cast<int>(firstEntry) : count() - 1;
  if (focusRow >= 0) {
    setCurrentRow(focusRow);
    scrollToBottom();
  }
}

// A row out of range has no item and counts as no entry.
int PlayTranscript::entryAt(int row) const {
  const QListWidgetItem* it = item(row);
  return it == nullptr ? 0 : it->data(kEntryRole).toInt();
}

int PlayTranscript::listLineAt(int row) const {
  const QListWidgetItem* it = item(row);
  return it == nullptr ? -1 : it->data(kListLineRole).toInt();
}

void PlayTranscript::activateRow(int row) {
  // The entry wins over the list line, so a current entry is chosen rather than shown in the list.
  // A row with neither does nothing.
  if (const int entry = entryAt(row); entry > 0) {
    emit entryChosen(entry);
  } else if (const int line = listLineAt(row); line >= 0) {
    emit lineActivated(line);
  }
}

void PlayTranscript::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Key_1 to Key_9 are consecutive, so key minus Key_0 is the digit. A digit beyond the menu is
  // swallowed; for example, key 5 with a menu of 3 does nothing.
  if (key >= Qt::Key_1 && key <= Qt::Key_9 && event->modifiers() == Qt::NoModifier) {
    if (key - Qt::Key_0 <= menuSize_) emit entryChosen(key - Qt::Key_0);
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentRow() >= 0) {
    activateRow(currentRow());
    return;
  }
  // Every other key keeps the list's own navigation.
  QListWidget::keyPressEvent(event);
}

void PlayTranscript::contextMenuEvent(QContextMenuEvent* event) {
  const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
  // The mouse opens the menu on the row under the pointer, where empty space gives -1 and disables
  // the action; the keyboard opens it on the current row.
  const int row = byMouse ? indexAt(event->pos()).row() : currentRow();
  menuLine_ = listLineAt(row);
  showInListAction->setEnabled(menuLine_ >= 0);
  QPoint at = event->globalPos();
  // When opened by keyboard, the menu appears at the centre of the row rather than at the event's
  // position.
  if (!byMouse && item(row) != nullptr) at = viewport()->mapToGlobal(visualItemRect(item(row)).center());
  lineMenu->popup(at);
}

}  // namespace pw
