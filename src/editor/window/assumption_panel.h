#pragma once
// The Annahmen beside the Probelauf's transcript: each call, variable or expression the editor cannot
// decide, as written, with its number (a check box for one used only as yes or no). A change holds
// at once; the page plays it into the menu.

#include <QScrollArea>
#include <QString>
#include <vector>

#include "play/play.h"

class QLabel;
class QGridLayout;

namespace pw {

class AssumptionPanel : public QScrollArea {
  Q_OBJECT
 public:
  explicit AssumptionPanel(QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;

  // Shows the Annahmen the play has met with the values they have now. The rows are made anew only
  // when there are others than before, so that a box being typed into keeps the focus.
  void showFrom(const play::Play* play);

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // The row's editor: a QSpinBox or a QCheckBox.
  QWidget* editorAt(int row) const { return rows_[static_cast<size_t>(row)].editor; }
  // The row's text as written, beside its editor.
  QLabel* labelAt(int row) const { return rows_[static_cast<size_t>(row)].label; }
  int assumptionAt(int row) const { return rows_[static_cast<size_t>(row)].assumption; }
  // The row of an Annahme by its text as written; -1 when it is not shown.
  int rowOf(const QString& written) const;

 signals:
  void changed(int assumption, int value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    int assumption;
    QString written;
    bool yesNo;
    QLabel* label;  // the text as written, beside its editor
    QWidget* editor;
  };
  void makeRows(const play::Play* play, const std::vector<int>& shown);

  QWidget* content_;
  QGridLayout* rowsLayout_;
  QLabel* emptyLabel_;
  std::vector<Row> rows_;
};

}  // namespace pw
