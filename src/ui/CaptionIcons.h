#pragma once
// Which windows carry the application icon in their caption: the main window, the image window
// and the shape manager. Dialogs carry none, not even one they would take from the window they
// open over.

class QWidget;

namespace sorine::ui {

void showApplicationIcon(QWidget& window);
void showNoCaptionIcon(QWidget& dialog);

}  // namespace sorine::ui
