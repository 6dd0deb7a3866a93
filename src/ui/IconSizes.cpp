// sorine-icons DIR NAME SIZE...: writes the application icon, the 16 x 16 picture the windows
// carry in their captions, as DIR/SIZExSIZE/apps/NAME.png for each size, each of its pixels
// enlarged to a square block so that the picture stays as crisp as it is drawn. Run by the build
// for the installed icon theme folders.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "ui/ButtonPictures.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: sorine-icons DIR NAME SIZE...\n", stderr);
    return 2;
  }
  const QImage picture = sorine::ui::buttonPictureImage(sorine::ui::ButtonPicture::Application);
  for (int i = 3; i < argc; ++i) {
    const int size = QString::fromLocal8Bit(argv[i]).toInt();
    if (size < picture.width() || size % picture.width() != 0) {
      std::fprintf(stderr, "sorine-icons: %s is no whole multiple of %d\n", argv[i],
                   picture.width());
      return 2;
    }
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    const QString file = folder + "/" + QString::fromLocal8Bit(argv[2]) + ".png";
    if (!QDir().mkpath(folder) ||
        !picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
             .save(file, "PNG")) {
      std::fprintf(stderr, "sorine-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
