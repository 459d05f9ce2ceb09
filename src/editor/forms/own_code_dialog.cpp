/*
 * Builds the modal code dialog and converts its text to and from Windows-1252 lines. setCodeLines
 * fills the box, and codeLines splits the box's text on any line break. onInsertCode passes those
 * lines, with the editor's SelectedIndex and CurrentIndent, to WriteOwnCode, which writes them
 * into the list. If WriteOwnCode returns a non-negative offset, the list page selects and
 * refreshes, and then the dialog closes with accept.
 */
#include "forms/own_code_dialog.h"

#include <QPushButton>
#include <QRegularExpression>

#include "bridge/mod_apis.h"
#include "bridge/text_codec.h"
#include "dialogue/own_code.h"
#include "forms/code_box.h"
#include "forms/dialog_controls.h"
#include "list/dialogue_list_model.h"
#include "list/list_page.h"
#include "program/editor.h"
#include "widgets/fonts.h"

namespace pw {

OwnCodeDialog::OwnCodeDialog(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormCodeInsert"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie Daedalus Code einf\u00fcgen"));
  setModal(true);
  setFont(FormFont());
  // 672 x 406 outside; the frame takes 8 pixels across and 34 down.
  resize(664, 372);

  codeBox = new CodeBox(this);
  codeBox->setObjectName(QStringLiteral("Memo1"));
  codeBox->setAccessibleName(QStringLiteral("Daedalus Code"));
  codeBox->setGeometry(32, 24, 617, 281);
  codeBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  codeBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  insertButton = new QPushButton(QStringLiteral("Code einf\u00fcgen"), this);
  insertButton->setObjectName(QStringLiteral("btCodeEinfuegen"));
  insertButton->setGeometry(240, 312, 145, 41);

  setTabOrder(codeBox, insertButton);
  NoDefaultButton(this);
  FocusFirstOnOpen(this, [this] { return codeBox; });
  connect(insertButton, &QPushButton::clicked, this, &OwnCodeDialog::onInsertCode);
}

std::vector<std::string> OwnCodeDialog::codeLines() const {
  // \r\n is tried before \r and \n, so a Windows line break counts as one break rather than two
  // with an empty line between them.
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = codeBox->text().split(lineBreak);
  // Text that ends in a line break splits into an extra empty last element, and dropping it lets
  // setCodeLines round-trip: {"a","b"} becomes "a\nb\n", which splits into a, b, empty and comes
  // back as a, b. An empty box splits into one empty string, which is dropped, so it gives no
  // lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(lines.size()));
  for (const QString& line : lines) out.push_back(ToCp1252(line));
  return out;
}

void OwnCodeDialog::setCodeLines(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) text += FromCp1252(line) + QLatin1Char('\n');
  codeBox->setCode(text);
}

void OwnCodeDialog::setCompletionNames(std::shared_ptr<const CompletionNames> names) {
  codeBox->modApis()->setNames(std::move(names));
}

void OwnCodeDialog::onInsertCode() {
  // Text that Windows-1252 cannot hold is refused before anything is written, and the early return
  // leaves the dialog open.
  if (RefusedForCp1252(editor_, this, {codeBox->text()})) return;
  ProgramState& state = editor_.state;
  const int index = state.SelectedIndex;
  const std::string indent = state.CurrentIndent;
  int offset = -1;
  try {
    offset = WriteOwnCode(state, editor_.list(), indent, index, codeLines());
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  // An insert selects the line at which Insert was chosen, now below the new element; an edit
  // leaves the selection alone.
  if (offset >= 0) editor_.listPage().SelectAndRefresh(index, offset);
  accept();
}

}  // namespace pw
