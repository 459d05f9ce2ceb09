/*
 * Keeps the panels and draws them left to right, each in its own width, with the progress panel
 * filled in proportion to position_. setPosition clamps to 0..100 and repaints and emits only on a
 * real change. The index accessors quietly ignore indexes out of range.
 */
#include "widgets/status_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace pw {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) { setAccessibleName(QStringLiteral("Status")); }

void StatusBar::setPanels(std::vector<Panel> panels) {
  panels_ = std::move(panels);
  update();
}

QString StatusBar::panelText(int index) const {
  return index >= 0 && index < panelCount() ? panels_[static_cast<size_t>(index)].text : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
  if (index < 0 || index >= panelCount()) return;
  panels_[static_cast<size_t>(index)].text = text;
  update();
}

void StatusBar::setPosition(int position) {
  position = std::clamp(position, 0, 100);
  if (position == position_) return;
  position_ = position;
  update();
  emit positionChanged(position_);
}

std::pair<QColor, QColor> StatusBar::BandFor(int percent) {
  // Below 50 gives red, 50 to 79 orange, 80 to 99 yellow, and only 100 (or more) green.
  if (percent < 50) return {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xCA, 0xCA)};
  if (percent < 80) return {QColor(0xFF, 0xA9, 0x53), QColor(0xFF, 0xD3, 0xA8)};
  if (percent < 100) return {QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0xFF, 0xCA)};
  return {QColor(0x00, 0xFF, 0x00), QColor(0xE1, 0xFF, 0xE1)};
}

QSize StatusBar::sizeHint() const { return {700, fontMetrics().height() + 8}; }

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  int x = 0;
  for (const Panel& panel : panels_) {
    // The frame is 2 px narrower than the panel's slot and inset 1 px vertically, which leaves a
    // gap between neighbouring panels.
    const QRect r(x, 1, panel.width - 2, height() - 2);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (panel.progress) {
      // Integer arithmetic: a panel 102 wide leaves 98 inside, so 50% fills 49 px; at 1% the fill
      // rounds down to 0 and nothing is drawn.
      const int filled = (r.width() - 2) * position_ / 100;
      if (filled > 0) {
        const auto band = BandFor(position_);
        QLinearGradient gradient(0, r.top(), 0, r.bottom());
        gradient.setColorAt(0, band.first);
        gradient.setColorAt(1, band.second);
        p.fillRect(QRect(r.left() + 1, r.top() + 1, filled, r.height() - 2), gradient);
      }
      p.setPen(palette().color(QPalette::WindowText));
      p.drawText(r, Qt::AlignCenter, QString::number(position_) + QLatin1Char('%'));
    } else {
      p.setPen(palette().color(QPalette::WindowText));
      p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, panel.text);
    }
    x += panel.width;
  }
}

}  // namespace pw
