#include "ui/CaptionIcons.h"

#include <QIcon>
#include <QWidget>

#include "ui/ApplicationIcon.h"

namespace sorine::ui {

void showApplicationIcon(QWidget& window) {
  window.setWindowIcon(applicationIcon());
}

void showNoCaptionIcon(QWidget& dialog) {
  dialog.setWindowIcon(QIcon());  // set, though empty: nothing is taken from a parent
}

}  // namespace sorine::ui
