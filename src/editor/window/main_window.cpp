#include "window/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>

#include "window/check_page.h"
#include "window/code_view.h"
#include "bridge/colours.h"
#include "list/dialogue_list_model.h"
#include "program/editor.h"
#include "widgets/gradient_tool_button.h"
#include "list/list_delegate.h"
#include "list/list_history.h"
#include "program/prompter.h"
#include "widgets/status_bar.h"
#include "bridge/text_codec.h"
#include "dialogue/dia_file.h"
#include "dialogue/lines.h"
#include "io/file_io.h"
#include "settings/line_colour.h"
#include "forms/options_dialog.h"

// Resources of a static library must be registered by hand.
static void InitEditorResources() { Q_INIT_RESOURCE(editor); }

namespace pw {
namespace {

// The toolbar's normal gradient starts at the system's inactive caption text colour.
const QColor kInactiveCaptionText(0xD8, 0xE4, 0xF8);
const QColor kWindowColour(0x84, 0xB4, 0xFB);
const QString kDiaFilter = QStringLiteral("Dialog-Dateien (*.dia)");
const QString kScriptFilter = QStringLiteral("Gothicscript-Dateien (*.d)");

constexpr int kToolbarHeight = 33;
constexpr int kPageTop = 40;
constexpr int kPageMargin = 4;
constexpr int kListTop = 32;
constexpr int kListSide = 8;
constexpr int kListBottomMargin = 60;

// The window's font, as on the dialogs: the stand-in the system finds for MS Sans Serif 8 pt.
QFont FormFont() { return QFont(QStringLiteral("MS Sans Serif"), 8); }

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

// The main window is a plain widget; a screen reader must still meet it as a window named by its
// caption.
QAccessibleInterface* MainWindowAccessible(const QString&, QObject* object) {
  if (auto* window = qobject_cast<MainWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

void ColourToolButton(GradientToolButton* button, const QColor& inactiveCaptionText) {
  button->Color = inactiveCaptionText;
  button->ColorTo = kWindowColour;
  button->ColorHot = QColor(0xFF, 0x80, 0x40);
  button->ColorHotTo = QColor(0xFD, 0xC8, 0x66);
  button->ColorDown = QColor(0xFD, 0xC8, 0x66);
  button->ColorDownTo = QColor(0xFF, 0x80, 0x40);
  button->ColorChecked = button->ColorDown;
  button->ColorCheckedTo = button->ColorDownTo;
}

}  // namespace

void AnchoredPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}

MainWindow::MainWindow(Editor& editor) : QWidget(nullptr), editor_(editor) {
  InitEditorResources();
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(MainWindowAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  setObjectName(QStringLiteral("TForm1"));
  setFont(FormFont());
  setWindowTitle(QStringLiteral("Plauderwerk V1.3"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kWindowColour);
  setPalette(pal);

  model_ = new DialogueListModel(this);
  buildToolbar();
  buildPages();
  buildMenus();
  buildHistory();

  statusBar = new StatusBar(this);
  statusBar->setObjectName(QStringLiteral("HTMLStatusBar1"));
  statusBar->setPanels({{false, 50, QStringLiteral(" Status:")},
                             {false, 50, QStringLiteral(" L\u00e4dt")},
                             {true, 525, QString()},
                             {false, 50, QString()}});
  statusBar->hide();

  // 656 x 577 outside on the original platform: its frame takes 8 pixels across and 34 down.
  resize(648, 543);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildToolbar() {
  const QColor inactiveCaptionText = kInactiveCaptionText;

  toolbarStart = new GradientToolButton(this);
  toolbarStart->setObjectName(QStringLiteral("AdvToolButton2"));
  toolbarStart->setEnabled(false);
  toolbarStart->setFocusPolicy(Qt::NoFocus);
  toolbarStart->setAccessibleName(QStringLiteral("Werkzeugleiste"));
  ColourToolButton(toolbarStart, inactiveCaptionText);

  auto makeButton = [&](const char* name, const QString& text, const char* icon, int left, int width) {
    auto* button = new GradientToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAccessibleName(text);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    button->setGeometry(left, 0, width, kToolbarHeight);
    ColourToolButton(button, inactiveCaptionText);
    return button;
  };
  listMenuButton = makeButton("Spb_Listbox", QStringLiteral("Plauderwerk Code"), ":/icons/dialogue.png", 0, 145);
  scriptMenuButton = makeButton("Spb_CompCode", QStringLiteral("Gothic Code"), ":/icons/script.png", 145, 120);
  optionsButton = makeButton("Spd_Options", QStringLiteral("Options"), ":/icons/options.png", 265, 100);

  toolbarLine = new QFrame(this);
  toolbarLine->setObjectName(QStringLiteral("Shape1"));
  toolbarLine->setFrameShape(QFrame::NoFrame);
  toolbarLine->setAutoFillBackground(true);
  QPalette black = toolbarLine->palette();
  black.setColor(QPalette::Window, Qt::black);
  toolbarLine->setPalette(black);
}

void MainWindow::buildPages() {
  pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("PageControl1"));

  listPage = new AnchoredPage;
  listPage->setObjectName(QStringLiteral("TabSheet1"));
  dialogueList = new ListBox1View(listPage);
  dialogueList->setObjectName(QStringLiteral("ListBox1"));
  dialogueList->setAccessibleName(QStringLiteral("Plauderwerk Code"));
  dialogueList->setModel(model_);
  dialogueList->setUniformItemSizes(true);
  dialogueList->setSelectionMode(QAbstractItemView::SingleSelection);
  dialogueList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dialogueList->setContextMenuPolicy(Qt::CustomContextMenu);
  dialogueList->setFont(QFont(QStringLiteral("Lucida Sans Unicode"), 8));
  delegate_ = new DialogueListDelegate(*model_, dialogueList);
  delegate_->setColourFor([this](const std::string& line) { return lineColour(line); });
  dialogueList->setItemDelegate(delegate_);

  convertButton = new QPushButton(QStringLiteral("Umwandeln"), listPage);
  convertButton->setObjectName(QStringLiteral("BtCompile"));
  convertButton->resize(193, 33);

  pages->addTab(listPage, QStringLiteral("Plauderwerk Code"));

  codePage = new QWidget;
  codePage->setObjectName(QStringLiteral("TabSheet2"));
  codeView = new CodeView(codePage);
  codeView->setObjectName(QStringLiteral("Memo1"));
  codeView->setAccessibleName(QStringLiteral("Gothic Code"));
  auto* memoLayout = new QHBoxLayout(codePage);
  memoLayout->setContentsMargins(0, 0, 0, 0);
  memoLayout->addWidget(codeView);
  pages->addTab(codePage, QStringLiteral("Gothic Code"));

  checkPage = new CheckPage(*model_, editor_.AppDir);
  checkPage->setObjectName(QStringLiteral("TabSheet3"));
  pages->addTab(checkPage, checkPage->caption());
  connect(checkPage, &CheckPage::checked, this, [this] { pages->setTabText(2, checkPage->caption()); });
  connect(checkPage, &CheckPage::problemActivated, this, &MainWindow::onProblemActivated);
  checkPage->runCheck();
  pages->setCurrentIndex(0);

  connect(listPage, &AnchoredPage::resized, this, &MainWindow::layoutPages);
  connect(dialogueList, &QListView::clicked, this, [this] { onListClick(); });
  // Selection, not current row: a mouse press moves the current row before it selects the line, so
  // the context must be read once the line is selected.
  connect(dialogueList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!selectingFromProgram_) onListClick();
  });
  connect(dialogueList, &QWidget::customContextMenuRequested, this, &MainWindow::showListMenu);
  connect(convertButton, &QPushButton::clicked, this, &MainWindow::onConvert);
}

void MainWindow::buildMenus() {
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
  connect(headMenu, &QMenu::aboutToShow, this, &MainWindow::updateArrangeActions);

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

  connect(slotInsertAction, &QAction::triggered, this, &MainWindow::onInsert);
  connect(headInsertAction, &QAction::triggered, this, &MainWindow::onInsert);
  connect(editAction, &QAction::triggered, this, &MainWindow::onEdit);
  connect(deleteAction, &QAction::triggered, this, &MainWindow::onDelete);
  connect(moveUpAction, &QAction::triggered, this, &MainWindow::onMoveUp);
  connect(moveDownAction, &QAction::triggered, this, &MainWindow::onMoveDown);
  connect(duplicateAction, &QAction::triggered, this, &MainWindow::onDuplicate);
  dialogueList->installEventFilter(this);

  listFileMenu = new QMenu(this);
  listFileMenu->setObjectName(QStringLiteral("Pm_Listbox"));
  openListAction = listFileMenu->addAction(QStringLiteral("\u00d6ffnen"));
  openListAction->setObjectName(QStringLiteral("LB_Oeffnen"));
  saveListAction = listFileMenu->addAction(QStringLiteral("Speichern"));
  saveListAction->setObjectName(QStringLiteral("LB_Speichern"));
  importScriptAction = listFileMenu->addAction(QStringLiteral("Importieren\u2026"));
  importScriptAction->setObjectName(QStringLiteral("LB_Importieren"));
  listFileMenu->addSeparator();
  undoAction = listFileMenu->addAction(QStringLiteral("R\u00fcckg\u00e4ngig"));
  undoAction->setObjectName(QStringLiteral("LB_Rueckgaengig"));
  redoAction = listFileMenu->addAction(QStringLiteral("Wiederholen"));
  redoAction->setObjectName(QStringLiteral("LB_Wiederholen"));
  // The keys act on the list's page; the code view keeps its own text undo.
  undoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  redoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  for (QAction* action : {undoAction, redoAction}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    listPage->addAction(action);
  }
  connect(undoAction, &QAction::triggered, this, &MainWindow::onUndo);
  connect(redoAction, &QAction::triggered, this, &MainWindow::onRedo);

  scriptFileMenu = new QMenu(this);
  scriptFileMenu->setObjectName(QStringLiteral("pm_CompCode"));
  openScriptAction = scriptFileMenu->addAction(QStringLiteral("\u00d6ffnen"));
  openScriptAction->setObjectName(QStringLiteral("CompCode_Oeffnen"));
  openScriptAction->setEnabled(false);
  saveScriptAction = scriptFileMenu->addAction(QStringLiteral("Speichern"));
  saveScriptAction->setObjectName(QStringLiteral("CompCode_Speichern"));
  exportVoiceScriptAction = scriptFileMenu->addAction(QStringLiteral("Sprecherliste exportieren\u2026"));
  exportVoiceScriptAction->setObjectName(QStringLiteral("CompCode_Sprecherliste"));

  connect(openListAction, &QAction::triggered, this, &MainWindow::onOpenList);
  connect(saveListAction, &QAction::triggered, this, &MainWindow::onSaveList);
  connect(importScriptAction, &QAction::triggered, this, &MainWindow::onImportScript);
  connect(saveScriptAction, &QAction::triggered, this, &MainWindow::onSaveScript);
  connect(exportVoiceScriptAction, &QAction::triggered, this, &MainWindow::onExportVoiceScript);

  connect(listMenuButton, &GradientToolButton::mouseReleased, this,
          [this] { openMenuBelow(listMenuButton, listFileMenu); });
  connect(scriptMenuButton, &GradientToolButton::mouseReleased, this,
          [this] { openMenuBelow(scriptMenuButton, scriptFileMenu); });
  connect(listMenuButton, &GradientToolButton::keyActivated, this,
          [this] { openMenuBelow(listMenuButton, listFileMenu); });
  connect(scriptMenuButton, &GradientToolButton::keyActivated, this,
          [this] { openMenuBelow(scriptMenuButton, scriptFileMenu); });
  connect(optionsButton, &GradientToolButton::clicked, this, &MainWindow::onOptions);
  optionsButton->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(optionsButton, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { listFileMenu->popup(optionsButton->mapToGlobal(pos)); });
}

void MainWindow::openMenuBelow(GradientToolButton* button, QMenu* menu) {
  menu->popup(button->mapToGlobal(QPoint(1, button->height())));
}

QMenu* MainWindow::currentPopupMenu() const {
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

void MainWindow::showListMenu(const QPoint& pos) {
  QMenu* menu = currentPopupMenu();
  if (menu == nullptr || menu->actions().isEmpty()) return;
  menu->popup(dialogueList->viewport()->mapToGlobal(pos));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Anchored to all four edges.
  pages->setGeometry(kPageMargin, kPageTop, width() - 2 * kPageMargin,
                            height() - kPageTop - kPageMargin);
  const int statusHeight = statusBar->sizeHint().height();
  statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
  statusBar->raise();
  layoutPages();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing ends the program at once, also during a run: the run stops before its next line.
  if (converting_) stopRun_ = true;
  QWidget::closeEvent(event);
}

void MainWindow::layoutPages() {
  dialogueList->setGeometry(kListSide, kListTop, listPage->width() - 2 * kListSide,
                        std::max(0, listPage->height() - kListTop - kListBottomMargin));
  convertButton->move(convertButton->x(), dialogueList->height() + 45);
  convertButton->move(listPage->width() / 2 - convertButton->width() / 2, convertButton->y());
  // The client width: the outer width less the frame, whatever frame the window system draws.
  toolbarStart->setGeometry(0, 0, width(), kToolbarHeight);
  toolbarLine->setGeometry(0, kToolbarHeight, width(), 1);
  toolbarStart->lower();
}

// --- selection context ---------------------------------------------------------------------------

void MainWindow::onListClick() { UpdateSelectionContext(); }

void MainWindow::UpdateSelectionContext() {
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

void MainWindow::SelectAndRefresh(int index, int offset) {
  const int row = index + offset;
  selectingFromProgram_ = true;
  if (row >= 0 && row < model_->count()) {
    dialogueList->setCurrentIndex(model_->index(row));
  } else {
    dialogueList->selectionModel()->clear();
  }
  selectingFromProgram_ = false;
  UpdateSelectionContext();
}

void MainWindow::ResetSelectionContext() {
  selectingFromProgram_ = true;
  dialogueList->selectionModel()->clear();
  selectingFromProgram_ = false;
  editor_.state.SelectedIndex = 0;
  editor_.state.CurrentIndent.clear();
  contextMenu_ = ContextMenu::None;
}

// --- undo history --------------------------------------------------------------------------------

void MainWindow::buildHistory() {
  history_ = new ListHistory(
      *model_, [this] { return currentSelection(); },
      [this](const ListSelection& selection) { restoreSelection(selection); }, this);
  connect(history_, &ListHistory::changed, this, &MainWindow::updateHistoryActions);
  updateHistoryActions();
}

void MainWindow::updateHistoryActions() {
  const auto name = [](const QString& command, const QString& step) {
    return step.isEmpty() ? command : command + QStringLiteral(": ") + step;
  };
  undoAction->setEnabled(history_->canUndo());
  undoAction->setText(name(QStringLiteral("R\u00fcckg\u00e4ngig"), history_->undoName()));
  redoAction->setEnabled(history_->canRedo());
  redoAction->setText(name(QStringLiteral("Wiederholen"), history_->redoName()));
}

ListSelection MainWindow::currentSelection() const {
  ListSelection selection;
  const QModelIndex current = dialogueList->currentIndex();
  selection.selected = current.isValid() && dialogueList->selectionModel()->isSelected(current);
  selection.row = current.isValid() ? current.row() : 0;
  selection.selectedIndex = editor_.state.SelectedIndex;
  selection.currentIndent = editor_.state.CurrentIndent;
  selection.menu = contextMenu_;
  return selection;
}

void MainWindow::restoreSelection(const ListSelection& selection) {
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

// --- files ---------------------------------------------------------------------------------------

void MainWindow::onOpenList() {
  if (listLocked()) return;
  const QString name = WithDefaultSuffix(
      editor_.prompter.getOpenFileName(this, lastOpenName_, kDiaFilter, QStringLiteral("dia")),
      QStringLiteral("dia"));
  if (name.isEmpty()) return;
  lastOpenName_ = name;
  const FileResult result = LoadDiaFile(name.toStdString(), *model_);
  if (!result) {
    editor_.showError(result.message);
    return;
  }
  RestoreRootSlotLine(*model_);
  // The old selection named lines of the old list, and the old steps changed the old list.
  ResetSelectionContext();
  history_->clear();
  checkPage->runCheck();
}

void MainWindow::onSaveList() {
  const QString name = WithDefaultSuffix(
      editor_.prompter.getSaveFileName(this, lastSaveName_, kDiaFilter, QStringLiteral("dia")),
      QStringLiteral("dia"));
  if (name.isEmpty()) return;
  lastSaveName_ = name;
  const FileResult result = SaveDiaFile(name.toStdString(), *model_);
  if (!result) editor_.showError(result.message);
}

void MainWindow::onSaveScript() {
  // During a run the code view is half filled; saving it would write a broken script.
  if (converting_) return;
  const QString name = WithDefaultSuffix(
      editor_.prompter.getSaveFileName(this, lastScriptName_, kScriptFilter, QStringLiteral("d")),
      QStringLiteral("d"));
  if (name.isEmpty()) return;
  lastScriptName_ = name;
  const FileResult result = WriteFileSafely(name.toStdString(), codeViewBytes());
  if (!result) editor_.showError(result.message);
}

std::string MainWindow::codeViewBytes() const { return codeView->scriptBytes(); }

void MainWindow::setCodeView(std::string_view script) { codeView->setScript(script); }

void MainWindow::onOptions() {
  editor_.optionsDialog->fillFrom(editor_.settings);
  editor_.optionsDialog->exec();
}

QColor MainWindow::lineColour(const std::string& line) const {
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
