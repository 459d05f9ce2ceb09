/*
 * Builds the main window and handles its commands. The constructor makes the list model, then the
 * toolbar, the tab pages and the menus in that order, because the pages hand the model to the list
 * view and the menus connect to toolbar buttons already built. Widgets are placed by hand in
 * resizeEvent and FormResize from the layout constants. Selection changes flow into
 * UpdateSelectionContext, which writes the selected row into the editor's state and picks the
 * context menu. File commands ask the prompter for a name, load or save through the model or the
 * code view, and report failures with showError.
 */
#include "app/form_main.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTextDocument>

#include "app/adv_tool_button.h"
#include "app/colours.h"
#include "app/dialogue_list_model.h"
#include "app/editor.h"
#include "app/html_status_bar.h"
#include "app/list_delegate.h"
#include "app/prompter.h"
#include "app/text_codec.h"
#include "dialogue/dia_file.h"
#include "io/file_io.h"
#include "settings/options_dialog.h"
#include "settings/line_colour.h"

// Resources of a static library must be registered by hand.
static void InitEditorResources() { Q_INIT_RESOURCE(editor); }

namespace pw {
namespace {

// The toolbar's normal gradient starts at the system's inactive caption text colour.
const QColor kInactiveCaptionText(0xD8, 0xE4, 0xF8);
// Fills the window background and is also the end colour of every toolbar button's normal
// gradient.
const QColor kWindowColour(0x84, 0xB4, 0xFB);
const QString kDiaFilter = QStringLiteral("Dialog-Dateien (*.dia)");
const QString kScriptFilter = QStringLiteral("Gothicscript-Dateien (*.d)");

constexpr int kToolbarHeight = 33;
constexpr int kPageTop = 40;
constexpr int kPageMargin = 4;
constexpr int kListTop = 32;
constexpr int kListSide = 8;
// Example for a 648 x 543 window: the tab widget sits at (4, 40) and is 640 x 499; a tab page h
// pixels high gets a list h − 92 pixels high, never below 0.
constexpr int kListBottomMargin = 60;

// Hot and pressed use the same two oranges in reverse order, and checked looks like pressed.
void ColourToolButton(AdvToolButton* button, const QColor& inactiveCaptionText) {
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

// The base class handles the resize first, so slots of resized, such as FormResize, read the new
// size.
void AnchoredPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}

TForm1::TForm1(Editor& editor) : QWidget(nullptr), editor_(editor) {
  // Registers the resources before any ":/icons/" path is loaded in buildToolbar.
  InitEditorResources();
  setObjectName(QStringLiteral("TForm1"));
  setWindowTitle(QStringLiteral("Plauderwerk V1.3"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kWindowColour);
  setPalette(pal);

  // Parented to the window, so Qt deletes it with the window; it must exist before buildPages
  // hands it to the list and its delegate.
  model_ = new DialogueListModel(this);
  buildToolbar();
  buildPages();
  buildMenus();

  // Built last and hidden; resizeEvent still places it along the bottom edge and raises it above
  // the tab widget.
  HTMLStatusBar1 = new HtmlStatusBar(this);
  HTMLStatusBar1->setObjectName(QStringLiteral("HTMLStatusBar1"));
  HTMLStatusBar1->setPanels({{false, 50, QStringLiteral(" Status:")},
                             {false, 50, QStringLiteral(" L\u00e4dt")},
                             {true, 525, QString()},
                             {false, 50, QString()}});
  HTMLStatusBar1->hide();

  // 656 x 577 outside on the original platform: its frame takes 8 pixels across and 34 down.
  resize(648, 543);
}

TForm1::~TForm1() = default;

void TForm1::buildToolbar() {
  const QColor inactiveCaptionText = kInactiveCaptionText;

  // A disabled, unfocusable button used only as the toolbar's background strip: FormResize
  // stretches it across the window and lowers it beneath the three real buttons.
  AdvToolButton2 = new AdvToolButton(this);
  AdvToolButton2->setObjectName(QStringLiteral("AdvToolButton2"));
  AdvToolButton2->setEnabled(false);
  AdvToolButton2->setFocusPolicy(Qt::NoFocus);
  ColourToolButton(AdvToolButton2, inactiveCaptionText);

  // Each button gets its left edge, so the three sit side by side at 0–145, 145–265 and 265–365,
  // each starting where the one before ends.
  auto makeButton = [&](const char* name, const QString& text, const char* icon, int left, int width) {
    auto* button = new AdvToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAccessibleName(text);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    button->setGeometry(left, 0, width, kToolbarHeight);
    ColourToolButton(button, inactiveCaptionText);
    return button;
  };
  Spb_Listbox = makeButton("Spb_Listbox", QStringLiteral("Plauderwerk Code"), ":/icons/dialogue.png", 0, 145);
  Spb_CompCode = makeButton("Spb_CompCode", QStringLiteral("Gothic Code"), ":/icons/script.png", 145, 120);
  Spd_Options = makeButton("Spd_Options", QStringLiteral("Options"), ":/icons/options.png", 265, 100);

  // A black line that FormResize makes one pixel high and lays just under the toolbar at y 33.
  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::NoFrame);
  Shape1->setAutoFillBackground(true);
  QPalette black = Shape1->palette();
  black.setColor(QPalette::Window, Qt::black);
  Shape1->setPalette(black);
}

void TForm1::buildPages() {
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));

  TabSheet1 = new AnchoredPage;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  // No layout manages the list; FormResize sets its geometry and leaves room below it for
  // BtCompile.
  ListBox1 = new QListView(TabSheet1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setAccessibleName(QStringLiteral("Plauderwerk Code"));
  ListBox1->setModel(model_);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view never edits lines itself; every change goes through the model's methods.
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  ListBox1->setFont(QFont(QStringLiteral("Lucida Sans Unicode"), 8));
  // The delegate keeps a reference to the model and asks this window for each line's colour
  // through the callback set below.
  delegate_ = new ListBox1Delegate(*model_, ListBox1);
  delegate_->setColourFor([this](const std::string& line) { return lineColour(line); });
  ListBox1->setItemDelegate(delegate_);

  BtCompile = new QPushButton(QStringLiteral("Umwandeln"), TabSheet1);
  BtCompile->setObjectName(QStringLiteral("BtCompile"));
  BtCompile->resize(193, 33);

  PageControl1->addTab(TabSheet1, QStringLiteral("Plauderwerk Code"));

  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  Memo1 = new QPlainTextEdit(TabSheet2);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("Gothic Code"));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Unlike the list, the code view fills its tab through a layout with no margins.
  auto* memoLayout = new QHBoxLayout(TabSheet2);
  memoLayout->setContentsMargins(0, 0, 0, 0);
  memoLayout->addWidget(Memo1);
  PageControl1->addTab(TabSheet2, QStringLiteral("Gothic Code"));
  PageControl1->setCurrentIndex(0);

  connect(TabSheet1, &AnchoredPage::resized, this, &TForm1::FormResize);
  // Clicking a line that is already selected changes no selection, so clicks refresh the context
  // as well.
  connect(ListBox1, &QListView::clicked, this, [this] { ListBox1Click(); });
  // Selection, not current row: a mouse press moves the current row before it selects the line, so
  // the context must be read once the line is selected.
  connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // Selections made by the window's own code set selectingFromProgram_ and are skipped here.
    if (!selectingFromProgram_) ListBox1Click();
  });
  connect(ListBox1, &QWidget::customContextMenuRequested, this, &TForm1::showListMenu);
  connect(BtCompile, &QPushButton::clicked, this, &TForm1::BtCompileClick);
}

// PopupMenu1 serves the InsertOnly context and PopupMenu2 the Full one; PopupMenu3 gets no action
// here, so showListMenu shows nothing for the Empty context.
void TForm1::buildMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Insert1 = PopupMenu1->addAction(QStringLiteral("Insert"));
  Insert1->setObjectName(QStringLiteral("Insert1"));

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  Edit2 = PopupMenu2->addAction(QStringLiteral("Edit"));
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Insert2 = PopupMenu2->addAction(QStringLiteral("Insert"));
  Insert2->setObjectName(QStringLiteral("Insert2"));
  Delete = PopupMenu2->addAction(QStringLiteral("Delete"));
  Delete->setObjectName(QStringLiteral("Delete"));

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));

  connect(Insert1, &QAction::triggered, this, &TForm1::Insert1Click);
  connect(Insert2, &QAction::triggered, this, &TForm1::Insert1Click);
  connect(Edit2, &QAction::triggered, this, &TForm1::Edit2Click);
  connect(Delete, &QAction::triggered, this, &TForm1::DeleteClick);

  Pm_Listbox = new QMenu(this);
  Pm_Listbox->setObjectName(QStringLiteral("Pm_Listbox"));
  LB_Oeffnen = Pm_Listbox->addAction(QStringLiteral("\u00d6ffnen"));
  LB_Oeffnen->setObjectName(QStringLiteral("LB_Oeffnen"));
  LB_Speichern = Pm_Listbox->addAction(QStringLiteral("Speichern"));
  LB_Speichern->setObjectName(QStringLiteral("LB_Speichern"));

  pm_CompCode = new QMenu(this);
  pm_CompCode->setObjectName(QStringLiteral("pm_CompCode"));
  CompCode_Oeffnen = pm_CompCode->addAction(QStringLiteral("\u00d6ffnen"));
  CompCode_Oeffnen->setObjectName(QStringLiteral("CompCode_Oeffnen"));
  CompCode_Oeffnen->setEnabled(false);
  CompCode_Speichern = pm_CompCode->addAction(QStringLiteral("Speichern"));
  CompCode_Speichern->setObjectName(QStringLiteral("CompCode_Speichern"));

  connect(LB_Oeffnen, &QAction::triggered, this, &TForm1::LB_OeffnenClick);
  connect(LB_Speichern, &QAction::triggered, this, &TForm1::LB_SpeichernClick);
  connect(CompCode_Speichern, &QAction::triggered, this, &TForm1::CompCode_SpeichernClick);

  // A mouse release or a key activation of either file button opens its menu the same way.
  connect(Spb_Listbox, &AdvToolButton::mouseReleased, this, [this] { openMenuBelow(Spb_Listbox, Pm_Listbox); });
  connect(Spb_CompCode, &AdvToolButton::mouseReleased, this,
          [this] { openMenuBelow(Spb_CompCode, pm_CompCode); });
  connect(Spb_Listbox, &AdvToolButton::keyActivated, this, [this] { openMenuBelow(Spb_Listbox, Pm_Listbox); });
  connect(Spb_CompCode, &AdvToolButton::keyActivated, this,
          [this] { openMenuBelow(Spb_CompCode, pm_CompCode); });
  connect(Spd_Options, &AdvToolButton::clicked, this, &TForm1::Spd_OptionsClick);
  // Right-clicking the options button pops up the Pm_Listbox file menu at the pointer, not under
  // the button.
  Spd_Options->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Spd_Options, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { Pm_Listbox->popup(Spd_Options->mapToGlobal(pos)); });
}

void TForm1::openMenuBelow(AdvToolButton* button, QMenu* menu) {
  // Example: for a button 33 pixels high the menu opens at (1, 33) in button coordinates, just
  // below its bottom edge.
  menu->popup(button->mapToGlobal(QPoint(1, button->height())));
}

// None, the state before any selection or after a reset, has no menu and gives null.
QMenu* TForm1::currentPopupMenu() const {
  switch (contextMenu_) {
    case ContextMenu::InsertOnly:
      return PopupMenu1;
    case ContextMenu::Full:
      return PopupMenu2;
    case ContextMenu::Empty:
      return PopupMenu3;
    case ContextMenu::None:
      break;
  }
  return nullptr;
}

void TForm1::showListMenu(const QPoint& pos) {
  QMenu* menu = currentPopupMenu();
  // No menu pops up before the first selection, after a reset, or when the chosen menu has no
  // actions.
  if (menu == nullptr || menu->actions().isEmpty()) return;
  // For a scroll area the request position is in viewport coordinates, so the viewport maps it to
  // the screen.
  menu->popup(ListBox1->viewport()->mapToGlobal(pos));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Anchored to all four edges.
  PageControl1->setGeometry(kPageMargin, kPageTop, width() - 2 * kPageMargin,
                            height() - kPageTop - kPageMargin);
  // The status bar spans the full width at the bottom and is raised because it overlaps the tab
  // widget's lower edge.
  const int statusHeight = HTMLStatusBar1->sizeHint().height();
  HTMLStatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
  HTMLStatusBar1->raise();
  // FormResize also runs here because the toolbar strip follows the window's frame width, which a
  // tab page resize alone does not track.
  FormResize();
}

// Example: with a 620 x 400 tab page the list goes to (8, 32) at 604 x 308, and BtCompile moves to
// y 353 and to x 310 − 96 = 214, centring the 193-pixel button.
void TForm1::FormResize() {
  ListBox1->setGeometry(kListSide, kListTop, TabSheet1->width() - 2 * kListSide,
                        std::max(0, TabSheet1->height() - kListTop - kListBottomMargin));
  // The first move sets only y and keeps x; the next sets only x and keeps that new y.
  BtCompile->move(BtCompile->x(), ListBox1->height() + 45);
  BtCompile->move(TabSheet1->width() / 2 - BtCompile->width() / 2, BtCompile->y());
  // Uses the outer frame width less 8, so the strip and the black line follow the window's width
  // rather than the tab page's.
  const int outerWidth = frameGeometry().width();
  AdvToolButton2->setGeometry(0, 0, outerWidth - 8, kToolbarHeight);
  Shape1->setGeometry(0, kToolbarHeight, outerWidth - 8, 1);
  // Lowered so the three buttons on top of the strip stay visible and clickable.
  AdvToolButton2->lower();
}

// --- selection context ---------------------------------------------------------------------------

void TForm1::ListBox1Click() { UpdateSelectionContext(); }

// A row counts only when it is both current and selected; otherwise row 0 becomes current and
// SelectedIndex is 0, and the guard keeps the resulting selection signal from calling back here.
void TForm1::UpdateSelectionContext() {
  ProgramState& state = editor_.state;
  const QModelIndex current = ListBox1->currentIndex();
  const bool selected = current.isValid() && ListBox1->selectionModel()->isSelected(current);
  state.SelectedIndex = selected ? current.row() : -1;
  if (state.SelectedIndex < 0) {
    state.SelectedIndex = 0;
    selectingFromProgram_ = true;
    ListBox1->setCurrentIndex(model_->index(0));
    selectingFromProgram_ = false;
  }
  // When ReadSelectionContext throws, the error is shown and contextMenu_ keeps the menu of the
  // previous selection.
  try {
    contextMenu_ = ReadSelectionContext(state, *model_);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

// Example: index 5 with offset −1 selects row 4. A row outside the list clears the selection, and
// UpdateSelectionContext then falls back to row 0.
void TForm1::SelectAndRefresh(int index, int offset) {
  const int row = index + offset;
  selectingFromProgram_ = true;
  if (row >= 0 && row < model_->count()) {
    ListBox1->setCurrentIndex(model_->index(row));
  } else {
    ListBox1->selectionModel()->clear();
  }
  selectingFromProgram_ = false;
  UpdateSelectionContext();
}

// With contextMenu_ at None, right-clicks show no menu until a line is selected again.
void TForm1::ResetSelectionContext() {
  selectingFromProgram_ = true;
  ListBox1->selectionModel()->clear();
  selectingFromProgram_ = false;
  editor_.state.SelectedIndex = 0;
  editor_.state.CurrentIndent.clear();
  contextMenu_ = ContextMenu::None;
}

// --- files ---------------------------------------------------------------------------------------

void TForm1::LB_OeffnenClick() {
  // Opening loads into the list, so it is refused while listLocked holds; the save commands below
  // have no such check.
  if (listLocked()) return;
  const QString name = WithDefaultSuffix(
      editor_.prompter.getOpenFileName(this, lastOpenName_, kDiaFilter, QStringLiteral("dia")),
      QStringLiteral("dia"));
  // An empty name ends the command before anything is loaded.
  if (name.isEmpty()) return;
  // Passed back as the starting name the next time the open dialog is shown.
  lastOpenName_ = name;
  // Loads straight into the model, so the view and any recorder see the new lines through the
  // model's own change methods.
  const FileResult result = LoadDiaFile(name.toStdString(), *model_);
  // On failure this returns before the selection context is reset.
  if (!result) {
    editor_.showError(result.message);
    return;
  }
  // The old selection named lines of the old list.
  ResetSelectionContext();
}

void TForm1::LB_SpeichernClick() {
  const QString name = WithDefaultSuffix(
      editor_.prompter.getSaveFileName(this, lastSaveName_, kDiaFilter, QStringLiteral("dia")),
      QStringLiteral("dia"));
  if (name.isEmpty()) return;
  lastSaveName_ = name;
  const FileResult result = SaveDiaFile(name.toStdString(), *model_);
  if (!result) editor_.showError(result.message);
}

void TForm1::CompCode_SpeichernClick() {
  const QString name = WithDefaultSuffix(
      editor_.prompter.getSaveFileName(this, lastScriptName_, kScriptFilter, QStringLiteral("d")),
      QStringLiteral("d"));
  if (name.isEmpty()) return;
  lastScriptName_ = name;
  // The code view's text goes through codeViewBytes before it is written.
  const FileResult result = WriteFileSafely(name.toStdString(), codeViewBytes());
  if (!result) editor_.showError(result.message);
}

std::string TForm1::codeViewBytes() const {
  QString text = Memo1->toPlainText();
  // The memo's final empty line (after a trailing break) is no line of its own.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // An empty view with a single block saves as an empty file; the text "\n" chops to "" but has
  // two blocks, so it saves as one CR LF.
  if (text.isEmpty() && Memo1->document()->blockCount() <= 1) return {};
  // Newlines are expanded after the Windows-1252 conversion, where '\n' is still the single byte
  // 0x0A.
  std::string bytes = ToCp1252(text);
  std::string out;
  // Room for the text, one extra byte per 16 for CR, and the final CR LF.
  out.reserve(bytes.size() + bytes.size() / 16 + 2);
  for (char c : bytes) {
    if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  // Example: "a\nb\n" chops to "a\nb" and comes out as "a\r\nb\r\n", so the last line gets its own
  // CR LF as well.
  out += "\r\n";
  return out;
}

void TForm1::setCodeView(std::string_view script) {
  // Recording a replaced document for undo costs more than filling it; hand edits stay undoable.
  QTextDocument* doc = Memo1->document();
  doc->setUndoRedoEnabled(false);
  Memo1->setPlainText(ScriptToDisplay(script));
  doc->setUndoRedoEnabled(true);
}

void TForm1::Spd_OptionsClick() {
  // Filled from the settings on each click, so the dialog opens showing the current settings.
  editor_.optionsDialog->fillFrom(editor_.settings);
  editor_.optionsDialog->exec();
}

QColor TForm1::lineColour(const std::string& line) const {
  const Settings& s = editor_.settings;
  const QPalette& pal = ListBox1->palette();
  uint32_t colour = 0;
  // The kind depends on the editor's search state as well as on the line itself.
  switch (ClassifyLineColour(editor_.state.search, line)) {
    case LineColour::Text:
      // An invalid QColor tells the delegate to use the list's own text colour.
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
  // The stored 32-bit value is turned into a QColor together with the list's palette.
  return ToQColor(colour, pal);
}

}  // namespace pw
