#include "widgets/progress_window.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pw {

ProgressWindow::ProgressWindow() : QWidget(nullptr, Qt::Dialog) {
  setObjectName(QStringLiteral("TFormProcessbar"));
  setWindowTitle(QStringLiteral("Processbar"));
  progressBar = new QProgressBar(this);
  progressBar->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar->setAccessibleName(QStringLiteral("Processbar"));
  progressBar->setRange(0, 100);
  progressBar->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(progressBar);
  resize(300, 50);
}

void ProgressWindow::advance(int step) {
  progressBar->setValue(progressBar->value() + step);
  progressBar->repaint();
}

int ProgressWindow::position() const { return progressBar->value(); }

}  // namespace pw
