#pragma once
// The image window Form2: a scroll box filled by the image control, where all pointer work
// happens, at the window's zoom. The title names the zoom when it is not 100 %. Ctrl with the
// wheel zooms about the pointer, Shift with the wheel scrolls sideways.

#include <QWidget>
#include <span>

#include "render/PixelRect.h"
#include "render/ZoomView.h"
#include "ui/CoreCalls.h"
#include "ui/WindowPlacement.h"

class QScrollArea;

namespace sorine::ui {

class ImageControl;

class TForm2 : public QWidget, public SyncedWindow {
  Q_OBJECT

 public:
  explicit TForm2(CoreCalls& calls);

  void syncFromCore() override;
  // The placement record's values for the window's place now.
  ScreenPoint placeNow() const { return place_.now(*this); }
  void showAndRaise();
  // The picture changed within `changed`: repaint that part of the image control now.
  void presentNow(std::span<const PixelRect> changed);

  // The zoom commands: a step in or out and 100 % about the middle of the view, and the largest
  // zoom at which the whole canvas fits in the window.
  Zoom zoom() const;
  void zoomIn();
  void zoomOut();
  void actualSize();
  void fitToWindow();
  // Shows `zoom`, keeping the canvas pixel under `pointer` (logical pixels of the window) there.
  void zoomAbout(Zoom zoom, QPointF pointer);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointF viewMiddle() const;
  // The wheel over the scroll box: true when it was taken here.
  bool wheelTurned(QWheelEvent& event);

  CoreCalls& calls_;
  QScrollArea* scrollBox1_ = nullptr;
  ImageControl* image1_ = nullptr;
  LastingPlace place_;
  int wheelZoom_ = 0;  // Ctrl+wheel turned less than a notch so far, in eighths of a degree
};

}  // namespace sorine::ui
