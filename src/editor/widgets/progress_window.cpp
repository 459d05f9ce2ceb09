#include "widgets/progress_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pw {

namespace {

// A plain widget that is a window reads as an anonymous "filler" through AT-SPI; this one is a window
// with its title.
QAccessibleInterface* ProgressWindowAccessible(const QString&, QObject* object) {
  auto* window = qobject_cast<ProgressWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

ProgressWindow::ProgressWindow() : QWidget(nullptr, Qt::Dialog) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(ProgressWindowAccessible);
    return true;
  }();
  (void)factoryInstalled;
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
