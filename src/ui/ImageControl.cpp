#include "ui/ImageControl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "editing/HitTest.h"
#include "editing/PointerHandlers.h"
#include "render/PixelGrid.h"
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
  const QSize size(zoomedLength(e.canvas.imageWidth(), zoom_),
                   zoomedLength(e.canvas.imageHeight(), zoom_));
  if (this->size() != size) setFixedSize(size);
}

void ImageControl::setZoom(Zoom zoom) {
  zoom_ = zoom;
  calls_.editor().pointer.setReach(hitReachAt(zoom));
  followCoreSize();
  update();
}

void ImageControl::repaintChanged(std::span<const PixelRect> changed) {
  const QRect visible = visibleRegion().boundingRect();
  if (visible.isEmpty()) return;
  // On a scaled screen or at a zoom a canvas pixel's device pixels may reach a little past its
  // logical square, and the window system rounds the repainted area to device pixels.
  const bool oneToOne = devicePixelRatioF() == 1 && zoom_.isActualSize();
  const int margin = oneToOne ? 0 : 2;
  const double z = zoom_.factor();
  QRegion region;
  for (const PixelRect& r : changed) {
    const int left = static_cast<int>(std::floor(r.left * z)),
              top = static_cast<int>(std::floor(r.top * z));
    const int right = static_cast<int>(std::ceil(r.right * z)),
              bottom = static_cast<int>(std::ceil(r.bottom * z));
    const QRect shown =
        QRect(left, top, right - left, bottom - top).adjusted(-margin, -margin, margin, margin) &
        visible;
    if (!shown.isEmpty()) region += shown;
  }
  if (!region.isEmpty()) repaint(region);
}

ViewAxis ImageControl::axis(double logicalOrigin) const {
  const double ratio = devicePixelRatioF();
  return zoomedAxis(devicePixelStart(logicalOrigin, ratio), zoom_, ratio);
}

bool ImageControl::reduced() const {
  return zoom_.factor() * devicePixelRatioF() < 1;
}

QPointF ImageControl::originInWindow() const {
  return QPointF(mapTo(window(), QPoint(0, 0)));
}

DeviceArea ImageControl::deviceAreaOf(const QRect& area) const {
  const double ratio = devicePixelRatioF();
  const QPointF at = originInWindow();
  const int64_t left = devicePixelUnder(at.x() + area.left(), ratio) - 1;
  const int64_t top = devicePixelUnder(at.y() + area.top(), ratio) - 1;
  const int64_t right = devicePixelUnder(at.x() + area.right() + 1, ratio) + 2;
  const int64_t bottom = devicePixelUnder(at.y() + area.bottom() + 1, ratio) + 2;
  return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

PixelRect ImageControl::canvasAreaOf(const QRect& area) const {
  const DeviceArea d = deviceAreaOf(area);
  const QPointF at = originInWindow();
  const ViewAxis x = axis(at.x()), y = axis(at.y());
  return {canvasPixelAt(d.left, x), canvasPixelAt(d.top, y),
          canvasPixelAt(d.left + d.width - 1, x) + 1, canvasPixelAt(d.top + d.height - 1, y) + 1};
}

void ImageControl::paintEvent(QPaintEvent* event) {
  const Canvas& canvas = calls_.editor().canvas;
  // The core holds the part of the picture this window can show, and whatever else is to be
  // painted now (all of it when the widget is grabbed whole). Without the memory for a larger
  // part, the part held as it was is painted.
  const QRect shows = visibleRegion().boundingRect().united(event->rect());
  QPainter painter(this);
  if (reduced()) return paintReduced(painter, shows);
  const PixelRect wanted = zoom_.isActualSize() ? PixelRect{shows.left(), shows.top(),
                                                            shows.right() + 1, shows.bottom() + 1}
                                                : canvasAreaOf(shows);
  calls_.runInPaint([&wanted](Editor& e) {
    e.canvas.showReducedView({});
    e.canvas.showPictureArea(wanted);
  });
  const Surface& held = canvas.heldPicture();
  const PixelRect at = canvas.heldArea();
  if (held.width() <= 0 || held.height() <= 0) return;
  if (devicePixelRatioF() != 1 || !zoom_.isActualSize()) {
    paintScaled(painter, event->rect(), {held, at.left, at.top});
    return;
  }
  // Wraps the held pixels' words as they are: no copy, no conversion, no scaling.
  const QImage shown(reinterpret_cast<const uchar*>(held.bits()), held.width(), held.height(),
                     static_cast<qsizetype>(held.width()) * 4, QImage::Format_RGB32);
  const QRect area = event->rect() & QRect(at.left, at.top, held.width(), held.height());
  painter.drawImage(area.topLeft(), shown, area.translated(-at.left, -at.top));
}

void ImageControl::drawDevicePixels(QPainter& painter, const QImage& shown, int64_t left,
                                    int64_t top) {
  // Draws in device pixels of the window: undoes the scale and the widget's offset.
  const double ratio = devicePixelRatioF();
  const QPointF at = originInWindow();
  painter.setWorldTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, -at.x(), -at.y()));
  painter.drawImage(QPoint(static_cast<int>(left), static_cast<int>(top)), shown);
}

void ImageControl::paintScaled(QPainter& painter, const QRect& exposed, PicturePart picture) {
  // Qt would scale the picture with its own sampling, which differs from one repainted area to
  // another; the device pixels are made here instead, each from the canvas pixel it shows. The
  // painter's clip keeps the painting within what is exposed.
  const QPointF at = originInWindow();
  const DeviceArea area = deviceAreaOf(exposed);
  QImage shown(area.width, area.height, QImage::Format_RGB32);
  if (shown.isNull()) return;
  uint32_t* out = reinterpret_cast<uint32_t*>(shown.bits());
  const ViewAxis x = axis(at.x()), y = axis(at.y());
  showScaled(picture, x, y, area, out, shown.bytesPerLine() / 4);
  // From 8 x up, the faint grid over the device pixels, never in the picture.
  showPixelGrid(zoom_, x, y, area, out, shown.bytesPerLine() / 4);
  drawDevicePixels(painter, shown, area.left, area.top);
}

void ImageControl::paintReduced(QPainter& painter, const QRect& shows) {
  // The core reduces the canvas for the device pixels the window shows and keeps that up to
  // date; the full-size picture is not held meanwhile.
  const QPointF at = originInWindow();
  const ReducedView view{axis(at.x()), axis(at.y()), deviceAreaOf(shows)};
  calls_.runInPaint([&view](Editor& e) {
    e.canvas.showPictureArea({});
    e.canvas.showReducedView(view);
    e.canvas.reducedPicture();
  });
  const ReducedPicture& r = calls_.editor().canvas.reducedPicture();
  if (!r.showing()) return;
  const DeviceArea& area = r.view().area;
  // Wraps the reduced pixels' words as they are.
  const QImage shown(reinterpret_cast<const uchar*>(r.pixels()), area.width, area.height,
                     static_cast<qsizetype>(area.width) * 4, QImage::Format_RGB32);
  drawDevicePixels(painter, shown, area.left, area.top);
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
