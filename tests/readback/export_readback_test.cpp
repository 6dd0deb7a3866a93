// The exporter's PNG and SVG files read back by independent readers: Qt's PNG decoder and XML
// reader, and a real SVG renderer (rsvg-convert), against the bitmap of the same drawing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/DrawingFile.h"
#include "files/PngFile.h"
#include "files/SafeFile.h"
#include "model/Error.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

namespace fs = std::filesystem;

// Every drawing file the project keeps for its tests: the fuzzer's seeds (good and bad ones) and
// the drawings of tests/fixtures.
std::vector<fs::path> fixtureDrawings() {
  std::vector<fs::path> files;
  for (const char* dir : {"fuzz/corpus", "tests/fixtures"})
    for (const auto& entry : fs::directory_iterator(fs::path(SORINE_SOURCE_DIR) / dir))
      if (entry.path().extension() == ".srn") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

int run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Runs the exporter on IN, writing OUT; its status.
int exportTo(const fs::path& in, const std::string& out) {
  return run(std::string("'") + SORINE_EXPORT_PATH + "' '" + in.string() + "' '" + out +
             "' 2>/dev/null");
}

QImage readImage(const std::string& path) {
  return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
}

// The PNG header's bit depth and colour type.
std::pair<int, int> pngForm(const std::vector<uint8_t>& png) {
  return {png.at(24), png.at(25)};
}

TEST(PngReadback, EveryFixtureDrawingDecodesToItsBitmapsPixels) {
  const TempDir dir;
  int good = 0;
  for (const fs::path& drawing : fixtureDrawings()) {
    SCOPED_TRACE(drawing.filename().string());
    const std::string bmp = dir.file("out.bmp"), png = dir.file("out.png");
    fs::remove(bmp);
    fs::remove(png);
    const int bmpStatus = exportTo(drawing, bmp);
    EXPECT_EQ(exportTo(drawing, png), bmpStatus) << "refused as the bitmap export refuses it";
    if (bmpStatus != 0) {
      EXPECT_FALSE(fs::exists(png));
      continue;
    }
    ++good;
    const QImage fromBmp = readImage(bmp), fromPng = readImage(png);
    ASSERT_FALSE(fromPng.isNull());
    ASSERT_EQ(fromPng.size(), fromBmp.size());
    int differing = 0;
    for (int y = 0; y < fromBmp.height(); ++y)
      for (int x = 0; x < fromBmp.width(); ++x)
        differing += fromPng.pixel(x, y) != fromBmp.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Black on white only: one bit a pixel, a palette of the two colours.
    EXPECT_EQ(pngForm(readWholeFile(png)), std::make_pair(1, 3));
  }
  EXPECT_GE(good, 10) << "the fixtures hold ten drawings that open";
}

// A picture of `colours` colours, each pixel one of them in a pattern that changes along rows
// and between rows.
Surface pictureOf(int w, int h, int colours) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = (x * 7 + y * 3) % colours;
      paintPixel(s, x, y, static_cast<Rgb>(k * 0x010203 + (k % 5) * 0x300000));
    }
  return s;
}

TEST(PngReadback, EveryFormReadsBackPixelForPixel) {
  struct Case {
    int w, h, colours, depth, type;
  };
  // Widths around the byte boundaries of packed rows; colour counts at each depth's edges.
  const Case cases[] = {
      {1, 1, 1, 1, 3},     {7, 3, 2, 1, 3},     {9, 4, 2, 1, 3},     {17, 5, 3, 2, 3},
      {5, 6, 4, 2, 3},     {11, 7, 5, 4, 3},    {33, 9, 16, 4, 3},   {31, 9, 17, 8, 3},
      {40, 30, 256, 8, 3}, {41, 30, 257, 8, 2}, {64, 64, 300, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.colours << " colours");
    const Surface picture = pictureOf(c.w, c.h, c.colours);
    const std::vector<uint8_t> png = encodePng(picture);
    EXPECT_EQ(pngForm(png), std::make_pair(c.depth, c.type));
    const QImage image = QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())),
        "PNG");
    ASSERT_EQ(image.size(), QSize(c.w, c.h));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, picture.pixel(x, y)) << x << ", " << y;
  }
}

TEST(PngReadback, APictureWithoutPixelsIsRefused) {
  try {
    encodePng(Surface());
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "画素の無い画像はPNG形式で書き出せません。");
  }
}

// The rendering flattened on white: dark where a pixel is closer to black than to white.
std::vector<bool> darkPixels(const QImage& image) {
  std::vector<bool> dark(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int over = (qGray(p) * qAlpha(p) + 255 * (255 - qAlpha(p))) / 255;
      dark[static_cast<size_t>(y) * image.width() + x] = over < 128;
    }
  return dark;
}

// Pixels of `from` not on the canvas border with no pixel of `to` within one pixel (the 3 x 3
// block around them), as "(x, y)" texts.
std::vector<std::string> unmatched(const std::vector<bool>& from, const std::vector<bool>& to,
                                   int w, int h) {
  std::vector<std::string> lonely;
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      if (!from[static_cast<size_t>(y) * w + x]) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = to[static_cast<size_t>(y + dy) * w + x + dx];
      if (!near) lonely.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }
  return lonely;
}

std::string firstFew(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size() && i < 8; ++i) text += items[i] + " ";
  return text;
}

// The curves of the SVG, drawn by a real renderer, lie where the bitmap has them: every black
// pixel of the bitmap within one pixel of a dark pixel of the rendering, and the other way
// round. The canvas border is left out: a sample just outside the canvas truncates onto it.
TEST(SvgReadback, RenderedCurvesLieWithinAPixelOfTheBitmaps) {
  if (run("command -v rsvg-convert >/dev/null") != 0) GTEST_SKIP() << "rsvg-convert is missing";
  const TempDir dir;
  int compared = 0;
  ptrdiff_t blackPixels = 0;
  for (const fs::path& drawing : fixtureDrawings()) {
    SCOPED_TRACE(drawing.filename().string());
    const std::string bmp = dir.file("out.bmp"), svg = dir.file("out.svg"),
                      rendered = dir.file("rendered.png");
    if (exportTo(drawing, bmp) != 0) continue;
    ASSERT_EQ(exportTo(drawing, svg), 0);
    ASSERT_EQ(run("rsvg-convert '" + svg + "' -o '" + rendered + "'"), 0);
    ++compared;

    const QImage bitmap = readImage(bmp), rendering = readImage(rendered);
    ASSERT_EQ(rendering.size(), bitmap.size());
    const int w = bitmap.width(), h = bitmap.height();
    std::vector<bool> black(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        black[static_cast<size_t>(y) * w + x] = (bitmap.pixel(x, y) & 0xFFFFFF) == 0;
    const std::vector<bool> dark = darkPixels(rendering);
    blackPixels += std::count(black.begin(), black.end(), true);

    const auto blackAlone = unmatched(black, dark, w, h);
    EXPECT_TRUE(blackAlone.empty())
        << blackAlone.size() << " black pixels of the bitmap without "
        << "a dark one near them in the rendering: " << firstFew(blackAlone);
    const auto darkAlone = unmatched(dark, black, w, h);
    EXPECT_TRUE(darkAlone.empty())
        << darkAlone.size() << " dark pixels of the rendering without "
        << "a black one near them in the bitmap: " << firstFew(darkAlone);
  }
  EXPECT_GE(compared, 10);
  EXPECT_GT(blackPixels, 3000) << "the drawings show curves";
}

// The strokes are one pixel wide through the pixel centres, so a renderer draws the horizontal
// and vertical lines of the straight-segment drawing crisp on exactly the bitmap's rows and
// columns: from (10, 10) to (190, 10) and from (10, 30) to (10, 190).
TEST(SvgReadback, StrokesRunThroughPixelCentres) {
  if (run("command -v rsvg-convert >/dev/null") != 0) GTEST_SKIP() << "rsvg-convert is missing";
  const TempDir dir;
  const std::string svg = dir.file("straight.svg"), rendered = dir.file("straight.png");
  ASSERT_EQ(exportTo(fs::path(SORINE_SOURCE_DIR) / "tests/fixtures/straight.srn", svg), 0);
  ASSERT_EQ(run("rsvg-convert '" + svg + "' -o '" + rendered + "'"), 0);
  const QImage image = readImage(rendered);
  auto grey = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    return (qGray(p) * qAlpha(p) + 255 * (255 - qAlpha(p))) / 255;
  };
  for (int i = 20; i <= 180; i += 8) {
    SCOPED_TRACE(i);
    EXPECT_LT(grey(i, 10), 40);
    EXPECT_GT(grey(i, 9), 215);
    EXPECT_GT(grey(i, 11), 215);
    if (i < 40) continue;  // the vertical line starts at row 30, its end caps cut across
    EXPECT_LT(grey(10, i), 40);
    EXPECT_GT(grey(9, i), 215);
    EXPECT_GT(grey(11, i), 215);
  }
}

// The SVG is well-formed XML: an svg root with the canvas as its size and view box, a white
// background, and one path per shape, named after its shape list entry, in order.
TEST(SvgReadback, TheFileParsesAndNamesEachPath) {
  const TempDir dir;
  int parsed = 0;
  for (const fs::path& drawing : fixtureDrawings()) {
    SCOPED_TRACE(drawing.filename().string());
    const std::string svg = dir.file("out.svg");
    const auto contents = decodeDrawing(readWholeFile(drawing.string()), drawing.string());
    if (!contents) continue;
    ASSERT_EQ(exportTo(drawing, svg), 0);
    ++parsed;

    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<std::string> ids;
    QString root, viewBox, background;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const QString name = xml.name().toString();
      if (root.isEmpty()) {
        root = name;
        EXPECT_EQ(xml.namespaceUri().toString(), "http://www.w3.org/2000/svg");
        viewBox = xml.attributes().value("viewBox").toString();
        EXPECT_EQ(xml.attributes().value("width").toInt(), contents.value().Width);
        EXPECT_EQ(xml.attributes().value("height").toInt(), contents.value().Height);
      } else if (name == "rect") {
        background = xml.attributes().value("fill").toString();
      } else if (name == "path") {
        ids.push_back(xml.attributes().value("id").toString().toStdString());
      }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, "svg");
    EXPECT_EQ(viewBox.toStdString(), "0 0 " + std::to_string(contents.value().Width) + " " +
                                         std::to_string(contents.value().Height));
    EXPECT_EQ(background, "#fff");
    std::vector<std::string> expected;
    for (size_t i = 1; i <= contents.value().Heads.size(); ++i)
      expected.push_back("Bezie" + std::to_string(i));
    EXPECT_EQ(ids, expected);
  }
  EXPECT_GE(parsed, 10);
}

}  // namespace
}  // namespace sorine::test
