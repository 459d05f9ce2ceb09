#include "program/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace pw {
namespace {

// How much of the window's top edge (where its title bar is) must lie on a screen to grab it there.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 20;

QScreen* ScreenShowingTopEdge(const WindowPlacement& p) {
  const QRect topEdge(p.left, p.top, p.width, kGrabHeight);
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect shown = topEdge.intersected(screen->availableGeometry());
    if (shown.width() >= std::min(kGrabWidth, p.width) && shown.height() >= kGrabHeight) return screen;
  }
  return nullptr;
}

}  // namespace

WindowPlacement WindowPlacementOf(const QWidget& window) {
  WindowPlacement placement;
  placement.maximized = window.isMaximized();
  QRect inner = window.geometry();
  if (placement.maximized && window.normalGeometry().isValid()) inner = window.normalGeometry();
  // The frame the window system draws around the inner area (nothing where there is none).
  const QPoint frame = window.geometry().topLeft() - window.frameGeometry().topLeft();
  placement.left = inner.left() - frame.x();
  placement.top = inner.top() - frame.y();
  placement.width = inner.width();
  placement.height = inner.height();
  return placement;
}

void RestoreWindowPlacement(QWidget& window, const WindowPlacement& placement) {
  QScreen* screen = ScreenShowingTopEdge(placement);
  const QScreen* sizedBy = screen != nullptr ? screen : QGuiApplication::primaryScreen();
  QSize size(placement.width, placement.height);
  if (sizedBy != nullptr) size = size.boundedTo(sizedBy->availableGeometry().size());
  window.resize(size.expandedTo(window.minimumSize()));
  if (screen != nullptr) window.move(placement.left, placement.top);
  if (placement.maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}  // namespace pw
