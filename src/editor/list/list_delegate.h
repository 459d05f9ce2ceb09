#pragma once
// Paints the lines of the dialogue list: 15 pixels high, text at the row's top left without margin,
// selected lines in the system's selection colours, others in the colour their kind asks for.

#include <QStyledItemDelegate>
#include <functional>
#include <string>

#include "dialogue/find.h"

namespace pw {

class DialogueListModel;

class DialogueListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Returns the font colour for an unselected line, or an invalid colour for the list's text colour.
  using ColourFor = std::function<QColor(const std::string& line)>;

  DialogueListDelegate(const DialogueListModel& model, QObject* parent);
  void setColourFor(ColourFor colourFor) { colourFor_ = std::move(colourFor); }
  // Unselected lines that hold a match of `needle` get a highlighted background; empty for none.
  void setFindText(std::string needle, FindOptions options) {
    findText_ = std::move(needle);
    findOptions_ = options;
  }
  static QColor findHighlightColour() { return {0xFF, 0xE8, 0x70}; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where a line with an error carries its mark: a red bar at the row's right end, painted over
  // whatever the row shows, the kind colour of its text unchanged.
  static QRect errorMarkRect(const QRect& row);
  static QColor errorMarkColour() { return {0xE0, 0x10, 0x10}; }

  static constexpr int kRowHeight = 15;
  static constexpr size_t kMaxPaintedBytes = 4096;

 private:
  const DialogueListModel& model_;
  ColourFor colourFor_;
  std::string findText_;
  FindOptions findOptions_;
};

}  // namespace pw
