#pragma once
// The main window's status bar: text panels and one progress panel that prints its percentage and
// fills in a colour band chosen by it (red, orange, yellow, green at 100).

#include <QStringList>
#include <QWidget>
#include <vector>

namespace pw {

class StatusBar : public QWidget {
  Q_OBJECT
 public:
  struct Panel {
    bool progress = false;
    int width = 50;
    QString text;
  };

  explicit StatusBar(QWidget* parent = nullptr);

  void setPanels(std::vector<Panel> panels);
  int panelCount() const { return static_cast<int>(panels_.size()); }
  QString panelText(int index) const;
  void setPanelText(int index, const QString& text);
  int position() const { return position_; }
  // The progress panel's position, 0 to 100.
  void setPosition(int position);

  // The band's two gradient colours for a percentage.
  static std::pair<QColor, QColor> BandFor(int percent);

  QSize sizeHint() const override;

 signals:
  void positionChanged(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Panel> panels_;
  int position_ = 0;
};

}  // namespace pw
