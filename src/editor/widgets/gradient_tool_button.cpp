/*
 * Paints a flat button as a top-to-bottom gradient, then its icon, its text and a dotted focus
 * frame. The colour pair depends on the button's state: pressed wins over checked, checked wins
 * over hover, and a disabled button shows the normal pair. Hover is tracked by the enter and leave
 * events in hovered_, which only affects painting. A release inside the button emits mouseReleased
 * for any mouse button, after the base class has handled the click; Space, Return and Enter emit
 * keyActivated and then click().
 */
#include "widgets/gradient_tool_button.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace pw {

GradientToolButton::GradientToolButton(QWidget* parent) : QAbstractButton(parent) {
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
  // All eight colours start at the palette's button colour, so a button whose colours are never
  // set looks plain.
  setAllColours(palette().color(QPalette::Button));
}

void GradientToolButton::setAllColours(const QColor& colour) {
  Color = ColorTo = ColorHot = ColorHotTo = colour;
  ColorDown = ColorDownTo = ColorChecked = ColorCheckedTo = colour;
  update();
}

QSize GradientToolButton::sizeHint() const {
  const QFontMetrics fm(font());
  const int iconWidth = icon().isNull() ? 0 : iconSize().width() + 4;
  // The width is the text plus the icon with its gap, plus 16; the height is always 33. For
  // example, 40 px of text and a 16 px icon give 40 + 20 + 16 = 76.
  return {fm.horizontalAdvance(text()) + iconWidth + 16, 33};
}

void GradientToolButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor from = Color, to = ColorTo;
  if (isEnabled()) {
    if (isDown()) {
      from = ColorDown;
      to = ColorDownTo;
    } else if (isChecked()) {
      from = ColorChecked;
      to = ColorCheckedTo;
    } else if (hovered_) {
      from = ColorHot;
      to = ColorHotTo;
    }
  }
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  p.fillRect(rect(), gradient);

  int x = 4;
  if (!icon().isNull()) {
    const QSize size = iconSize();
    icon().paint(&p, QRect(x, (height() - size.height()) / 2, size.width(), size.height()), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    x += size.width() + 4;
  }
  if (!text().isEmpty()) {
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(QRect(x, 0, width() - x - 4, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void GradientToolButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void GradientToolButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void GradientToolButton::mouseReleaseEvent(QMouseEvent* event) {
  QAbstractButton::mouseReleaseEvent(event);
  // The base class runs first, so the click is handled before the signal; a release dragged
  // outside the button emits nothing.
  if (rect().contains(event->position().toPoint())) emit mouseReleased(event->button());
}

}  // namespace pw

namespace pw {

void GradientToolButton::keyPressEvent(QKeyEvent* event) {
  // These keys are handled here and never reach the base class, so the click fires on the key
  // press rather than on the release.
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit keyActivated();
    click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

}  // namespace pw
