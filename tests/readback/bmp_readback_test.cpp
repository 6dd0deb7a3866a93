// An exported bitmap read back by an independent decoder, Qt's image reader.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <memory>
#include <vector>

#include "files/BmpFile.h"
#include "render/CurveDrawing.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

Rgb colourAt(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

TEST(BmpReadback, OddWidthPictureReadsBackPixelForPixel) {
  Surface picture(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      paintPixel(picture, x, y, static_cast<Rgb>((x * 36) << 16 | (y * 60) << 8 | (x + y) * 17));
  const TempDir dir;
  const std::string path = dir.file("odd.bmp");
  writeBmpFile(path, picture);

  QImageReader reader(QString::fromStdString(path));
  EXPECT_EQ(reader.format(), "bmp");
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  ASSERT_EQ(image.width(), 7);
  ASSERT_EQ(image.height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(colourAt(image, x, y), picture.pixel(x, y)) << x << ", " << y;
}

// The export of a drawing: every shape black on white, at the canvas size.
TEST(BmpReadback, RenderedDrawingReadsBackAtCanvasSize) {
  const auto drawing = std::make_unique<Drawing>();
  drawing->setShape(0,
                    std::vector{node(20, 300, 20, 300, 60, 20), node(300, 160, 260, 20, 300, 160)});
  Surface picture(320, 320);
  AllBeziePut(picture, *drawing);
  const TempDir dir;
  const std::string path = dir.file("drawing.bmp");
  writeBmpFile(path, picture);

  const QImage image(QString::fromStdString(path));
  ASSERT_EQ(image.size(), QSize(320, 320));
  int black = 0;
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(colourAt(image, x, y), picture.pixel(x, y)) << x << ", " << y;
      black += colourAt(image, x, y) == kBlack;
    }
  }
  EXPECT_EQ(black + countPixels(picture, kWhite), 320 * 320) << "black on white only";
  EXPECT_EQ(colourAt(image, 20, 300), kBlack) << "the curve starts on its first anchor";
}

}  // namespace
}  // namespace sorine::test
