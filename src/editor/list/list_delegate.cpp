/*
 * Paints each row of the dialogue list straight from the model's lines. Each row gets a
 * background, text cut to kMaxPaintedBytes, a red bar when the model has a note for the row, and a
 * dotted frame when it has focus. The colour callback and the find text set on the delegate only
 * change unselected rows, while selected rows always take the palette's highlight colours.
 */
#include "list/list_delegate.h"

#include <QPainter>

#include "bridge/text_codec.h"
#include "list/dialogue_list_model.h"

namespace pw {

DialogueListDelegate::DialogueListDelegate(const DialogueListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void DialogueListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_.count()) return;
  // The line is read by reference from the model rather than through data(). The row check above
  // keeps the read in bounds.
  const std::string& line = model_.lines()[static_cast<size_t>(index.row())];
  const QPalette& pal = option.palette;
  const bool selected = option.state & QStyle::State_Selected;

  QColor background = pal.color(QPalette::Base);
  QColor foreground = pal.color(QPalette::Text);
  if (selected) {
    background = pal.color(QPalette::Highlight);
    foreground = pal.color(QPalette::HighlightedText);
  } else {
    if (colourFor_) {
      const QColor kind = colourFor_(line);
      if (kind.isValid()) foreground = kind;
    }
    // Matching is done on the whole line, so a match beyond the painted bytes still highlights the
    // row.
    if (!findText_.empty() && LineMatches(line, findText_, findOptions_)) background = findHighlightColour();
  }

  // save and restore keep this row's pen and font from carrying over to the next row painted.
  painter->save();
  painter->fillRect(option.rect, background);
  painter->setPen(foreground);
  painter->setFont(option.font);
  // A row shows a few hundred characters at most; a line of many megabytes (a file without line
  // breaks) must not be decoded and shaped whole at every paint.
  const std::string_view shown = std::string_view(line).substr(0, kMaxPaintedBytes);
  painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromCp1252(shown));
  // The error bar is painted after the text, so it covers any text at the row's right end.
  if (model_.errorNote(index.row()) != nullptr)
    painter->fillRect(errorMarkRect(option.rect), errorMarkColour());
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(foreground, 1, Qt::DotLine));
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

QRect DialogueListDelegate::errorMarkRect(const QRect& row) {
  constexpr int kWidth = 6;
  // For a row at x 0..199, y 30..44 (height 15), right() is 199, which gives x 192, y 31, width 6
  // and height 13. The bar leaves pixels 198 and 199 free on the right and one pixel at the top
  // and bottom.
  return {row.right() - kWidth - 1, row.top() + 1, kWidth, row.height() - 2};
}

QSize DialogueListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // Every row gets the same fixed height, whatever its text or options.
  return {100, kRowHeight};
}

}  // namespace pw
