#include "ui/ImageWindow.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "ui/AccessibleRoles.h"
#include "ui/CaptionIcons.h"
#include "ui/ImageControl.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

namespace {

// "Images", and the zoom beside it when it is not 100 %: where a user looks, and what a screen
// reader reads with the window.
QString imagesTitle(Zoom zoom) {
  const QString title = QStringLiteral("Images");
  if (zoom.isActualSize()) return title;
  return title + QStringLiteral(" (") + QString::fromStdString(zoom.percentText()) +
         QStringLiteral(")");
}

}  // namespace

TForm2::TForm2(CoreCalls& calls) : calls_(calls) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(imagesTitle(Zoom()));
  setWindowFlags(Qt::Window);
  setAccessibleRole(*this, QAccessible::Window);
  setFont(windowFont());
  showApplicationIcon(*this);

  scrollBox1_ = new QScrollArea(this);
  scrollBox1_->setObjectName(QStringLiteral("ScrollBox1"));
  scrollBox1_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // 2 pixels each side
  scrollBox1_->setWidgetResizable(false);
  scrollBox1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image1_ = new ImageControl(calls, scrollBox1_);
  scrollBox1_->setWidget(image1_);
  scrollBox1_->viewport()->installEventFilter(this);

  resize(325, 325);
  scrollBox1_->setGeometry(rect());
  place_.open(*this, calls.editor().session.WinPos.Form2Top,
              calls.editor().session.WinPos.Form2Left);
}

void TForm2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scrollBox1_->setGeometry(rect());  // the scroll box fills the client area
}

void TForm2::syncFromCore() {
  image1_->followCoreSize();
}

void TForm2::showAndRaise() {
  show();
  raise();
}

void TForm2::presentNow(std::span<const PixelRect> changed) {
  image1_->followCoreSize();
  image1_->repaintChanged(changed);
}

Zoom TForm2::zoom() const {
  return image1_->zoom();
}

QPointF TForm2::viewMiddle() const {
  const QWidget* view = scrollBox1_->viewport();
  return QPointF(view->mapTo(this, QPoint(0, 0))) + QPointF(view->width(), view->height()) / 2;
}

void TForm2::zoomIn() {
  zoomAbout(zoom().in(), viewMiddle());
}

void TForm2::zoomOut() {
  zoomAbout(zoom().out(), viewMiddle());
}

void TForm2::actualSize() {
  zoomAbout(Zoom(), viewMiddle());
}

void TForm2::fitToWindow() {
  // The room the view has without scroll bars, which a canvas that fits does not need.
  const QSize room = scrollBox1_->maximumViewportSize();
  const Canvas& canvas = calls_.editor().canvas;
  zoomAbout(fitZoom(canvas.imageWidth(), canvas.imageHeight(), room.width(), room.height()),
            viewMiddle());
}

void TForm2::zoomAbout(Zoom zoom, QPointF pointer) {
  const Zoom before = image1_->zoom();
  if (zoom == before) return;
  QScrollBar* h = scrollBox1_->horizontalScrollBar();
  QScrollBar* v = scrollBox1_->verticalScrollBar();
  const QPointF view(scrollBox1_->viewport()->mapTo(this, QPoint(0, 0)));
  const int scrollX = h->value(), scrollY = v->value();
  image1_->setZoom(zoom);  // the scroll bars take the new size at once
  const double ratio = devicePixelRatioF();
  h->setValue(scrollKeeping({pointer.x(), view.x(), scrollX, h->maximum(), ratio}, before, zoom));
  v->setValue(scrollKeeping({pointer.y(), view.y(), scrollY, v->maximum(), ratio}, before, zoom));
  setWindowTitle(imagesTitle(zoom));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrollBox1_->viewport() && event->type() == QEvent::Wheel)
    return wheelTurned(static_cast<QWheelEvent&>(*event));
  return QWidget::eventFilter(watched, event);
}

bool TForm2::wheelTurned(QWheelEvent& event) {
  // Some systems turn Shift+wheel into a sideways turn themselves.
  const QPoint turn = event.angleDelta();
  const int delta = turn.y() != 0 ? turn.y() : turn.x();
  if (event.modifiers().testFlag(Qt::ControlModifier)) {
    constexpr int kNotch = 120;  // eighths of a degree
    wheelZoom_ += delta;
    Zoom zoom = image1_->zoom();
    for (; wheelZoom_ >= kNotch; wheelZoom_ -= kNotch) zoom = zoom.in();
    for (; wheelZoom_ <= -kNotch; wheelZoom_ += kNotch) zoom = zoom.out();
    zoomAbout(zoom, event.scenePosition());
    event.accept();
    return true;
  }
  if (event.modifiers().testFlag(Qt::ShiftModifier)) {
    QScrollBar* h = scrollBox1_->horizontalScrollBar();
    const int lines = QApplication::wheelScrollLines() * h->singleStep();
    h->setValue(h->value() - delta * lines / 120);
    event.accept();
    return true;
  }
  return false;
}

}  // namespace sorine::ui
