#include "ui/ImageControl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "editing/PointerHandlers.h"
#include "render/ScaledView.h"
#include "ui/AccessibleRoles.h"

namespace sorine::ui {

ImageControl::ImageControl(CoreCalls& calls, QWidget* parent) : QWidget(parent), calls_(calls) {
  setObjectName(QStringLiteral("Image1"));
  setAccessibleRole(*this, QAccessible::Canvas);
  setAccessibleName(QStringLiteral("キャンバス"));
  setAccessibleDescription(
      QStringLiteral("曲線を描く画像です。押した所に点を置き、ドラッグで曲線の向きを決めます。"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // moves without a button update the pointer read-outs
  // Nothing shows until the window paints: a drawing opened before then is not held whole.
  calls.editor().canvas.showPictureArea({});
  followCoreSize();
}

void ImageControl::followCoreSize() {
  const Editor& e = calls_.editor();
  const QSize size(e.canvas.imageWidth(), e.canvas.imageHeight());
  if (this->size() != size) setFixedSize(size);
}

void ImageControl::repaintChanged(std::span<const PixelRect> changed) {
  const QRect visible = visibleRegion().boundingRect();
  if (visible.isEmpty()) return;
  // On a scaled screen a canvas pixel's device pixels may reach a little past its logical
  // square, and the window system rounds the repainted area to device pixels.
  const int margin = devicePixelRatioF() == 1 ? 0 : 2;
  QRegion region;
  for (const PixelRect& r : changed) {
    const QRect shown = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)
                            .adjusted(-margin, -margin, margin, margin) &
                        visible;
    if (!shown.isEmpty()) region += shown;
  }
  if (!region.isEmpty()) repaint(region);
}

ViewAxis ImageControl::axis(double logicalOrigin) const {
  const double ratio = devicePixelRatioF();
  return {devicePixelStart(logicalOrigin, ratio), ratio};
}

QPointF ImageControl::originInWindow() const {
  return QPointF(mapTo(window(), QPoint(0, 0)));
}

void ImageControl::paintEvent(QPaintEvent* event) {
  const Canvas& canvas = calls_.editor().canvas;
  // The core holds the part of the picture this window can show, and whatever else is to be
  // painted now (all of it when the widget is grabbed whole). Without the memory for a larger
  // part, the part held as it was is painted.
  const QRect shows = visibleRegion().boundingRect().united(event->rect());
  const PixelRect wanted{shows.left(), shows.top(), shows.right() + 1, shows.bottom() + 1};
  calls_.runInPaint([&wanted](Editor& e) { e.canvas.showPictureArea(wanted); });
  const Surface& held = canvas.heldPicture();
  const PixelRect at = canvas.heldArea();
  if (held.width() <= 0 || held.height() <= 0) return;
  QPainter painter(this);
  if (devicePixelRatioF() != 1) {
    paintScaled(painter, event->rect(), {held, at.left, at.top});
    return;
  }
  // Wraps the held pixels' words as they are: no copy, no conversion, no scaling.
  const QImage shown(reinterpret_cast<const uchar*>(held.bits()), held.width(), held.height(),
                     static_cast<qsizetype>(held.width()) * 4, QImage::Format_RGB32);
  const QRect area = event->rect() & QRect(at.left, at.top, held.width(), held.height());
  painter.drawImage(area.topLeft(), shown, area.translated(-at.left, -at.top));
}

void ImageControl::paintScaled(QPainter& painter, const QRect& exposed, PicturePart picture) {
  // Qt would scale the picture with its own sampling, which differs from one repainted area to
  // another; the device pixels are made here instead, each from the canvas pixel it shows.
  const double ratio = devicePixelRatioF();
  const QPointF at = originInWindow();
  const ViewAxis x = axis(at.x()), y = axis(at.y());
  // The exposed area in device pixels of the window, a pixel larger on each side for the
  // rounding; the painter's clip keeps the painting within what is exposed.
  const int64_t left = devicePixelUnder(at.x() + exposed.left(), ratio) - 1;
  const int64_t top = devicePixelUnder(at.y() + exposed.top(), ratio) - 1;
  const int64_t right = devicePixelUnder(at.x() + exposed.right() + 1, ratio) + 2;
  const int64_t bottom = devicePixelUnder(at.y() + exposed.bottom() + 1, ratio) + 2;
  QImage shown(static_cast<int>(right - left), static_cast<int>(bottom - top),
               QImage::Format_RGB32);
  if (shown.isNull()) return;
  showScaled(picture, x, y, {left, top, shown.width(), shown.height()},
             reinterpret_cast<uint32_t*>(shown.bits()), shown.bytesPerLine() / 4);
  // Draws in device pixels of the window: undoes the scale and the widget's offset.
  painter.setWorldTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, -at.x(), -at.y()));
  painter.drawImage(QPoint(static_cast<int>(left), static_cast<int>(top)), shown);
}

QPoint ImageControl::canvasPointOf(const QMouseEvent& event) const {
  // The event's own position() is rounded to logical pixels; the window's position of the
  // pointer keeps the device pixel.
  const double ratio = devicePixelRatioF();
  const QPointF pointer = event.scenePosition();
  const QPointF at = originInWindow();
  return {canvasPixelAt(devicePixelUnder(pointer.x(), ratio), axis(at.x())),
          canvasPixelAt(devicePixelUnder(pointer.y(), ratio), axis(at.y()))};
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
  const QPoint p = canvasPointOf(*event);
  calls_.run([p](Editor& e) { Image1MouseDown(e, p.x(), p.y()); });
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = canvasPointOf(*event);
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  calls_.run([p, alt](Editor& e) { Image1MouseMove(e, p.x(), p.y(), alt); });
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = canvasPointOf(*event);
  calls_.run([p](Editor& e) { Image1MouseUp(e, p.x(), p.y()); });
}

}  // namespace sorine::ui
