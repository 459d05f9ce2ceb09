// The keys of the dialogue list: each command of its context menus, moving and duplicating, with
// the list focused.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "program/editor.h"

namespace pw {

bool ListPage::eventFilter(QObject* watched, QEvent* event) {
  // The keyboard is never dead: the list gets the focus with nothing selected, the first line is. A
  // click selects its own line (a right-click none, and then shows no menu).
  if (watched == dialogueList && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
    selectFirstLineIfNone();
  }
  if (watched == dialogueList && event->type() == QEvent::KeyPress &&
      handleListKey(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool ListPage::handleListKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  const bool insertOffered = contextMenu_ == ContextMenu::InsertOnly || contextMenu_ == ContextMenu::Full;
  const bool headLine = contextMenu_ == ContextMenu::Full;
  if (modifiers == Qt::NoModifier) {
    switch (key.key()) {
      case Qt::Key_Insert:
        if (insertOffered) onInsert();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F2:
        if (headLine) onEdit();
        return true;
      case Qt::Key_Delete:
        if (headLine) onDelete();
        return true;
      case Qt::Key_Menu:
        showSelectedLineMenu();
        return true;
      default:
        return false;
    }
  }
  if (modifiers == Qt::ShiftModifier && key.key() == Qt::Key_F10) {
    showSelectedLineMenu();
    return true;
  }
  if (modifiers == Qt::AltModifier && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
    key.key() == Qt::Key_Up ? onMoveUp() : onMoveDown();
    return true;
  }
  if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_D) {
    onDuplicate();
    return true;
  }
  return false;
}

void ListPage::showSelectedLineMenu() {
  QMenu* menu = currentPopupMenu();
  if (menu == nullptr || menu->actions().isEmpty()) return;
  const QModelIndex index = model_->index(editor_.state.SelectedIndex);
  QPoint pos(0, 0);
  if (index.isValid()) {
    dialogueList->scrollTo(index);
    const QRect row = dialogueList->visualRect(index);
    pos = QPoint(row.left() + row.height(), row.bottom());
  }
  showListMenu(pos);
}

void ListPage::selectFirstLineIfNone() {
  if (dialogueList->selectionModel()->hasSelection() || model_->count() == 0) return;
  SelectAndRefresh(0, 0);
}

void ListPage::selectFirstLineIfFocused() {
  if (dialogueList->hasFocus()) selectFirstLineIfNone();
}

}  // namespace pw
