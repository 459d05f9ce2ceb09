/*
 * Builds the main window: the constructor sets the blue window palette, then builds the toolbar,
 * the tabs, the menus and the document in that order, and adds a status bar that stays hidden
 * until a conversion run shows it. The order matters: buildMenus puts the list page's undo and
 * redo actions into the list menu, and the check, map and play tabs are all made from the list
 * page's model, so the list page must exist first. The window is a plain widget with no layout
 * manager: resizeEvent places the tabs, the status bar and the toolbar strip by fixed offsets. A
 * problem, map node or play line chosen on another tab leads back to that line on the list tab.
 */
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
#include <QUndoStack>

#include "forms/options_dialog.h"
#include "list/dialogue_list_model.h"
#include "list/list_history.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "widgets/fonts.h"
#include "widgets/gradient_tool_button.h"
#include "widgets/status_bar.h"
#include "window/check_page.h"
#include "window/code_view.h"
#include "window/play_page.h"
#ifdef PW_EDITOR_MAP
#include "window/map_page.h"
#endif

// Resources of a static library must be registered by hand.
static void InitEditorResources() { Q_INIT_RESOURCE(editor); }

namespace pw {
namespace {

// The toolbar's normal gradient starts at the system's inactive caption text colour.
const QColor kInactiveCaptionText(0xD8, 0xE4, 0xF8);
// The window's background and the end colour of every tool button's normal gradient.
const QColor kWindowColour(0x84, 0xB4, 0xFB);

constexpr int kToolbarHeight = 33;
// Leaves room for the 33-pixel toolbar and the one-pixel black rule drawn at y 33 beneath it.
constexpr int kPageTop = 40;
constexpr int kPageMargin = 4;

// The main window is a plain widget; a screen reader must still meet it as a window named by its
// caption.
QAccessibleInterface* MainWindowAccessible(const QString&, QObject* object) {
  // Any other object gets null, so Qt builds its usual interface for it.
  if (auto* window = qobject_cast<MainWindow*>(object))
    return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

// The hot and pressed gradients run between the same two oranges in opposite directions; a checked
// button looks pressed.
void ColourToolButton(GradientToolButton* button, const QColor& inactiveCaptionText) {
  button->Color = inactiveCaptionText;
  button->ColorTo = kWindowColour;
  button->ColorHot = QColor(0xFF, 0x80, 0x40);
  button->ColorHotTo = QColor(0xFD, 0xC8, 0x66);
  button->ColorDown = QColor(0xFD, 0xC8, 0x66);
  button->ColorDownTo = QColor(0xFF, 0x80, 0x40);
  // Copies the pressed colours just set, so these lines must come after them.
  button->ColorChecked = button->ColorDown;
  button->ColorCheckedTo = button->ColorDownTo;
}

}  // namespace

MainWindow::MainWindow(Editor& editor) : QWidget(nullptr), editor_(editor) {
  // Must run before buildToolbar loads the ":/icons/…" files, or the icons come out empty.
  InitEditorResources();
  // The function-local static runs the installation once per process, however many windows are
  // built.
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(MainWindowAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  setObjectName(QStringLiteral("TForm1"));
  setFont(FormFont());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kWindowColour);
  setPalette(pal);

  // Menus connect to the toolbar buttons and to the list page's actions, so toolbar and pages must
  // be built first.
  buildToolbar();
  buildPages();
  buildMenus();
  buildDocument();

  statusBar = new StatusBar(this);
  statusBar->setObjectName(QStringLiteral("HTMLStatusBar1"));
  // Four panels; panel 1 holds the run's state text that onConvert switches between " Fertig" and
  // " Lädt".
  statusBar->setPanels({{false, 50, QStringLiteral(" Status:")},
                        {false, 50, QStringLiteral(" L\u00e4dt")},
                        {true, 525, QString()},
                        {false, 50, QString()}});
  statusBar->hide();

  // 656 x 577 outside on the original platform: its frame takes 8 pixels across and 34 down.
  resize(648, 543);
}

MainWindow::~MainWindow() {
  // The children go after this body: their last signals (the undo stack emptied, the code view
  // cleared) must not reach a window that is no longer one.
  disconnect(listPage->history().stack(), nullptr, this, nullptr);
  disconnect(codeView, nullptr, this, nullptr);
}

void MainWindow::buildToolbar() {
  const QColor inactiveCaptionText = kInactiveCaptionText;

  // A disabled, unfocusable button used only as the toolbar's background strip; resizeEvent
  // stretches it to the window width and lowers it beneath the real buttons.
  toolbarStart = new GradientToolButton(this);
  toolbarStart->setObjectName(QStringLiteral("AdvToolButton2"));
  toolbarStart->setEnabled(false);
  toolbarStart->setFocusPolicy(Qt::NoFocus);
  toolbarStart->setAccessibleName(QStringLiteral("Werkzeugleiste"));
  ColourToolButton(toolbarStart, inactiveCaptionText);

  // Each button's left edge is the previous one's left plus width: 0 to 145, 145 to 265, 265 to
  // 365.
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
  listMenuButton =
      makeButton("Spb_Listbox", QStringLiteral("Plauderwerk Code"), ":/icons/dialogue.png", 0, 145);
  scriptMenuButton =
      makeButton("Spb_CompCode", QStringLiteral("Gothic Code"), ":/icons/script.png", 145, 120);
  optionsButton = makeButton("Spd_Options", QStringLiteral("Options"), ":/icons/options.png", 265, 100);

  // The one-pixel black rule under the toolbar; its geometry is set in resizeEvent.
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

  // The list page holds the model that model() returns; every later tab is built from it.
  listPage = new ListPage(editor_);
  pages->addTab(listPage, QStringLiteral("Plauderwerk Code"));
  connect(listPage->convertButton, &QPushButton::clicked, this, &MainWindow::onConvert);

  codePage = new QWidget;
  codePage->setObjectName(QStringLiteral("TabSheet2"));
  codeView = new CodeView(codePage);
  codeView->setObjectName(QStringLiteral("Memo1"));
  codeView->setAccessibleName(QStringLiteral("Gothic Code"));
  auto* memoLayout = new QHBoxLayout(codePage);
  memoLayout->setContentsMargins(0, 0, 0, 0);
  memoLayout->addWidget(codeView);
  pages->addTab(codePage, QStringLiteral("Gothic Code"));

  checkPage = new CheckPage(*model(), editor_.AppDir);
  checkPage->setObjectName(QStringLiteral("TabSheet3"));
  pages->addTab(checkPage, checkPage->caption());
  // Index 2 is this tab only because it is added third; inserting a tab before it would rename the
  // wrong one.
  connect(checkPage, &CheckPage::checked, this, [this] { pages->setTabText(2, checkPage->caption()); });
  connect(checkPage, &CheckPage::problemActivated, this, &MainWindow::onProblemActivated);
  // Run once now so the tab's caption describes the initial list.
  checkPage->runCheck();
#ifdef PW_EDITOR_MAP
  mapPage = new MapPage(*model());
  mapPage->setObjectName(QStringLiteral("TabSheet4"));
  pages->addTab(mapPage, QStringLiteral("Karte"));
  // A node leads to its line on the list tab, as a problem of the check does.
  connect(mapPage, &MapPage::lineActivated, this, &MainWindow::onProblemActivated);
#endif
  playPage = new PlayPage(*model());
  playPage->setObjectName(QStringLiteral("TabSheet5"));
  pages->addTab(playPage, QStringLiteral("Probelauf"));
  connect(playPage, &PlayPage::lineActivated, this, &MainWindow::onProblemActivated);
  // Starts on the list tab, the one onProblemActivated also returns to.
  pages->setCurrentIndex(0);
}

void MainWindow::buildMenus() {
  listFileMenu = new QMenu(this);
  listFileMenu->setObjectName(QStringLiteral("Pm_Listbox"));
  newListAction = listFileMenu->addAction(QStringLiteral("Neu"));
  newListAction->setObjectName(QStringLiteral("LB_Neu"));
  openListAction = listFileMenu->addAction(QStringLiteral("\u00d6ffnen"));
  openListAction->setObjectName(QStringLiteral("LB_Oeffnen"));
  recentMenu = listFileMenu->addMenu(QStringLiteral("Zuletzt ge\u00f6ffnet"));
  recentMenu->setObjectName(QStringLiteral("LB_Zuletzt"));
  saveListAction = listFileMenu->addAction(QStringLiteral("Speichern"));
  saveListAction->setObjectName(QStringLiteral("LB_Speichern"));
  saveListAsAction = listFileMenu->addAction(QStringLiteral("Speichern unter\u2026"));
  saveListAsAction->setObjectName(QStringLiteral("LB_SpeichernUnter"));
  importScriptAction = listFileMenu->addAction(QStringLiteral("Importieren\u2026"));
  importScriptAction->setObjectName(QStringLiteral("LB_Importieren"));
  listFileMenu->addSeparator();
  // The list page's own undo and redo actions, shared rather than copied, so their enabled state
  // follows its history.
  listFileMenu->addAction(listPage->undoAction);
  listFileMenu->addAction(listPage->redoAction);
  listFileMenu->addSeparator();
  findAction = listFileMenu->addAction(QStringLiteral("Suchen\u2026"));
  findAction->setObjectName(QStringLiteral("LB_Suchen"));
  replaceAction = listFileMenu->addAction(QStringLiteral("Ersetzen\u2026"));
  replaceAction->setObjectName(QStringLiteral("LB_Ersetzen"));
  findNextAction = listFileMenu->addAction(QStringLiteral("Weitersuchen"));
  findNextAction->setObjectName(QStringLiteral("LB_Weitersuchen"));
  findPreviousAction = listFileMenu->addAction(QStringLiteral("R\u00fcckw\u00e4rts suchen"));
  findPreviousAction->setObjectName(QStringLiteral("LB_RueckwaertsSuchen"));

  scriptFileMenu = new QMenu(this);
  scriptFileMenu->setObjectName(QStringLiteral("pm_CompCode"));
  openScriptAction = scriptFileMenu->addAction(QStringLiteral("\u00d6ffnen"));
  openScriptAction->setObjectName(QStringLiteral("CompCode_Oeffnen"));
  // Disabled, and nothing is connected to its trigger.
  openScriptAction->setEnabled(false);
  saveScriptAction = scriptFileMenu->addAction(QStringLiteral("Speichern"));
  saveScriptAction->setObjectName(QStringLiteral("CompCode_Speichern"));
  exportVoiceScriptAction = scriptFileMenu->addAction(QStringLiteral("Sprecherliste exportieren\u2026"));
  exportVoiceScriptAction->setObjectName(QStringLiteral("CompCode_Sprecherliste"));
  convertAction = scriptFileMenu->addAction(QStringLiteral("Umwandeln"));
  convertAction->setObjectName(QStringLiteral("CompCode_Umwandeln"));

  // The daily moves are one key away wherever the focus is in the window; the menus show the keys.
  const auto windowKey = [this](QAction* action, const QKeySequence& key) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  };
  windowKey(newListAction, QKeySequence(Qt::CTRL | Qt::Key_N));
  windowKey(openListAction, QKeySequence(Qt::CTRL | Qt::Key_O));
  windowKey(saveListAction, QKeySequence(Qt::CTRL | Qt::Key_S));
  windowKey(saveListAsAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  windowKey(findAction, QKeySequence(Qt::CTRL | Qt::Key_F));
  windowKey(replaceAction, QKeySequence(Qt::CTRL | Qt::Key_H));
  windowKey(findNextAction, QKeySequence(Qt::Key_F3));
  windowKey(findPreviousAction, QKeySequence(Qt::SHIFT | Qt::Key_F3));
  windowKey(convertAction, QKeySequence(Qt::Key_F9));
  connect(newListAction, &QAction::triggered, this, &MainWindow::onNewList);
  connect(saveListAsAction, &QAction::triggered, this, &MainWindow::onSaveListAs);
  connect(findAction, &QAction::triggered, this, [this] { onFind(false); });
  connect(replaceAction, &QAction::triggered, this, [this] { onFind(true); });
  connect(findNextAction, &QAction::triggered, this, [this] { onFindNext(true); });
  connect(findPreviousAction, &QAction::triggered, this, [this] { onFindNext(false); });
  connect(convertAction, &QAction::triggered, this, &MainWindow::onConvert);

  connect(openListAction, &QAction::triggered, this, &MainWindow::onOpenList);
  connect(saveListAction, &QAction::triggered, this, &MainWindow::onSaveList);
  connect(importScriptAction, &QAction::triggered, this, &MainWindow::onImportScript);
  connect(saveScriptAction, &QAction::triggered, this, &MainWindow::onSaveScript);
  connect(exportVoiceScriptAction, &QAction::triggered, this, &MainWindow::onExportVoiceScript);

  // A mouse release and a key press on a toolbar button open the same menu.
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
  // A right-click on the options button opens the list menu at the click point instead.
  connect(optionsButton, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { listFileMenu->popup(optionsButton->mapToGlobal(pos)); });
}

DialogueListModel* MainWindow::model() const { return listPage->model(); }

void MainWindow::openMenuBelow(GradientToolButton* button, QMenu* menu) {
  // Its top edge at the button's height puts the menu just below the button.
  menu->popup(button->mapToGlobal(QPoint(1, button->height())));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Anchored to all four edges.
  pages->setGeometry(kPageMargin, kPageTop, width() - 2 * kPageMargin, height() - kPageTop - kPageMargin);
  const int statusHeight = statusBar->sizeHint().height();
  statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
  // Keeps the status bar above the tabs, which it overlaps at the bottom.
  statusBar->raise();
  // The client width: the outer width less the frame, whatever frame the window system draws.
  toolbarStart->setGeometry(0, 0, width(), kToolbarHeight);
  toolbarLine->setGeometry(0, kToolbarHeight, width(), 1);
  // Puts the background strip behind the menu buttons it spans.
  toolbarStart->lower();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The ignored event leaves the window open when the user cancels.
  if (!confirmWorkMayGo()) {
    event->ignore();
    return;
  }
  // Closing ends the program at once, also during a run: the run stops before its next line.
  if (converting_) stopRun_ = true;
  QWidget::closeEvent(event);
}

void MainWindow::onProblemActivated(int line) {
  // Line numbers outside the model are ignored; tab 0 is the list page.
  if (line < 0 || line >= model()->count()) return;
  pages->setCurrentIndex(0);
  listPage->goToLine(line);
}

void MainWindow::onOptions() {
  // Refilled from the settings before each showing, so the modal dialog shows the current values.
  editor_.optionsDialog->fillFrom(editor_.settings);
  editor_.optionsDialog->exec();
}

}  // namespace pw
