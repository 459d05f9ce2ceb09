#pragma once
// The dialogue list as the list view sees it. Every change of the document passes through this
// object, so each reaches the view as one precise insert, remove or change, and the undo history as
// the lines it changed.

#include <QAbstractListModel>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/line_list.h"

namespace pw {

class ListChangeRecorder;

class DialogueListModel : public QAbstractListModel, public EditableLineList {
  Q_OBJECT
 public:
  explicit DialogueListModel(QObject* parent = nullptr);

  // QAbstractListModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // EditableLineList
  int count() const override { return static_cast<int>(lines_.size()); }
  std::string_view at(int index) const override;
  void replace(int index, std::string line) override;
  void insert(int index, std::string line) override;
  void insertMany(int index, std::vector<std::string> lines) override;
  void removeRange(int index, int n) override;
  void assign(std::vector<std::string> lines) override;

  const std::vector<std::string>& lines() const { return lines_; }

  // The list check's notes on lines with an error: the row is marked, the note is its tool tip and
  // what a screen reader tells of it. Notes move with their lines when lines are inserted or removed
  // (a replaced line keeps its note until the next check); a new list has none.
  void setErrorNotes(std::vector<std::pair<int, QString>> notes);  // one per row, sorted by row
  const QString* errorNote(int row) const;

  // Where every change is reported (the undo history); none by default.
  void setRecorder(ListChangeRecorder* recorder) { recorder_ = recorder; }

 private:
  void emitNotesChanged(int first, int last);
  // The recorder when it takes this change; otherwise it is told that a change went unrecorded.
  ListChangeRecorder* recorderForChange() const;

  std::vector<std::string> lines_;
  std::vector<std::pair<int, QString>> notes_;
  ListChangeRecorder* recorder_ = nullptr;
};

}  // namespace pw
