// The faint pixel grid of a zoomed-in view: from 8 x up only, on the device pixels where a
// canvas pixel starts, on every screen scale, in a colour that shows on white and on black.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <vector>

#include "render/Color.h"
#include "render/PixelGrid.h"
#include "render/ScaledView.h"
#include "render/ZoomView.h"

namespace sorine {
namespace {

// A 6 x 5 picture of every colour the editor paints and one of its own.
Surface testPicture() {
  Surface s(6, 5);
  const Rgb colours[] = {kWhite, kBlack, kSilver, kFuchsia, 0x336699};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      s.bits()[static_cast<size_t>(y) * 6 + static_cast<size_t>(x)] =
          pixelWord(colours[static_cast<size_t>(x + 2 * y) % std::size(colours)]);
  return s;
}

TEST(PixelGrid, FromEightTimesUpOnTheDevicePixelsWhereACanvasPixelStarts) {
  const Surface picture = testPicture();
  const struct {
    int level;
    bool grid;
  } zooms[] = {{16, false}, {18, true}, {22, true}};  // 4 x, 8 x, 32 x
  for (const auto& z : zooms) {
    const Zoom zoom = Zoom::atLevel(z.level);
    ASSERT_EQ(showsPixelGrid(zoom), z.grid) << zoom.percentText();
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
      SCOPED_TRACE(testing::Message() << zoom.percentText() << " at scale " << scale);
      const ViewAxis x = zoomedAxis(-7, zoom, scale), y = zoomedAxis(3, zoom, scale);
      const DeviceArea area{-3, 1, 120, 90};
      std::vector<uint32_t> plain(static_cast<size_t>(area.width) * area.height);
      showScaled({picture, 0, 0}, x, y, area, plain.data(), area.width);
      std::vector<uint32_t> shown = plain;
      showPixelGrid(zoom, x, y, area, shown.data(), area.width);
      for (int row = 0; row < area.height; ++row)
        for (int column = 0; column < area.width; ++column) {
          const int64_t dx = area.left + column, dy = area.top + row;
          // The first device pixel of a canvas pixel's column or row, by the mapping's own rule.
          const bool edge = firstDevicePixelOf(canvasPixelAt(dx, x), x) == dx ||
                            firstDevicePixelOf(canvasPixelAt(dy, y), y) == dy;
          const size_t i = static_cast<size_t>(row) * area.width + column;
          ASSERT_EQ(shown[i], z.grid && edge ? gridWord(plain[i]) : plain[i])
              << "device pixel (" << dx << ", " << dy << ")";
        }
    }
  }
}

TEST(PixelGrid, IsFaintAndShowsOnWhiteAndOnBlack) {
  for (const Rgb c : {kWhite, kBlack, kSilver, kFuchsia}) {
    const uint32_t word = pixelWord(c), grid = gridWord(word);
    EXPECT_NE(grid, word) << std::hex << c;
    for (int shift = 0; shift < 24; shift += 8) {
      const int difference =
          static_cast<int>((grid >> shift) & 0xFF) - static_cast<int>((word >> shift) & 0xFF);
      EXPECT_LE(std::abs(difference), 0x20) << std::hex << c;  // faint: an eighth at most
    }
    EXPECT_EQ(grid >> 24, 0xFFu);
  }
  EXPECT_EQ(gridWord(pixelWord(kWhite)), pixelWord(0xDFDFDF));
  EXPECT_EQ(gridWord(pixelWord(kBlack)), pixelWord(0x202020));
}

}  // namespace
}  // namespace sorine
