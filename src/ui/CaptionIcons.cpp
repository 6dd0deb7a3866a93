#include "ui/CaptionIcons.h"

#include <QIcon>
#include <QTimer>
#include <QWidget>

#include "ui/ApplicationIcon.h"
#include "ui/ButtonPictures.h"

namespace sorine::ui {

void showApplicationIcon(QWidget& window) {
  // The 16-pixel picture at once, and all sizes once the event loop runs: handing the larger
  // ones to the X server takes longer than the rest of a window's creation, and the windows
  // should show without waiting for it.
  window.setWindowIcon(buttonPictureIcon(ButtonPicture::Application));
  QTimer::singleShot(0, &window, [&window] { window.setWindowIcon(applicationIcon()); });
}

void showNoCaptionIcon(QWidget& dialog) {
  dialog.setWindowIcon(QIcon());  // set, though empty: nothing is taken from a parent
}

}  // namespace sorine::ui
