#pragma once
// The small window that shows start-up progress.

#include <QWidget>

class QProgressBar;

namespace pw {

class ProgressWindow : public QWidget {
  Q_OBJECT
 public:
  ProgressWindow();
  // Advances the bar and paints at once: the event loop is not running yet.
  void advance(int step);
  int position() const;

 private:
  QProgressBar* progressBar;
};

}  // namespace pw
