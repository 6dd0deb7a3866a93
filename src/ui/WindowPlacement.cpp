/*
 * Translates between Qt's geometry and the plain placement types; openWindow chooses the actual
 * position.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace sorine::ui {

namespace {

ScreenRect rectOf(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

std::vector<ScreenArea> screenAreas() {
  std::vector<ScreenArea> areas;
  for (const QScreen* screen : QGuiApplication::screens())
    areas.push_back({rectOf(screen->geometry()), rectOf(screen->availableGeometry())});
  return areas;
}

void LastingPlace::open(QWidget& window, int32_t top, int32_t left) {
  const QSize frame = window.frameGeometry().size();
  // The arguments come top first, but the point takes left first: top 10, left 20 becomes {20,
  // 10}.
  const ScreenPoint at = openWindow({left, top}, frame.width(), frame.height(), screenAreas());
  window.move(at.x, at.y);  // the frame's top-left corner
}

// x() and y() include the frame, so this is the same corner that move() sets.
ScreenPoint LastingPlace::now(const QWidget& window) const {
  return {window.x(), window.y()};
}

}  // namespace sorine::ui
