// A zoomed-out view reduced from the picture's ink map: after every change of the picture, of the
// view and of the zoom, each device pixel shows the inkiest of the canvas pixels it covers. The
// changes include colours of the editor's own and others, pixels changed while no view showed,
// whole pictures changed at once, and zooms whose device pixels split the map's 16-pixel runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "render/Color.h"
#include "render/PixelSet.h"
#include "render/ReducedPicture.h"
#include "render/Surface.h"
#include "render/ZoomView.h"

namespace sorine {
namespace {

// The view's pixels against the rule, written out from canvasSpanOf and the ink order: "" when
// every device pixel is right.
std::string difference(const ReducedPicture& reduced, const Surface& picture) {
  const ReducedView& v = reduced.view();
  for (int row = 0; row < v.area.height; ++row) {
    const CanvasSpan ys = canvasSpanOf(v.area.top + row, v.y);
    for (int column = 0; column < v.area.width; ++column) {
      const CanvasSpan xs = canvasSpanOf(v.area.left + column, v.x);
      uint32_t inkiest = pixelWord(kWhite);
      for (int y = std::max(ys.first, 0); y < std::min(ys.end, picture.height()); ++y)
        for (int x = std::max(xs.first, 0); x < std::min(xs.end, picture.width()); ++x)
          inkiest = inkier(inkiest, pixelWord(picture.pixel(x, y)));
      if (reduced.pixels()[static_cast<size_t>(row) * v.area.width + column] != inkiest)
        return "device pixel (" + std::to_string(v.area.left + column) + ", " +
               std::to_string(v.area.top + row) + ")";
    }
  }
  return "";
}

struct Session {
  unsigned seed;
  int width, height;
};

class ReducedPictureSessions : public testing::TestWithParam<Session> {};

TEST_P(ReducedPictureSessions, EveryDevicePixelShowsTheInkiestOfWhatItCovers) {
  const Session s = GetParam();
  std::mt19937 rng(s.seed);
  const auto pick = [&rng](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  // Mostly white, as drawings are; two colours of their own.
  const Rgb palette[] = {kWhite, kWhite, kWhite, kSilver, kBlack, kFuchsia, 0x123456, 0xFF0000};
  Surface picture(s.width, s.height);
  const PictureRowReader rows = [&picture](int y, std::vector<uint32_t>&) {
    return picture.bits() + static_cast<size_t>(y) * static_cast<size_t>(picture.width());
  };
  const auto put = [&picture](int x, int y, Rgb c) {
    picture.bits()[static_cast<size_t>(y) * static_cast<size_t>(picture.width()) +
                   static_cast<size_t>(x)] = pixelWord(c);
  };
  PixelSet changed;
  changed.resize(s.width, s.height);
  ReducedPicture reduced;
  const double scales[] = {1, 1.25, 1.5, 2, 3};
  for (int step = 0; step < 400; ++step) {
    const int action = pick(0, 9);
    if (action <= 5) {  // a few pixels, or a line of them, changed and presented
      const int count = pick(1, 40);
      const bool line = pick(0, 1);
      int x = pick(0, s.width - 1), y = pick(0, s.height - 1);
      const Rgb colour = palette[pick(0, std::size(palette) - 1)];
      for (int k = 0; k < count; ++k) {
        if (line) {
          x = std::clamp(x + pick(-1, 1), 0, s.width - 1);
          y = std::clamp(y + pick(-1, 1), 0, s.height - 1);
        } else {
          x = pick(0, s.width - 1), y = pick(0, s.height - 1);
        }
        put(x, y, line ? colour : palette[pick(0, std::size(palette) - 1)]);
        changed.add(static_cast<size_t>(y) * static_cast<size_t>(s.width) + x);
      }
      reduced.picturePixelsChanged(changed, picture, s.width, s.height, rows);
      changed.clear();
    } else if (action == 6) {  // the whole picture presented anew
      for (int k = 0; k < 50; ++k)
        put(pick(0, s.width - 1), pick(0, s.height - 1), palette[pick(0, std::size(palette) - 1)]);
      changed.setAll();
      reduced.picturePixelsChanged(changed, picture, s.width, s.height, rows);
      changed.clear();
    } else if (pick(0, 3) == 0) {  // no view: back at 100 % or zoomed in
      reduced.show({}, s.width, s.height, rows);
    } else {  // a zoom below 100 % on some screen, scrolled anywhere, any part of the window
      const double ratio = Zoom::atLevel(pick(0, 11)).factor() * scales[pick(0, 4)];
      if (ratio >= 1) continue;
      const ViewAxis x{pick(-40, 10), ratio}, y{pick(-40, 10), ratio};
      reduced.show({x, y, DeviceArea{pick(-5, 20), pick(-5, 20), pick(0, 60), pick(0, 60)}},
                   s.width, s.height, rows);
    }
    if (reduced.showing()) {
      const std::string d = difference(reduced, picture);
      ASSERT_EQ(d, "") << "after step " << step << ", action " << action;
    }
  }
}

// Canvases of whole runs and tiles and of odd sizes, one pixel wide or high, and one of several
// bands of tiles.
INSTANTIATE_TEST_SUITE_P(Canvases, ReducedPictureSessions,
                         testing::Values(Session{1, 64, 48}, Session{2, 37, 23}, Session{3, 1, 40},
                                         Session{4, 50, 1}, Session{5, 130, 90},
                                         Session{6, 17, 33}));

}  // namespace
}  // namespace sorine
