#include "window/assumption_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "bridge/text_codec.h"

namespace pw {
namespace {

constexpr int kWidestPanel = 360;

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
    // The text wraps beside its box, so that a long call leaves the box in sight in a narrow panel.
    auto* label = new QLabel(Literal(written), content_);
    label->setWordWrap(true);
    if (a.yesNo) {
      auto* box = new QCheckBox(content_);
      box->setToolTip(QStringLiteral("Ja (1) oder nein (0)"));
      connect(box, &QCheckBox::toggled, this, [this, index](bool on) { emit changed(index, on ? 1 : 0); });
      // A click on the text ticks the box, as on a check box's own text.
      label->installEventFilter(this);
      editor = box;
    } else {
      auto* spin = new QSpinBox(content_);
      spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      // Room for seven digits; longer numbers scroll inside the box.
      spin->setFixedWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("-0000000")) + 24);
      connect(spin, qOverload<int>(&QSpinBox::valueChanged), this,
              [this, index](int value) { emit changed(index, value); });
      editor = spin;
    }
    label->setBuddy(editor);
    rowsLayout_->addWidget(label, gridRow, 0);
    rowsLayout_->addWidget(editor, gridRow, 1, Qt::AlignLeft);
    editor->setObjectName(objectName);
    editor->setAccessibleName(written);
    editor->setAccessibleDescription(QStringLiteral("Annahme; der Wert gilt sofort"));
    // Shown now, not once events run, so that the width asked for below counts them.
    label->show();
    editor->show();
    rows_.push_back({index, written, a.yesNo, label, editor});
  }
  updateGeometry();
}

// Wide enough for the rows beside the scroll bar, so that no box is cut off; a call too long for that
// is left to scroll sideways rather than widen the window.
QSize AssumptionPanel::minimumSizeHint() const {
  const int wanted =
      content_->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
  return {std::min(wanted, kWidestPanel), QScrollArea::minimumSizeHint().height()};
}

bool AssumptionPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (const Row& row : rows_) {
      if (row.label != watched) continue;
      if (auto* box = qobject_cast<QCheckBox*>(row.editor); box != nullptr && box->isEnabled()) {
        box->setFocus(Qt::MouseFocusReason);
        box->toggle();
        return true;
      }
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace pw
