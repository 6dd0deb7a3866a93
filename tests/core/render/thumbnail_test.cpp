// Thumbnails: a picture scaled down to fit a square, strokes kept dark.

#include "render/Thumbnail.h"

#include <gtest/gtest.h>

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
  picture.moveTo(0, 1);
  picture.lineTo(16, 1);  // through the first row of blocks
  picture.moveTo(0, 5);
  picture.lineTo(8, 5);  // through the left half of the second row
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

}  // namespace
}  // namespace sorine::test
