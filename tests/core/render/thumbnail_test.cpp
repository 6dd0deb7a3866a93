// Thumbnails: a picture scaled down to fit a square, strokes kept dark; and the same picture
// drawn straight at the thumbnail's size, against the scaled-down full picture.

#include "render/Thumbnail.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "render/CurveDrawing.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

TEST(Thumbnail, FitsTheSquareKeepingProportions) {
  struct Case {
    int w, h, size, expectW, expectH;
  };
  const Case cases[] = {
      {400, 200, 100, 100, 50},   // wider than high
      {200, 400, 100, 50, 100},   // higher than wide
      {300, 300, 128, 128, 128},  // square
      {1000, 3, 10, 10, 1},       // a sliver keeps one row
      {333, 100, 100, 100, 30},   // 30.03 rounds down
      {100, 335, 100, 30, 100},   // 29.85 rounds up
      {101, 100, 100, 100, 99},   // just too large
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " into " << c.size);
    const Surface thumbnail = thumbnailOf(Surface(c.w, c.h), c.size);
    EXPECT_EQ(thumbnail.width(), c.expectW);
    EXPECT_EQ(thumbnail.height(), c.expectH);
    EXPECT_TRUE(allWhite(thumbnail));
  }
}

TEST(Thumbnail, APictureThatFitsIsKeptAsItIs) {
  Surface picture(20, 10);
  paintPixel(picture, 3, 4, kBlack);
  paintPixel(picture, 19, 9, kSilver);
  EXPECT_TRUE(thumbnailOf(picture, 20) == picture);
  EXPECT_TRUE(thumbnailOf(picture, 500) == picture);
}

// A one-pixel stroke through a 4 x 4 block is a quarter of its area: plain averaging would give
// a light grey; the ink weighted by the reduction keeps it black. Half a stroke's weight gives
// half its ink.
TEST(Thumbnail, OnePixelStrokesStayDark) {
  Surface picture(16, 8);
  picture.setPenColor(kBlack);
  picture.line(0, 1, 16, 1);  // through the first row of blocks
  picture.line(0, 5, 8, 5);   // through the left half of the second row
  paintPixel(picture, 13, 5, kBlack);
  paintPixel(picture, 14, 6, kBlack);  // two dots in the last block
  const Surface thumbnail = thumbnailOf(picture, 4);
  ASSERT_EQ(thumbnail.width(), 4);
  ASSERT_EQ(thumbnail.height(), 2);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(thumbnail.pixel(x, 0), kBlack) << x;
  EXPECT_EQ(thumbnail.pixel(0, 1), kBlack);
  EXPECT_EQ(thumbnail.pixel(1, 1), kBlack);
  EXPECT_EQ(thumbnail.pixel(2, 1), kWhite);
  EXPECT_EQ(thumbnail.pixel(3, 1), 0x7F7F7Fu) << "2 of 16 pixels, weighted by 4: half";
}

TEST(Thumbnail, ColoursAreAveragedPerChannel) {
  Surface picture(2, 2);
  paintPixel(picture, 0, 0, 0xFF0000);  // red: ink in green and blue only
  const Surface thumbnail = thumbnailOf(picture, 1);
  // A quarter of the block's green and blue ink, weighted by 2: half of it (127.5, rounded).
  EXPECT_EQ(thumbnail.pixel(0, 0), 0xFF7F7Fu);
}

// --- Drawn at the thumbnail's size ------------------------------------------------------------

// The reference: the exported picture of the whole canvas, scaled down.
Surface fullThumbnail(const Drawing& drawing, int width, int height, int size) {
  Surface picture(width, height);
  AllBeziePut(picture, drawing);
  return thumbnailOf(picture, size);
}

// A drawing of `shapes` random shapes of `nodes` smooth nodes each, anchors within the canvas
// and handles up to `reach` pixels away (beyond the canvas too); a fixed sequence.
std::unique_ptr<Drawing> randomDrawing(int width, int height, int shapes, int nodes, int reach,
                                       uint32_t seed) {
  auto drawing = std::make_unique<Drawing>();
  uint64_t state = seed;
  auto below = [&](int n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
  };
  for (int k = 0; k < shapes; ++k) {
    std::vector<TBItem> chain;
    for (int j = 0; j < nodes; ++j) {
      const int x = below(width), y = below(height);
      const int dx = below(2 * reach + 1) - reach, dy = below(2 * reach + 1) - reach;
      chain.push_back(node(x, y, x - dx, y - dy, x + dx, y + dy));
    }
    drawing->setShape(k, chain);
  }
  drawing->setShapeCount(shapes);
  return drawing;
}

// A canvas no larger than the grid is drawn as it is: exactly the scaled-down full picture.
TEST(DrawingThumbnail, ACanvasThatFitsTheGridGivesExactlyTheScaledDownPicture) {
  struct Case {
    int width, height, size;
  };
  for (const Case c : {Case{500, 400, 128}, Case{320, 320, 100}, Case{500, 400, 256},
                       Case{60, 40, 256}, Case{512, 3, 128}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " into " << c.size);
    const auto drawing = randomDrawing(c.width, c.height, 30, 6, 200, 7);
    EXPECT_TRUE(drawingThumbnail(*drawing, c.width, c.height, c.size) ==
                fullThumbnail(*drawing, c.width, c.height, c.size));
  }
}

int inkAt(const Surface& s, int x, int y) {
  return 255 - static_cast<int>(s.pixel(x, y) & 0xFF);
}

// Whether a pixel of `s` within one pixel of (x, y) holds at least `ink`.
bool inkNear(const Surface& s, int x, int y, int ink) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (x + dx >= 0 && y + dy >= 0 && x + dx < s.width() && y + dy < s.height() &&
          inkAt(s, x + dx, y + dy) >= ink)
        return true;
  return false;
}

// Pixels of `a` with at least half ink and no quarter ink within one pixel in `b`.
int strokesMissingIn(const Surface& a, const Surface& b) {
  int missing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (inkAt(a, x, y) >= 128 && !inkNear(b, x, y, 64)) ++missing;
  return missing;
}

// The centre of the picture's ink.
std::pair<double, double> inkCentre(const Surface& s) {
  double x = 0, y = 0, total = 0;
  for (int py = 0; py < s.height(); ++py)
    for (int px = 0; px < s.width(); ++px) {
      const int ink = inkAt(s, px, py);
      x += ink * (px + 0.5), y += ink * (py + 0.5), total += ink;
    }
  return {x / total, y / total};
}

int64_t totalInk(const Surface& s) {
  int64_t ink = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) ink += inkAt(s, x, y);
  return ink;
}

// On a larger canvas the samples are joined on the coarser grid, so the picture differs from the
// scaled-down full one, within these bounds:
// - A line between two samples on the grid stays within one grid pixel of the same line on the
//   canvas, and a grid pixel lies inside one thumbnail pixel; so a stroke can move into the
//   neighbouring thumbnail pixel where it runs along a block's border, never farther. Every
//   half-inked pixel of either picture therefore has a pixel inked at least a quarter within
//   one pixel in the other: no stroke is lost, none is made up, and thin curves stay visible.
// - Strokes moved so go either way about as often: the centre of the ink stays within half a
//   pixel of the reference's (a picture shifted by a pixel would move it by one; the drawings
//   here stay within 0.3).
// - A stroke crosses a block in as many grid pixels, scaled, as canvas pixels; the grey of a
//   block it only clips differs with where the two resolutions cut it. The ink summed over the
//   picture agrees within 5 % (within 1 % for these drawings).
TEST(DrawingThumbnail, ALargerCanvasLooksLikeTheScaledDownPicture) {
  struct Case {
    const char* name;
    int width, height, size, shapes, nodes, reach;
  };
  const Case cases[] = {
      {"a few long curves", 3000, 2000, 256, 12, 8, 800},
      {"many small curves", 4000, 3000, 128, 300, 5, 30},
      {"curves reaching far outside", 2600, 1900, 200, 40, 6, 4000},
      {"a tall narrow canvas", 900, 5000, 256, 30, 6, 300},
      {"a larger thumbnail", 4000, 4000, 512, 40, 10, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto drawing = randomDrawing(c.width, c.height, c.shapes, c.nodes, c.reach, 11);
    const Surface drawn = drawingThumbnail(*drawing, c.width, c.height, c.size);
    const Surface reference = fullThumbnail(*drawing, c.width, c.height, c.size);
    ASSERT_EQ(drawn.width(), reference.width());
    ASSERT_EQ(drawn.height(), reference.height());
    EXPECT_EQ(strokesMissingIn(reference, drawn), 0) << "strokes lost";
    EXPECT_EQ(strokesMissingIn(drawn, reference), 0) << "strokes made up";
    const double ratio = static_cast<double>(totalInk(drawn)) / totalInk(reference);
    EXPECT_NEAR(ratio, 1.0, 0.05);
    const auto [x, y] = inkCentre(drawn);
    const auto [referenceX, referenceY] = inkCentre(reference);
    EXPECT_NEAR(x, referenceX, 0.5);
    EXPECT_NEAR(y, referenceY, 0.5);
  }
}

// One-pixel strokes across a huge canvas stay black all along in the thumbnail, and curves at
// the ends of the int32 range draw nothing on it and break nothing.
TEST(DrawingThumbnail, ThinStrokesOnAHugeCanvasStayBlack) {
  auto drawing = std::make_unique<Drawing>();
  // Sampled, 5001 becomes 5000.99... or 5001.00...; either truncates into grid row 256, the
  // thumbnail's row 128 (a stroke at 5000 would swing between canvas rows 4999 and 5000).
  drawing->setShape(0, std::vector<TBItem>{cornerNode(0, 5001), cornerNode(10000, 5001)});
  drawing->setShape(1, std::vector<TBItem>{cornerNode(2501, 0), cornerNode(2501, 10000)});
  drawing->setShape(
      2, std::vector<TBItem>{cornerNode(INT_MIN, INT_MIN), cornerNode(INT_MIN, INT_MAX),
                             cornerNode(INT_MAX, INT_MAX), cornerNode(INT_MAX, INT_MIN)});
  drawing->setShapeCount(3);
  const Surface thumbnail = drawingThumbnail(*drawing, 10000, 10000, 256);
  ASSERT_EQ(thumbnail.width(), 256);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(thumbnail.pixel(i, 128), kBlack) << i;
    EXPECT_EQ(thumbnail.pixel(64, i), kBlack) << i;
  }
  EXPECT_EQ(countPixels(thumbnail, kWhite), 256 * 256 - 2 * 256 + 1);
}

}  // namespace
}  // namespace sorine::test
