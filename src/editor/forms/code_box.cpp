/*
 * Sets up the code editor: UTF-8, Unix line ends, no wrapping, the Daedalus lexer and the mod's
 * completion names. Tab and Escape go to the dialog unless a completion list or call tip is open.
 */
#include "forms/code_box.h"

#include <QKeyEvent>

#include "bridge/daedalus_lexer.h"
#include "bridge/mod_apis.h"

namespace pw {

CodeBox::CodeBox(QWidget* parent) : QsciScintilla(parent) {
  setUtf8(true);
  setEolMode(EolUnix);
  setWrapMode(WrapNone);
  setMarginWidth(1, 0);
  auto* lexer = new DaedalusLexer(this);
  setLexer(lexer);
  apis_ = new ModApis(lexer);
  UseModCompletion(this);
}

void CodeBox::setCode(const QString& text) {
  setText(text);
  // Emptying the undo history keeps Ctrl+Z from bringing back the text that was there before.
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  setCursorPosition(0, 0);
}

void CodeBox::keyPressEvent(QKeyEvent* event) {
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && !(event->modifiers() & Qt::ControlModifier) && !isListActive()) {
    // Tab moves on, while Shift+Tab or Backtab moves back; Ctrl+Tab falls through to the editor.
    QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    event->accept();
    return;
  }
  // Escape closes the dialog, as in every other field; only an open list or call tip takes it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !isListActive() &&
      SendScintilla(SCI_CALLTIPACTIVE) == 0) {
    // Once ignored, the key goes on to the dialog, which closes.
    event->ignore();
    return;
  }
  QsciScintilla::keyPressEvent(event);
}

}  // namespace pw
