#pragma once
// The image control Image1: shows the core's picture 1:1 from its top-left corner and hands
// every pointer press, move and release to the core in its own pixel coordinates.

#include <QWidget>
#include <span>

#include "render/SurfaceLog.h"
#include "ui/CoreCalls.h"

namespace sorine::ui {

class ImageControl : public QWidget {
  Q_OBJECT

 public:
  ImageControl(CoreCalls& calls, QWidget* parent);

  // Takes the size the core gives the image control, if it changed.
  void followCoreSize();
  // Repaints at once the parts of `changed` (picture pixels) that are visible in the scroll box.
  void repaintChanged(std::span<const PixelRect> changed);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CoreCalls& calls_;
};

}  // namespace sorine::ui
