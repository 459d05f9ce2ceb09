#include "widgets/text_box_lines.h"

#include <QCoreApplication>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace pw {

namespace {

// A box that has never been on screen has not been laid out at its size yet, and would wrap its
// lines at some other width. It is laid out as it will be displayed.
void LayOutAsShown(const QPlainTextEdit* box) {
  if (box->isVisible() || !box->testAttribute(Qt::WA_PendingResizeEvent)) return;
  auto* widget = const_cast<QPlainTextEdit*>(box);
  widget->ensurePolished();
  // The box places its viewport, and the viewport's resize lays the text out at its width.
  QResizeEvent boxResize(widget->size(), QSize());
  QCoreApplication::sendEvent(widget, &boxResize);
  QResizeEvent viewportResize(widget->viewport()->size(), QSize());
  QCoreApplication::sendEvent(widget->viewport(), &viewportResize);
}

}  // namespace

QStringList DisplayedLines(const QPlainTextEdit* box) {
  if (box->lineWrapMode() != QPlainTextEdit::NoWrap) LayOutAsShown(box);
  QStringList lines;
  const QTextDocument* doc = box->document();
  const auto* docLayout = qobject_cast<const QPlainTextDocumentLayout*>(doc->documentLayout());
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    // Blocks outside the visible area are laid out only on demand.
    if (docLayout != nullptr && box->lineWrapMode() != QPlainTextEdit::NoWrap)
      docLayout->ensureBlockLayout(block);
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
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace pw
