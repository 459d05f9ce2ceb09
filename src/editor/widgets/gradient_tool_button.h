#pragma once
// The room of the widgets: small pieces that stand in for the old component pack (this tool button,
// the status bar with its progress panel) and the start-up progress window. They know nothing of
// the program; they use Qt only.
//
// A flat tool button drawn as a vertical gradient, one pair of colours per state (normal, mouse
// over, pressed, checked); the main window's toolbar and the colour buttons of the options dialog.

#include <QAbstractButton>
#include <QColor>

namespace pw {

class GradientToolButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit GradientToolButton(QWidget* parent = nullptr);

  QColor Color, ColorTo;                // normal
  QColor ColorHot, ColorHotTo;          // mouse over
  QColor ColorDown, ColorDownTo;        // pressed
  QColor ColorChecked, ColorCheckedTo;  // checked

  // All eight colours to one value (the colour buttons show their colour so).
  void setAllColours(const QColor& colour);

  QSize sizeHint() const override;

 signals:
  // Any mouse button released over the button (left, right or middle).
  void mouseReleased(Qt::MouseButton button);
  // Space or Enter while the button has the focus.
  void keyActivated();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool hovered_ = false;
};

}  // namespace pw
