#pragma once
// The dialogue list as the list view sees it. Every change of the document passes through this
// object, so each reaches the view as one precise insert, remove or change, and the undo history as
// the lines it changed.

#include <QAbstractListModel>
#include <string>
#include <vector>

#include "dialogue/line_list.h"

namespace pw {

class ListChangeRecorder;

class DialogueListModel : public QAbstractListModel, public LineList {
  Q_OBJECT
 public:
  explicit DialogueListModel(QObject* parent = nullptr);

  // QAbstractListModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // LineList
  int count() const override { return static_cast<int>(lines_.size()); }
  const std::string& at(int index) const override;
  void replace(int index, std::string line) override;
  void insert(int index, std::string line) override;
  void insertMany(int index, std::vector<std::string> lines) override;
  void removeRange(int index, int n) override;
  void assign(std::vector<std::string> lines) override;

  const std::vector<std::string>& lines() const { return lines_; }

  // Where every change is reported (the undo history); none by default.
  void setRecorder(ListChangeRecorder* recorder) { recorder_ = recorder; }

 private:
  // The recorder when it takes this change; otherwise it is told that a change went unrecorded.
  ListChangeRecorder* recorderForChange() const;

  std::vector<std::string> lines_;
  ListChangeRecorder* recorder_ = nullptr;
};

}  // namespace pw
