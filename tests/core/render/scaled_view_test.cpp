// The picture on a scaled screen: which canvas pixel each device pixel shows, which device pixel
// the pointer is in, and the scaled copy of the picture, at the scale factors people use.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/ScaledView.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// A scale factor as quarters, so that the expected pixels come from whole-number arithmetic
// alone: ratio = quarters / 4.
struct Scale {
  int quarters;
  double ratio() const { return quarters / 4.0; }
};
const Scale kScales[] = {{4}, {5}, {6}, {7}, {8}, {12}};

// floor(a / b) for b > 0, in whole numbers.
int64_t floorDiv(int64_t a, int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The canvas pixel that device pixel d shows: floor((d - origin) * 4 / quarters).
int64_t expectedCanvasPixel(int64_t d, int64_t origin, Scale s) {
  return floorDiv((d - origin) * 4, s.quarters);
}

TEST(ScaledView, EachDevicePixelShowsTheCanvasPixelWhoseAreaHoldsIt) {
  for (const Scale s : kScales) {
    for (const int64_t origin : {0, 3, -7, 1001}) {
      SCOPED_TRACE(testing::Message() << "ratio " << s.ratio() << ", origin " << origin);
      const ViewAxis axis{origin, s.ratio()};
      for (int64_t d = origin - 40; d < origin + 400; ++d)
        ASSERT_EQ(canvasPixelAt(d, axis), expectedCanvasPixel(d, origin, s)) << "device " << d;
    }
  }
}

// Every canvas pixel gets a run of device pixels without gaps, floor(ratio) or ceil(ratio) of
// them, and n canvas pixels take ceil(n * ratio) device pixels from the first one on.
TEST(ScaledView, CanvasPixelsTakeWholeRunsOfDevicePixels) {
  for (const Scale s : kScales) {
    SCOPED_TRACE(testing::Message() << "ratio " << s.ratio());
    const ViewAxis axis{5, s.ratio()};
    const int shortest = s.quarters / 4, longest = (s.quarters + 3) / 4;
    for (int32_t c = -20; c < 200; ++c) {
      const int64_t first = firstDevicePixelOf(c, axis);
      const int64_t next = firstDevicePixelOf(c + 1, axis);
      ASSERT_EQ(canvasPixelAt(first, axis), c);
      ASSERT_EQ(canvasPixelAt(first - 1, axis), c - 1);
      ASSERT_GE(next - first, shortest) << "canvas pixel " << c;
      ASSERT_LE(next - first, longest) << "canvas pixel " << c;
    }
    for (int32_t n = 1; n < 300; ++n)
      ASSERT_EQ(firstDevicePixelOf(n, axis) - firstDevicePixelOf(0, axis),
                (int64_t{n} * s.quarters + 3) / 4)
          << n << " canvas pixels";
  }
}

// The window system reports the pointer in logical pixels: its device position divided by the
// ratio. Anywhere inside a device pixel it is that device pixel: rounding to nearest would put
// the second half of each device pixel (and at ratio 2 every second device pixel) one further.
TEST(ScaledView, PointerIsInTheDevicePixelItsPositionFallsIn) {
  for (const Scale s : kScales) {
    SCOPED_TRACE(testing::Message() << "ratio " << s.ratio());
    const double r = s.ratio();
    for (int64_t d = -50; d < 3000; ++d) {
      ASSERT_EQ(devicePixelUnder(static_cast<double>(d) / r, r), d);
      ASSERT_EQ(devicePixelUnder((static_cast<double>(d) + 0.75) / r, r), d);
      ASSERT_EQ(devicePixelUnder((static_cast<double>(d) - 0.01) / r, r), d - 1);
    }
  }
}

// The faults seen: at ratio 2 a pointer on the second device pixel of a canvas pixel laid its
// node on the next one; at 1.25 the device row just above a line's rows was taken for the line.
TEST(ScaledView, PointerOnAnEdgeDevicePixelStaysOnItsCanvasPixel) {
  const auto canvasUnder = [](int64_t d, ViewAxis axis) {
    return canvasPixelAt(devicePixelUnder(static_cast<double>(d) / axis.ratio, axis.ratio), axis);
  };
  const ViewAxis two{0, 2};
  EXPECT_EQ(canvasUnder(76, two), 38);
  EXPECT_EQ(canvasUnder(77, two), 38);
  EXPECT_EQ(canvasUnder(78, two), 39);

  const ViewAxis oneAndAQuarter{3, 1.25};  // the picture starts at device pixel 3
  const int64_t lineTop = firstDevicePixelOf(38, oneAndAQuarter);
  EXPECT_EQ(lineTop, 3 + 48);  // 38 * 1.25 = 47.5: the line's rows start at 48
  EXPECT_EQ(canvasUnder(lineTop - 1, oneAndAQuarter), 37);
  EXPECT_EQ(canvasUnder(lineTop, oneAndAQuarter), 38);
}

TEST(ScaledView, WidgetStartsAtTheNearestDevicePixel) {
  EXPECT_EQ(devicePixelStart(2, 1.25), 3);  // 2.5: half-way rounds away from zero
  EXPECT_EQ(devicePixelStart(2, 1.75), 4);  // 3.5
  EXPECT_EQ(devicePixelStart(2, 1.5), 3);
  EXPECT_EQ(devicePixelStart(-3, 1.25), -4);  // -3.75
  EXPECT_EQ(devicePixelStart(-2, 1.25), -3);  // -2.5
  EXPECT_EQ(devicePixelStart(7, 1), 7);
}

// A picture whose every pixel has a colour of its own: 0xFF0000XXYY... as (x, y).
Surface numberedPicture(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) paintPixel(s, x, y, static_cast<Rgb>(x << 8 | y));
  return s;
}

// A part of a picture, as the image control holds it: its pixels of columns left .. right - 1,
// rows top .. bottom - 1.
Surface partOf(const Surface& picture, const PixelRect& r) {
  Surface part(r.right - r.left, r.bottom - r.top);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      paintPixel(part, x - r.left, y - r.top, picture.pixel(x, y));
  return part;
}

// The whole picture, and a part of it: each device pixel shows its canvas pixel, kept within
// the pixels there are.
TEST(ScaledView, ScaledCopyShowsEachDevicePixelsCanvasPixel) {
  const Surface whole = numberedPicture(13, 9);
  for (const PixelRect held : {PixelRect{0, 0, 13, 9}, PixelRect{3, 2, 10, 7}})
    for (const Scale s : kScales) {
      SCOPED_TRACE(testing::Message() << "ratio " << s.ratio() << ", part from " << held.left);
      const Surface picture = partOf(whole, held);
      const ViewAxis x{4, s.ratio()}, y{-6, s.ratio()};
      // An area reaching past the picture on every side.
      const DeviceArea area{-3, -9, 60, 50};
      const ptrdiff_t stride = area.width + 5;
      std::vector<uint32_t> out(static_cast<size_t>(stride * area.height), 0xDEADBEEF);
      showScaled({picture, held.left, held.top}, x, y, area, out.data(), stride);
      for (int row = 0; row < area.height; ++row) {
        for (int col = 0; col < area.width; ++col) {
          const auto clampTo = [](int64_t v, int lo, int hi) {
            return v < lo ? lo : v >= hi ? hi - 1 : v;
          };
          const int64_t cx =
              clampTo(expectedCanvasPixel(area.left + col, x.origin, s), held.left, held.right);
          const int64_t cy =
              clampTo(expectedCanvasPixel(area.top + row, y.origin, s), held.top, held.bottom);
          ASSERT_EQ(out[static_cast<size_t>(row * stride + col)],
                    0xFF000000u | static_cast<uint32_t>(cx << 8 | cy))
              << "device pixel " << col << ", " << row;
        }
        // Words past the area's width are left alone.
        for (ptrdiff_t pad = area.width; pad < stride; ++pad)
          ASSERT_EQ(out[static_cast<size_t>(row * stride + pad)], 0xDEADBEEFu);
      }
    }
}

}  // namespace
}  // namespace sorine::test
