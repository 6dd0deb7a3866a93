#include "ui/ApplicationIcon.h"

#include <QPixmap>
#include <QString>

#include "ui/ButtonPictures.h"

namespace sorine::ui {

QIcon applicationIcon() {
  QIcon icon(QPixmap::fromImage(buttonPictureImage(ButtonPicture::Application)));
  // Rendered by the build from the icon's drawing (see src/ui/CMakeLists.txt).
  for (int size : {32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace sorine::ui
