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
    areas.push_back({rectOf(screen->geometry()), rectOf(screen->availableGeometry()),
                     screen->devicePixelRatio()});
  return areas;
}

void LastingPlace::open(QWidget& window, int32_t top, int32_t left) {
  const QSize frame = window.frameGeometry().size();
  opening_ = openWindow({left, top}, frame.width(), frame.height(), screenAreas());
  window.move(opening_.at.x, opening_.at.y);  // the frame's top-left corner
}

ScreenPoint LastingPlace::now(const QWidget& window) const {
  return recordedPlace(opening_, {window.x(), window.y()}, screenAreas());
}

}  // namespace sorine::ui
