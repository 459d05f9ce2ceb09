/*
 * Splits a plain-text box into the lines it shows. With wrapping on, each block yields its wrapped
 * layout lines; with NoWrap, or when a block has no layout or only one line, the block's whole
 * text is one line.
 */
#include "app/text_box_lines.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace pw {

QStringList DisplayedLines(const QPlainTextEdit* box) {
  QStringList lines;
  const QTextDocument* doc = box->document();
  const auto* docLayout = qobject_cast<const QPlainTextDocumentLayout*>(doc->documentLayout());
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    // Blocks outside the visible area are laid out only on demand.
    if (docLayout != nullptr && box->lineWrapMode() != QPlainTextEdit::NoWrap) docLayout->ensureBlockLayout(block);
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() <= 1 || box->lineWrapMode() == QPlainTextEdit::NoWrap) {
      lines << text;
      continue;
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines << text.mid(line.textStart(), line.textLength());
    }
  }
  // Only one trailing empty line is dropped. For example, "a\nb\n" has the blocks "a", "b" and "",
  // and gives {"a","b"}; an empty box gives an empty list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace pw
