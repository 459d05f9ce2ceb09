/*
 * The own-code dialog is a non-wrapping box of Daedalus lines and one button. The button writes
 * the lines into the dialogue list at the selected index and current indent, then closes the
 * dialog. setCodeLines fills the box, and the click reads it back through BoxLines.
 */
#include "dialogue/form_code_insert.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/dialogue_list_model.h"
#include "app/editor.h"
#include "app/form_main.h"
#include "dialogue/dialog_controls.h"
#include "dialogue/own_code.h"

namespace pw {

TFormCodeInsert::TFormCodeInsert(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormCodeInsert"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie Daedalus Code einf\u00fcgen"));
  setModal(true);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  // 672 x 406 outside; the frame takes 8 pixels across and 34 down.
  resize(664, 372);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("Daedalus Code"));
  Memo1->setGeometry(32, 24, 617, 281);
  // NoWrap makes DisplayedLines return each block whole, so a long code line never turns into
  // several script lines.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves the focus to the button instead of inserting a tab into the code.
  Memo1->setTabChangesFocus(true);

  btCodeEinfuegen = new QPushButton(QStringLiteral("Code einf\u00fcgen"), this);
  btCodeEinfuegen->setObjectName(QStringLiteral("btCodeEinfuegen"));
  btCodeEinfuegen->setGeometry(240, 312, 145, 41);

  setTabOrder(Memo1, btCodeEinfuegen);
  NoDefaultButton(this);
  connect(btCodeEinfuegen, &QPushButton::clicked, this, &TFormCodeInsert::btCodeEinfuegenClick);
}

std::vector<std::string> TFormCodeInsert::codeLines() const { return BoxLines(Memo1); }

void TFormCodeInsert::setCodeLines(const std::vector<std::string>& lines) { SetBoxLines(Memo1, lines); }

void TFormCodeInsert::btCodeEinfuegenClick() {
  ProgramState& state = editor_.state;
  const int index = state.SelectedIndex;
  const std::string indent = state.CurrentIndent;
  int offset = -1;
  try {
    // On an exception the error is shown and the dialog stays open with its text, unaccepted.
    offset = WriteOwnCode(state, editor_.list(), indent, index, codeLines());
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  // An insert selects the line at which Insert was chosen, now below the new element; an edit
  // leaves the selection alone.
  if (offset >= 0) editor_.Form1->SelectAndRefresh(index, offset);
  accept();
}

}  // namespace pw
