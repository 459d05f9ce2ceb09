/*
 * A small dialog window holding a progress bar from 0 to 100, which Startup moves forward in steps
 * through advance.
 */
#include "app/form_processbar.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pw {

TFormProcessbar::TFormProcessbar() : QWidget(nullptr, Qt::Dialog) {
  setObjectName(QStringLiteral("TFormProcessbar"));
  setWindowTitle(QStringLiteral("Processbar"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setAccessibleName(QStringLiteral("Processbar"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgressBar1);
  resize(300, 50);
}

void TFormProcessbar::advance(int step) {
  ProgressBar1->setValue(ProgressBar1->value() + step);
  // Repaints at once, without waiting for the event loop, which does not run between the startup
  // steps.
  ProgressBar1->repaint();
}

int TFormProcessbar::position() const { return ProgressBar1->value(); }

}  // namespace pw
