#pragma once
// The application icon the main window, the image window and the shape manager carry: the
// 16 x 16 picture drawn pixel by pixel, and the drawing of the installed icon rendered at 32 to
// 256 pixels, so that a task switcher or a dock shows it sharp at the size it wants.

#include <QIcon>

namespace sorine::ui {

QIcon applicationIcon();

}  // namespace sorine::ui
