#include "ui/ApplicationIcon.h"

#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

#include "ui/ButtonPictures.h"

namespace sorine::ui {

namespace {

// The icon rendered at `size` pixels by the build from its drawing (see src/ui/CMakeLists.txt),
// decoded once: three windows ask for it while the program starts, and decoding is most of its
// cost. Qt's pixmap cache keeps it.
QPixmap renderedIcon(int size) {
  const QString name = QStringLiteral(":/icons/%1.png").arg(size);
  QPixmap pixmap;
  if (!QPixmapCache::find(name, &pixmap)) {
    pixmap = QPixmap::fromImage(QImage(name));
    QPixmapCache::insert(name, pixmap);
  }
  return pixmap;
}

}  // namespace

QIcon applicationIcon() {
  QIcon icon(QPixmap::fromImage(buttonPictureImage(ButtonPicture::Application)));
  for (int size : {32, 48, 64, 128, 256}) icon.addPixmap(renderedIcon(size));
  return icon;
}

}  // namespace sorine::ui
