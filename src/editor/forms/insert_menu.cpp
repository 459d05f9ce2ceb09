/*
 * Builds the modal insert menu: a title and four buttons, each starting one kind of insertion at
 * the editor's selected line. Each handler first opens a ListHistory::Step captioned like its
 * button, which lives until the handler returns. The header and own-code handlers run their
 * element dialog on top of the menu and accept the menu afterwards. The message handler accepts
 * the menu first and then runs the message dialog. The end-of-conversation handler writes without
 * any dialog. Errors thrown while locating or writing are shown through editor_.showError, and the
 * menu then stays open.
 */
#include "forms/insert_menu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bridge/text_codec.h"
#include "dialogue/header.h"
#include "dialogue/own_code.h"
#include "forms/dialog_controls.h"
#include "forms/header_dialog.h"
#include "forms/message_dialog.h"
#include "forms/own_code_dialog.h"
#include "list/dialogue_list_model.h"
#include "list/list_history.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "widgets/fonts.h"

namespace pw {

InsertMenu::InsertMenu(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormMenue"));
  setWindowTitle(QStringLiteral("Men\u00fc"));
  setModal(true);
  setFont(FormFont());

  titleLabel = new QLabel(QStringLiteral("Was m\u00f6chten sie machen?:"), this);
  titleLabel->setObjectName(QStringLiteral("Label1"));
  QFont big = titleLabel->font();
  big.setPointSize(10);
  titleLabel->setFont(big);

  // Gives every button the same minimum height and an object name taken from a Latin-1 literal.
  auto makeButton = [this](const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(33);
    return button;
  };
  headerButton = makeButton("BTShowFormKopf", QStringLiteral("Kopf einf\u00fcgen"));
  messageButton = makeButton("BtShowForm2", QStringLiteral("Message einf\u00fcgen"));
  endConversationButton = makeButton("btGespraechbeenden", QStringLiteral("Gespr\u00e4ch beenden"));
  ownCodeButton = makeButton("btShowFormCodeInsert", QStringLiteral("Code einf\u00fcgen"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 16);
  layout->setSpacing(8);
  layout->addWidget(titleLabel);
  for (QPushButton* button : {headerButton, messageButton, endConversationButton, ownCodeButton}) {
    layout->addWidget(button);
  }
  resize(217, 209);
  // The callback picks the first enabled button in menu order, and returns nullptr when all four
  // are disabled.
  FocusFirstOnOpen(this, [this]() -> QWidget* {
    for (QPushButton* button : {headerButton, messageButton, endConversationButton, ownCodeButton}) {
      if (button->isEnabled()) return button;
    }
    return nullptr;
  });

  connect(headerButton, &QPushButton::clicked, this, &InsertMenu::onHeader);
  connect(messageButton, &QPushButton::clicked, this, &InsertMenu::onMessage);
  connect(endConversationButton, &QPushButton::clicked, this, &InsertMenu::onEndConversation);
  connect(ownCodeButton, &QPushButton::clicked, this, &InsertMenu::onOwnCode);
}

void InsertMenu::onHeader() {
  // The step is scoped to this handler, so it spans the whole dialog run and the refresh below.
  ListHistory::Step step(editor_.listPage().history(), QStringLiteral("Kopf einf\u00fcgen"));
  ProgramState& state = editor_.state;
  HeaderDialog& kopf = *editor_.headerDialog;
  kopf.clearForInsert();
  // Reset before the dialog runs; the message and own-code handlers do the same before theirs.
  state.EditMode = 0;
  std::vector<std::string> names;
  // Names are collected only when SearchHeads returns exactly 1; otherwise the empty vector is
  // passed and the condition box offers nothing.
  if (editor_.SearchHeads() == 1) CollectDialogueNames(state, editor_.list(), names);
  kopf.setConditionNames(names);
  // Read before the dialog runs, so the refresh works from the line at which Insert was chosen.
  const int index = state.SelectedIndex;
  // The header dialog opens on top of the menu, which closes once it has closed.
  const bool written = kopf.exec() == QDialog::Accepted;
  accept();
  // A cancel leaves the list and the selection as they were.
  if (written) editor_.listPage().SelectAndRefresh(index, 1);
}

void InsertMenu::onMessage() {
  ListHistory::Step step(editor_.listPage().history(), QStringLiteral("Message einf\u00fcgen"));
  ProgramState& state = editor_.state;
  MessageDialog& form = *editor_.messageDialog;
  try {
    // Runs before HeaderNpc is read. If it throws, the form is not prepared, the menu stays open
    // and EditMode is left untouched.
    FindEnclosingHeader(state, editor_.list(), state.SelectedIndex);
    form.prepareForInsert(FromCp1252(state.HeaderNpc));
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  state.EditMode = 0;
  // Unlike the header and code handlers, the menu closes before the message dialog opens; that
  // dialog's own Ok writes and refreshes the list.
  accept();
  form.exec();
}

void InsertMenu::onEndConversation() {
  ListHistory::Step step(editor_.listPage().history(), QStringLiteral("Gespr\u00e4ch beenden"));
  ProgramState& state = editor_.state;
  const int index = state.SelectedIndex;
  // Copied, so the write works on a fixed indent even if state changes during it.
  const std::string indent = state.CurrentIndent;
  try {
    WriteEndOfConversation(state, editor_.list(), indent, index);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  // The line at which Insert was chosen is now directly below the new line.
  editor_.listPage().SelectAndRefresh(index, 1);
  accept();
}

void InsertMenu::onOwnCode() {
  ListHistory::Step step(editor_.listPage().history(), QStringLiteral("Code einf\u00fcgen"));
  OwnCodeDialog& form = *editor_.ownCodeDialog;
  // An empty line list makes the code dialog start blank for an insert.
  form.setCodeLines({});
  editor_.state.EditMode = 0;
  // On top of the menu, as the header dialog.
  form.exec();
  // Accepted however the code dialog ended; no list refresh is done here.
  accept();
}

}  // namespace pw
