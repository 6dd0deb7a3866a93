#include "ui/ImageControl.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "editing/PointerHandlers.h"

namespace sorine::ui {

ImageControl::ImageControl(CoreCalls& calls, QWidget* parent) : QWidget(parent), calls_(calls) {
  setObjectName(QStringLiteral("Image1"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);  // moves without a button update the pointer read-outs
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
  QRegion region;
  for (const PixelRect& r : changed) {
    const QRect shown = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) & visible;
    if (!shown.isEmpty()) region += shown;
  }
  if (!region.isEmpty()) repaint(region);
}

void ImageControl::paintEvent(QPaintEvent* event) {
  const Surface& picture = calls_.editor().canvas.picture();
  if (picture.width() <= 0 || picture.height() <= 0) return;
  // Wraps the picture's words as they are: no copy, no conversion, no scaling.
  const QImage shown(reinterpret_cast<const uchar*>(picture.bits()), picture.width(),
                     picture.height(), static_cast<qsizetype>(picture.width()) * 4,
                     QImage::Format_RGB32);
  QPainter painter(this);
  const QRect area = event->rect() & shown.rect();
  painter.drawImage(area.topLeft(), shown, area);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  calls_.run([p](Editor& e) { Image1MouseDown(e, p.x(), p.y()); });
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  calls_.run([p, alt](Editor& e) { Image1MouseMove(e, p.x(), p.y(), alt); });
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  calls_.run([p](Editor& e) { Image1MouseUp(e, p.x(), p.y()); });
}

}  // namespace sorine::ui
