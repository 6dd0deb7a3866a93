#pragma once
// The image control Image1: shows the core's picture 1:1 from its top-left corner and hands
// every pointer press, move and release to the core in its own pixel coordinates. On a screen
// with a scale factor each canvas pixel takes several device pixels, nearest neighbour, and the
// pointer is on the canvas pixel that its device pixel shows (see render/ScaledView.h).

#include <QWidget>
#include <span>

#include "render/PixelRect.h"
#include "render/ScaledView.h"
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
  // The picture's top-left corner in logical pixels of the window, and one axis of the view
  // from there.
  QPointF originInWindow() const;
  ViewAxis axis(double logicalOrigin) const;
  void paintScaled(QPainter& painter, const QRect& exposed, PicturePart picture);
  // The canvas pixel under the pointer of a mouse event.
  QPoint canvasPointOf(const QMouseEvent& event) const;

  CoreCalls& calls_;
};

}  // namespace sorine::ui
