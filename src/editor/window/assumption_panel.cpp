#include "window/assumption_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "bridge/text_codec.h"

namespace pw {
namespace {

// A label shows "&" as a mnemonic; the written expression means it as itself.
QString Literal(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

}  // namespace

AssumptionPanel::AssumptionPanel(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  content_ = new QWidget;
  // Light like the transcript beside it, not in the window's colour.
  content_->setBackgroundRole(QPalette::Base);
  content_->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(2, 2, 2, 2);
  emptyLabel_ = new QLabel(QStringLiteral("Keine: alles ist aus der Liste bekannt."), content_);
  emptyLabel_->setWordWrap(true);
  emptyLabel_->setEnabled(false);
  layout->addWidget(emptyLabel_);
  rowsLayout_ = new QGridLayout;
  rowsLayout_->setVerticalSpacing(2);
  rowsLayout_->setColumnStretch(0, 1);
  layout->addLayout(rowsLayout_);
  layout->addStretch(1);
  setWidget(content_);
}

int AssumptionPanel::rowOf(const QString& written) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].written == written) return static_cast<int>(i);
  }
  return -1;
}

void AssumptionPanel::showFrom(const play::Play* play) {
  std::vector<int> shown;
  if (play != nullptr) {
    const auto& all = play->assumptions().all();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].met) shown.push_back(static_cast<int>(i));
    }
  }
  bool same = shown.size() == rows_.size();
  for (size_t i = 0; same && i < shown.size(); ++i) {
    same = rows_[i].assumption == shown[i] &&
           rows_[i].yesNo == play->assumptions().all()[static_cast<size_t>(shown[i])].yesNo;
  }
  if (!same) makeRows(play, shown);
  emptyLabel_->setVisible(play != nullptr && rows_.empty());
  for (const Row& row : rows_) {
    const int value = play->assumptionValue(row.assumption);
    const QSignalBlocker quiet(row.editor);
    if (auto* box = qobject_cast<QCheckBox*>(row.editor)) {
      box->setChecked(value != 0);
    } else if (auto* spin = qobject_cast<QSpinBox*>(row.editor); spin->value() != value) {
      spin->setValue(value);
    }
  }
}

void AssumptionPanel::makeRows(const play::Play* play, const std::vector<int>& shown) {
  // Later, not now: the box whose signal led here may be among them.
  for (Row& row : rows_) {
    for (QWidget* w : {static_cast<QWidget*>(row.label), row.editor}) {
      if (w == nullptr) continue;
      rowsLayout_->removeWidget(w);
      w->hide();
      w->deleteLater();
    }
  }
  rows_.clear();
  int number = 0;
  for (int index : shown) {
    const play::Assumption& a = play->assumptions().all()[static_cast<size_t>(index)];
    const QString written = FromCp1252(a.written);
    const QString objectName = QStringLiteral("Annahme%1").arg(++number);
    const int gridRow = static_cast<int>(rows_.size());
    QWidget* editor;
    QLabel* label = nullptr;
    if (a.yesNo) {
      auto* box = new QCheckBox(Literal(written), content_);
      box->setToolTip(QStringLiteral("Ja (1) oder nein (0)"));
      connect(box, &QCheckBox::toggled, this, [this, index](bool on) { emit changed(index, on ? 1 : 0); });
      rowsLayout_->addWidget(box, gridRow, 0, 1, 2);
      editor = box;
    } else {
      auto* spin = new QSpinBox(content_);
      spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      spin->setFixedWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("-0000000000")) + 24);
      label = new QLabel(Literal(written), content_);
      label->setWordWrap(true);
      label->setBuddy(spin);
      connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
              [this, index](int value) { emit changed(index, value); });
      rowsLayout_->addWidget(label, gridRow, 0);
      rowsLayout_->addWidget(spin, gridRow, 1);
      editor = spin;
    }
    editor->setObjectName(objectName);
    editor->setAccessibleName(written);
    editor->setAccessibleDescription(QStringLiteral("Annahme; der Wert gilt sofort"));
    rows_.push_back({index, written, a.yesNo, label, editor});
  }
}

}  // namespace pw
