#pragma once
// The image control Image1: shows the core's picture from its top-left corner at the window's
// zoom (1:1 at 100 %) and hands every pointer press, move and release to the core in canvas
// pixels. Each canvas pixel takes zoom x scale device pixels, nearest neighbour; zoomed out
// below one device pixel a canvas pixel, each device pixel shows the core's reduction of the
// canvas pixels it covers. The pointer is on the canvas pixel that its device pixel shows (see
// render/ScaledView.h and render/ZoomView.h), the first of those it covers.

#include <QWidget>
#include <span>

#include "render/PixelRect.h"
#include "render/ScaledView.h"
#include "render/ZoomView.h"
#include "ui/CoreCalls.h"

namespace sorine::ui {

class ImageControl : public QWidget {
  Q_OBJECT

 public:
  ImageControl(CoreCalls& calls, QWidget* parent);

  // Takes the size the core gives the image control at the zoom, if it changed.
  void followCoreSize();
  // Repaints at once the parts of `changed` (picture pixels) that are visible in the scroll box.
  void repaintChanged(std::span<const PixelRect> changed);
  Zoom zoom() const { return zoom_; }
  // Shows the canvas at `zoom`: the control's size and the reach of a press follow.
  void setZoom(Zoom zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The picture's top-left corner in logical pixels of the window, and one axis of the view
  // from there (zoom x scale device pixels a canvas pixel).
  QPointF originInWindow() const;
  ViewAxis axis(double logicalOrigin) const;
  // Whether a device pixel covers more than one canvas pixel.
  bool reduced() const;
  // The device pixels of the window that show `area` (logical pixels of the control), a pixel
  // larger on each side for the rounding.
  DeviceArea deviceAreaOf(const QRect& area) const;
  // The canvas pixels those device pixels show.
  PixelRect canvasAreaOf(const QRect& area) const;
  // Draws `shown`, whose pixel (0, 0) is the window's device pixel (left, top).
  void drawDevicePixels(QPainter& painter, const QImage& shown, int64_t left, int64_t top);
  void paintScaled(QPainter& painter, const QRect& exposed, PicturePart picture);
  void paintReduced(QPainter& painter, const QRect& shows);
  // The canvas pixel under the pointer of a mouse event.
  QPoint canvasPointOf(const QMouseEvent& event) const;

  CoreCalls& calls_;
  Zoom zoom_;
};

}  // namespace sorine::ui
