#pragma once
// The image window Form2: a scroll box filled by the image control, where all pointer work
// happens.

#include <QWidget>
#include <span>

#include "render/PixelRect.h"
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

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollArea* scrollBox1_ = nullptr;
  ImageControl* image1_ = nullptr;
  LastingPlace place_;
};

}  // namespace sorine::ui
