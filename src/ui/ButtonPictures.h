#pragma once
// The 16 x 16 pictures of the main window's tool buttons and the application icon, drawn here
// pixel by pixel.

#include <QIcon>
#include <QImage>

namespace sorine::ui {

enum class ButtonPicture {
  NewPage,       // blank page with a starburst
  OpenFolder,    // opening yellow folder with a curved arrow
  FloppyDisk,    // floppy disk
  PaintedFrame,  // framed picture with a paint brush
  ArrowPointer,  // arrow pointer
  WavyCurve,     // wavy curve
  Application,   // the application icon: the curve between two anchors with their handles
};

QImage buttonPictureImage(ButtonPicture picture);
QIcon buttonPictureIcon(ButtonPicture picture);

}  // namespace sorine::ui
