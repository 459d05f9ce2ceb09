#include "list/list_page.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "bridge/colours.h"
#include "forms/options_dialog.h"
#include "list/dialogue_list_model.h"
#include "list/list_delegate.h"
#include "list/list_history.h"
#include "program/editor.h"
#include "settings/line_colour.h"
#include "widgets/fonts.h"

namespace pw {
namespace {

constexpr int kListTop = 32;
constexpr int kListSide = 8;
constexpr int kListBottomMargin = 60;

// The dialogue list. A right-click only opens the context menu of the selected line, and a click
// that would leave no line selected (empty space below the last row, Ctrl on the selected row) keeps
// the selection: the commands act on the selected line and must never fall back to another.
class ListBox1View : public QListView {
 public:
  using QListView::QListView;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) return event->accept();
    QListView::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) return event->accept();
    QListView::mouseReleaseEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton) return event->accept();
    QListView::mouseDoubleClickEvent(event);
  }
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    if ((flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) &&
        selectionModel()->isSelected(index)) {
      return QItemSelectionModel::NoUpdate;
    }
    return flags;
  }
};

}  // namespace

ListPage::ListPage(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("TabSheet1"));
  model_ = new DialogueListModel(this);
  buildList();
  buildMenus();
  buildHistory();
}

ListPage::~ListPage() = default;

void ListPage::buildList() {
  dialogueList = new ListBox1View(this);
  dialogueList->setObjectName(QStringLiteral("ListBox1"));
  dialogueList->setAccessibleName(QStringLiteral("Plauderwerk Code"));
  dialogueList->setModel(model_);
  dialogueList->setUniformItemSizes(true);
  dialogueList->setSelectionMode(QAbstractItemView::SingleSelection);
  dialogueList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dialogueList->setContextMenuPolicy(Qt::CustomContextMenu);
  dialogueList->setFont(ListFont());
  delegate_ = new DialogueListDelegate(*model_, dialogueList);
  delegate_->setColourFor([this](const std::string& line) { return lineColour(line); });
  dialogueList->setItemDelegate(delegate_);

  convertButton = new QPushButton(QStringLiteral("Umwandeln"), this);
  convertButton->setObjectName(QStringLiteral("BtCompile"));
  convertButton->resize(193, 33);
  // Return clicks it when it has the focus, as Space does.
  convertButton->setAutoDefault(true);

  connect(dialogueList, &QListView::clicked, this, [this] { onListClick(); });
  // Selection, not current row: a mouse press moves the current row before it selects the line, so
  // the context must be read once the line is selected.
  connect(dialogueList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!selectingFromProgram_) onListClick();
  });
  connect(dialogueList, &QWidget::customContextMenuRequested, this, &ListPage::showListMenu);
}

void ListPage::buildMenus() {
  slotMenu = new QMenu(this);
  slotMenu->setObjectName(QStringLiteral("PopupMenu1"));
  slotInsertAction = slotMenu->addAction(QStringLiteral("Insert"));
  slotInsertAction->setObjectName(QStringLiteral("Insert1"));

  headMenu = new QMenu(this);
  headMenu->setObjectName(QStringLiteral("PopupMenu2"));
  editAction = headMenu->addAction(QStringLiteral("Edit"));
  editAction->setObjectName(QStringLiteral("Edit2"));
  headInsertAction = headMenu->addAction(QStringLiteral("Insert"));
  headInsertAction->setObjectName(QStringLiteral("Insert2"));
  deleteAction = headMenu->addAction(QStringLiteral("Delete"));
  deleteAction->setObjectName(QStringLiteral("Delete"));
  headMenu->addSeparator();
  moveUpAction = headMenu->addAction(QStringLiteral("Nach oben verschieben"));
  moveUpAction->setObjectName(QStringLiteral("MoveUp"));
  moveDownAction = headMenu->addAction(QStringLiteral("Nach unten verschieben"));
  moveDownAction->setObjectName(QStringLiteral("MoveDown"));
  duplicateAction = headMenu->addAction(QStringLiteral("Duplizieren"));
  duplicateAction->setObjectName(QStringLiteral("Duplicate"));
  connect(headMenu, &QMenu::aboutToShow, this, &ListPage::updateArrangeActions);

  // The list's keys (handled by its key filter), shown beside the entries. A shortcut of a menu
  // entry only acts while its menu is open.
  const auto showKeys = [](QAction* action, QList<QKeySequence> keys) {
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
  };
  showKeys(slotInsertAction, {QKeySequence(Qt::Key_Insert)});
  showKeys(headInsertAction, {QKeySequence(Qt::Key_Insert)});
  showKeys(editAction, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_F2)});
  showKeys(deleteAction, {QKeySequence(Qt::Key_Delete)});
  showKeys(moveUpAction, {QKeySequence(Qt::ALT | Qt::Key_Up)});
  showKeys(moveDownAction, {QKeySequence(Qt::ALT | Qt::Key_Down)});
  showKeys(duplicateAction, {QKeySequence(Qt::CTRL | Qt::Key_D)});

  emptyMenu = new QMenu(this);
  emptyMenu->setObjectName(QStringLiteral("PopupMenu3"));

  connect(slotInsertAction, &QAction::triggered, this, &ListPage::onInsert);
  connect(headInsertAction, &QAction::triggered, this, &ListPage::onInsert);
  connect(editAction, &QAction::triggered, this, &ListPage::onEdit);
  connect(deleteAction, &QAction::triggered, this, &ListPage::onDelete);
  connect(moveUpAction, &QAction::triggered, this, &ListPage::onMoveUp);
  connect(moveDownAction, &QAction::triggered, this, &ListPage::onMoveDown);
  connect(duplicateAction, &QAction::triggered, this, &ListPage::onDuplicate);
  dialogueList->installEventFilter(this);

  undoAction = new QAction(QStringLiteral("R\u00fcckg\u00e4ngig"), this);
  undoAction->setObjectName(QStringLiteral("LB_Rueckgaengig"));
  redoAction = new QAction(QStringLiteral("Wiederholen"), this);
  redoAction->setObjectName(QStringLiteral("LB_Wiederholen"));
  // The keys act on the list's page; the code view keeps its own text undo.
  undoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  redoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {undoAction, redoAction}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
  }
  connect(undoAction, &QAction::triggered, this, &ListPage::onUndo);
  connect(redoAction, &QAction::triggered, this, &ListPage::onRedo);
}

QMenu* ListPage::currentPopupMenu() const {
  switch (contextMenu_) {
    case ContextMenu::InsertOnly:
      return slotMenu;
    case ContextMenu::Full:
      return headMenu;
    case ContextMenu::Empty:
      return emptyMenu;
    case ContextMenu::None:
      break;
  }
  return nullptr;
}

void ListPage::showListMenu(const QPoint& pos) {
  QMenu* menu = currentPopupMenu();
  if (menu == nullptr || menu->actions().isEmpty()) return;
  menu->popup(dialogueList->viewport()->mapToGlobal(pos));
}

void ListPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutList();
}

void ListPage::layoutList() {
  // Anchored to all four edges; the button stays centred below the list.
  dialogueList->setGeometry(kListSide, kListTop, width() - 2 * kListSide,
                            std::max(0, height() - kListTop - kListBottomMargin));
  convertButton->move(convertButton->x(), dialogueList->height() + 45);
  convertButton->move(width() / 2 - convertButton->width() / 2, convertButton->y());
}

// --- selection context ---------------------------------------------------------------------------

void ListPage::onListClick() { UpdateSelectionContext(); }

void ListPage::UpdateSelectionContext() {
  ProgramState& state = editor_.state;
  // The selected line, not the current one: Ctrl with the arrow keys moves only the current row.
  const QModelIndexList selected = dialogueList->selectionModel()->selectedRows();
  state.SelectedIndex = selected.size() == 1 ? selected.front().row() : -1;
  if (state.SelectedIndex < 0) {
    state.SelectedIndex = 0;
    // An empty list has no line 0 to select or read.
    if (model_->count() == 0) {
      contextMenu_ = ContextMenu::None;
      return;
    }
    selectingFromProgram_ = true;
    dialogueList->setCurrentIndex(model_->index(0));
    selectingFromProgram_ = false;
  }
  try {
    contextMenu_ = ReadSelectionContext(state, *model_);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

void ListPage::SelectAndRefresh(int index, int offset) {
  const int row = index + offset;
  selectingFromProgram_ = true;
  const bool selects = row >= 0 && row < model_->count();
  if (selects) {
    dialogueList->setCurrentIndex(model_->index(row));
  } else {
    dialogueList->selectionModel()->clear();
  }
  selectingFromProgram_ = false;
  // The line the program selects is shown, and with it what was written above it (an element just
  // inserted or edited) as far as it fits. The view does not scroll by itself when the selected line
  // stays the current one and only moved down with lines inserted above it.
  if (selects) showRows(std::clamp(index, 0, row), row);
  UpdateSelectionContext();
}

bool ListPage::rowFullyShown(int row) const {
  const QRect rect = dialogueList->visualRect(model_->index(row));
  return rect.isValid() && dialogueList->viewport()->rect().contains(rect);
}

void ListPage::showRows(int other, int kept) {
  if (other != kept) dialogueList->scrollTo(model_->index(other));
  dialogueList->scrollTo(model_->index(kept));
}

int ListPage::elementEnd(int head) {
  try {
    if (const std::optional<ElementSpan> span = MovableElementAt(editor_.state.search, *model_, head))
      return head + span->length - 1;
  } catch (const std::exception&) {
    // Not an element that can be read: the line alone.
  }
  return head;
}

void ListPage::ResetSelectionContext() {
  selectingFromProgram_ = true;
  dialogueList->selectionModel()->clear();
  selectingFromProgram_ = false;
  editor_.state.SelectedIndex = 0;
  editor_.state.CurrentIndent.clear();
  contextMenu_ = ContextMenu::None;
}

void ListPage::goToLine(int line) {
  if (line < 0 || line >= model_->count()) return;
  SelectAndRefresh(line, 0);
  // The line and its element below it; the line on top when they are not all in view (not at the
  // bottom edge, where the view would leave a line it scrolls down to).
  const int end = elementEnd(line);
  if (!rowFullyShown(line) || !rowFullyShown(end))
    dialogueList->scrollTo(model_->index(line), QAbstractItemView::PositionAtTop);
  dialogueList->setFocus(Qt::OtherFocusReason);
}

// --- undo history --------------------------------------------------------------------------------

void ListPage::buildHistory() {
  history_ = new ListHistory(
      *model_, [this] { return currentSelection(); },
      [this](const ListSelection& selection) { restoreSelection(selection); }, this);
  connect(history_, &ListHistory::changed, this, &ListPage::updateHistoryActions);
  updateHistoryActions();
}

void ListPage::updateHistoryActions() {
  const auto name = [](const QString& command, const QString& step) {
    return step.isEmpty() ? command : command + QStringLiteral(": ") + step;
  };
  undoAction->setEnabled(history_->canUndo());
  undoAction->setText(name(QStringLiteral("R\u00fcckg\u00e4ngig"), history_->undoName()));
  redoAction->setEnabled(history_->canRedo());
  redoAction->setText(name(QStringLiteral("Wiederholen"), history_->redoName()));
}

ListSelection ListPage::currentSelection() const {
  ListSelection selection;
  const QModelIndex current = dialogueList->currentIndex();
  selection.selected = current.isValid() && dialogueList->selectionModel()->isSelected(current);
  selection.row = current.isValid() ? current.row() : 0;
  selection.selectedIndex = editor_.state.SelectedIndex;
  selection.currentIndent = editor_.state.CurrentIndent;
  selection.menu = contextMenu_;
  return selection;
}

void ListPage::restoreSelection(const ListSelection& selection) {
  const bool wasSelecting = selectingFromProgram_;
  selectingFromProgram_ = true;
  if (selection.selected && selection.row < model_->count()) {
    const QModelIndex index = model_->index(selection.row);
    dialogueList->setCurrentIndex(index);
    dialogueList->scrollTo(index);
  } else {
    dialogueList->selectionModel()->clear();
  }
  selectingFromProgram_ = wasSelecting;
  editor_.state.SelectedIndex = selection.selectedIndex;
  editor_.state.CurrentIndent = selection.currentIndent;
  contextMenu_ = selection.menu;
}

// --- painting ------------------------------------------------------------------------------------

QColor ListPage::lineColour(const std::string& line) const {
  const Settings& s = editor_.settings;
  const QPalette& pal = dialogueList->palette();
  uint32_t colour = 0;
  switch (ClassifyLineColour(editor_.state.search, line)) {
    case LineColour::Text:
      return {};
    case LineColour::Message1:
      // The message colours come from the options dialog's buttons, not from the settings.
      colour = OptionsDialog::buttonColour(editor_.optionsDialog->message1Button);
      break;
    case LineColour::Message2:
      colour = OptionsDialog::buttonColour(editor_.optionsDialog->message2Button);
      break;
    case LineColour::Kopf1:
      colour = s.Kopf1;
      break;
    case LineColour::Kopf2:
      colour = s.Kopf2;
      break;
    case LineColour::Code1:
      colour = s.Code1;
      break;
    case LineColour::Code2:
      colour = s.Code2;
      break;
    case LineColour::Condition1:
      colour = s.Condition1;
      break;
    case LineColour::Condition2:
      colour = s.Condition2;
      break;
    case LineColour::Gespraech:
      colour = s.Gespraech;
      break;
  }
  return ToQColor(colour, pal);
}

}  // namespace pw
