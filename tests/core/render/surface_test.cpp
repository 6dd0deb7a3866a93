// The drawing surface: its pixel rules, clipping and block copy.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "render/Surface.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {
namespace {

// The later tests lean on these defaults: a line drawn without choosing a pen is counted as
// kBlack, and an untouched pixel is expected to be kWhite.
TEST(Surface, NewSurfaceIsWhiteWithBlackPenAndWhiteBrush) {
  const Surface s(7, 5);
  EXPECT_EQ(s.width(), 7);
  EXPECT_EQ(s.height(), 5);
  EXPECT_TRUE(allWhite(s));
  EXPECT_EQ(s.penColor(), kBlack);
  EXPECT_EQ(s.brushColor(), kWhite);
}

TEST(Surface, EmptySurfaceHasNoPixelsAndIgnoresPainting) {
  // One zero or negative side empties the surface in both directions, so 5 x 0 must report width
  // 0, not 5. Only the first pair names its type; the bare braces after it take theirs from it.
  for (auto [w, h] : {std::pair{0, 0}, {5, 0}, {0, 5}, {-3, 4}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    Surface s(w, h);
    EXPECT_EQ(s.width(), 0);
    EXPECT_EQ(s.height(), 0);
    s.line(-5, -5, 5, 5);
    s.rectangle(-1, -1, 3, 3);
    s.ellipse(0, 0, 4, 4);
    s.fillRect(0, 0, 10, 10);

    // Copying from or onto it copies nothing.
    Surface picture(3, 3);
    paintPixel(picture, 1, 1, kFuchsia);
    const Surface before = picture;
    // The block asked for, 3 x 3, is larger than the empty source, so it has to be cut down to
    // what the source holds. The fuchsia pixel in the middle would show a copy that blanked the
    // target instead.
    picture.copyFrom(s, 3, 3);
    EXPECT_TRUE(picture == before);
    s.copyFrom(picture, 3, 3);
    EXPECT_EQ(s.width(), 0);
  }
}

TEST(Surface, LineLeavesItsEndPixel) {
  Surface s(16, 3);
  // Paints columns 10, 11 and 12; column 13 is the end and stays white, so lines joined end to
  // start paint each joint once.
  s.line(10, 1, 13, 1);
  EXPECT_EQ(ascii(s), rows({"................",  //
                            "..........###...",  //
                            "................"}));

  s.line(13, 1, 13, 1);  // a line to its own start: nothing
  EXPECT_EQ(countPixels(s, kBlack), 3);
}

TEST(Surface, RectangleCoversBoxUpToButNotIncludingTheSecondCorner) {
  Surface s(104, 104);
  s.setBrushColor(kSilver);
  // The box holds pixels 98 to 101 both ways: 16 pixels, of which the inner 2 x 2 take the brush
  // and the other 12 the pen. The printed window starts at 96, which puts the box at its column
  // and row 2.
  s.rectangle(98, 98, 102, 102);
  EXPECT_EQ(ascii(s, 96, 96, 8, 8), rows({"........",  //
                                          "........",  //
                                          "..####..",  //
                                          "..#ss#..",  //
                                          "..#ss#..",  //
                                          "..####..",  //
                                          "........",  //
                                          "........"}));
  // Counted over the whole surface, so that a stray pixel outside the printed window fails too.
  EXPECT_EQ(countPixels(s, kBlack), 12);
  EXPECT_EQ(countPixels(s, kSilver), 4);
}

TEST(Surface, EllipseInFourByFourBoxIsARingOfEightAroundTheBrush) {
  Surface s(20, 20);
  s.setPenColor(kFuchsia);
  s.setBrushColor(kSilver);
  // Of the 16 pixels in the box the four corners stay white, which leaves 8 for the pen and 4 for
  // the brush.
  s.ellipse(10, 10, 14, 14);
  EXPECT_EQ(ascii(s, 9, 9, 6, 6), rows({"......",  //
                                        "..ff..",  //
                                        ".fssf.",  //
                                        ".fssf.",  //
                                        "..ff..",  //
                                        "......"}));
  EXPECT_EQ(countPixels(s, kFuchsia), 8);
  EXPECT_EQ(countPixels(s, kSilver), 4);
}

// Whatever digital ellipse is drawn, it stays in its box, is symmetric about the box's middle
// lines and touches all four sides.
TEST(Surface, EllipseStaysInItsBoxSymmetricAndTouchesEverySide) {
  struct Box {
    int x1, y1, x2, y2;
  };
  // The sizes mix odd and even sides, from a single pixel, which lies on all four sides at once
  // and so must be pen, up to 30 x 17.
  for (const Box b : {Box{3, 3, 4, 4}, {3, 3, 5, 6}, {2, 4, 7, 9}, {1, 2, 10, 6}, {1, 1, 31, 18}}) {
    SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2);
    Surface s(34, 22);
    s.setBrushColor(kSilver);
    s.ellipse(b.x1, b.y1, b.x2, b.y2);
    bool top = false, bottom = false, left = false, right = false;
    for (int y = 0; y < s.height(); ++y) {
      for (int x = 0; x < s.width(); ++x) {
        const Rgb c = s.pixel(x, y);
        // White pixels need no mirror check of their own: if the mirror image of one is painted,
        // the comparison fails when the loop reaches that painted pixel.
        if (c == kWhite) continue;
        // This ends the test at once, because the mirror of a pixel outside the box can lie off
        // the surface: in the box from 1 to 31, column 33 would mirror to -2.
        ASSERT_TRUE(x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2) << x << "," << y;
        // The - 1 is there because the second corner is exclusive: in a box from 2 to 7, column 2
        // pairs with 2 + 7 - 1 - 2 = 6, and the middle column 4 with itself.
        EXPECT_EQ(s.pixel(b.x1 + b.x2 - 1 - x, y), c) << x << "," << y;
        EXPECT_EQ(s.pixel(x, b.y1 + b.y2 - 1 - y), c) << x << "," << y;
        top |= y == b.y1, bottom |= y == b.y2 - 1, left |= x == b.x1, right |= x == b.x2 - 1;
        // Whatever is painted on the box's outermost rows and columns must be outline; brush there
        // would mean a gap in the ring.
        if (x == b.x1 || x == b.x2 - 1 || y == b.y1 || y == b.y2 - 1) {
          EXPECT_EQ(c, kBlack) << x << "," << y;
        }
      }
    }
    EXPECT_TRUE(top && bottom && left && right);
  }
}

TEST(Surface, FillRectPaintsTheBrushWithoutOutline) {
  Surface s(8, 5);
  // A pen unlike the brush, so that an outline would show up as f in the picture.
  s.setPenColor(kFuchsia);
  s.setBrushColor(kSilver);
  s.fillRect(2, 1, 5, 4);
  EXPECT_EQ(ascii(s), rows({"........",  //
                            "..sss...",  //
                            "..sss...",  //
                            "..sss...",  //
                            "........"}));
}

TEST(Surface, CopyFromCopiesTheTopLeftBlockOnly) {
  Surface source(10, 10);
  source.setBrushColor(kBlack);
  source.fillRect(0, 0, 10, 10);
  // In the last row copied and off the diagonal, so a block one row short or with x and y swapped
  // shows.
  paintPixel(source, 1, 2, kSilver);
  Surface target(8, 6);
  target.setBrushColor(kFuchsia);
  target.fillRect(0, 0, 8, 6);

  target.copyFrom(source, 4, 3);

  EXPECT_EQ(ascii(target), rows({"####ffff",  //
                                 "####ffff",  //
                                 "#s##ffff",  //
                                 "ffffffff",  //
                                 "ffffffff",  //
                                 "ffffffff"}));
}

// A block copied to another place: only what lies inside both surfaces, the source's pixel
// (x, y) landing at (x - left + toX, y - top + toY).
TEST(Surface, CopyBlockMovesTheBlockAndLeavesOutWhatFallsOutside) {
  Surface source(6, 4);
  source.setBrushColor(kBlack);
  source.fillRect(0, 0, 6, 4);
  // Lands at (3 - 2 + 1, 1 - 1 + 2) = (2, 2), the one silver pixel expected in the target.
  paintPixel(source, 3, 1, kSilver);
  // Would land at (5 - 2 + 1, 3 - 1 + 2) = (4, 4), one row below the target's last, so it must not
  // appear.
  paintPixel(source, 5, 3, kSilver);
  Surface target(5, 4);
  target.setBrushColor(kFuchsia);
  target.fillRect(0, 0, 5, 4);

  // Columns 2 .. 7 and rows 1 .. 4 of the source: its columns 6, 7 and row 4 do not exist; the
  // block's right part falls off the target.
  target.copyBlock(source, {2, 1, 8, 5}, 1, 2);

  EXPECT_EQ(ascii(target), rows({"fffff",  //
                                 "fffff",  //
                                 "f#s##",  //
                                 "f####"}));
}

TEST(Surface, FillFromMaskGivesEachPixelTheColourOfItsBit) {
  // Odd sizes put row ends and the two threads' halves (from 4M pixels) inside mask bytes.
  for (const auto& [w, h] : {std::pair{13, 7}, std::pair{2049, 2049}}) {
    const size_t n = static_cast<size_t>(w) * h;
    // Rounded up to whole words: 13 x 7 = 91 pixels take 2 words. 2049 x 2049 is 64 x 65600 + 1,
    // so the last word there has a single bit in use.
    std::vector<uint64_t> mask((n + 63) / 64);
    // The start value must not be zero, since the shifts and xors below would then give zero for
    // ever. Being fixed, it gives the same mask on every run.
    uint64_t x = 88172645463325252ull;
    for (uint64_t& word : mask) word = (x ^= x << 13, x ^= x >> 7, x ^= x << 17);
    Surface s(w, h);
    s.fillFromMask(mask.data(), pixelWord(kSilver), pixelWord(kWhite));
    size_t wrong = 0;
    for (size_t i = 0; i < n; ++i) {
      // Bits run from the lowest of each word upwards and rows follow each other without padding:
      // at width 13, pixel (0, 1) is bit 13 of word 0.
      const bool on = (mask[i / 64] >> (i % 64)) & 1;
      wrong += s.bits()[i] != pixelWord(on ? kSilver : kWhite);
    }
    // One check on the count, rather than one per pixel, keeps a failure from printing millions of
    // messages.
    EXPECT_EQ(wrong, 0u) << w << " x " << h;
  }
}

// --- Slanted lines ----------------------------------------------------------------------------

struct LineCase {
  int x0, y0, x1, y1;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1 << ")";
}

class SlantedLine : public testing::TestWithParam<LineCase> {};

// One pixel per step along the longer axis, never more than half a pixel off the true line,
// each next to the last: an 8-connected line from the start pixel up to, not including, the end.
TEST_P(SlantedLine, IsAnEightConnectedDigitalLineWithoutItsEnd) {
  const LineCase c = GetParam();
  // Large enough to hold every start and end listed below, so clipping cannot lower the pixel
  // count.
  Surface s(41, 41);
  s.line(c.x0, c.y0, c.x1, c.y1);

  const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  // The end is left out, so the count is n and not n + 1: from (20, 20) to (27, 23) there are 7
  // pixels, in columns 20 to 26.
  const int n = std::max(std::abs(dx), std::abs(dy));
  EXPECT_EQ(countPixels(s, kBlack), n);
  EXPECT_EQ(s.pixel(c.x0, c.y0), kBlack);
  EXPECT_EQ(s.pixel(c.x1, c.y1), kWhite);

  int previousMinor = xMajor ? c.y0 : c.x0;
  for (int i = 0; i < n; ++i) {
    const int major = (xMajor ? c.x0 : c.y0) + (xMajor ? (dx > 0 ? i : -i) : (dy > 0 ? i : -i));
    int found = 0, minor = 0;
    // Searches the whole column, or the whole row for a steep line, so a second pixel anywhere in
    // it is found. Without exactly one, the checks on minor below would mean nothing.
    for (int m = 0; m < 41; ++m) {
      if ((xMajor ? s.pixel(major, m) : s.pixel(m, major)) == kBlack) ++found, minor = m;
    }
    ASSERT_EQ(found, 1) << "step " << i;
    // Towards (27, 23), step 2 lies at 20 + 2 x 3 / 7 = 20.86, so only row 21 passes. Towards (38,
    // 15), step 9 lies at exactly 17.5, and the inclusive bound accepts row 17 or 18.
    const double ideal = (xMajor ? c.y0 : c.x0) + static_cast<double>(i) * (xMajor ? dy : dx) / n;
    EXPECT_LE(std::abs(minor - ideal), 0.5) << "step " << i;
    EXPECT_LE(std::abs(minor - previousMinor), 1) << "step " << i;
    previousMinor = minor;
  }
}

// The first eight lines take one octant each; then come two diagonals, where both axes are equally
// long, a vertical and a horizontal.
INSTANTIATE_TEST_SUITE_P(AllOctants, SlantedLine,
                         testing::Values(LineCase{20, 20, 27, 23}, LineCase{20, 20, 23, 27},
                                         LineCase{20, 20, 17, 29}, LineCase{20, 20, 11, 24},
                                         LineCase{20, 20, 5, 13}, LineCase{20, 20, 16, 3},
                                         LineCase{20, 20, 33, 1}, LineCase{20, 20, 38, 15},
                                         LineCase{20, 20, 30, 30}, LineCase{20, 20, 8, 8},
                                         LineCase{20, 20, 20, 35}, LineCase{20, 20, 1, 20}));

// --- Clipping ---------------------------------------------------------------------------------

struct ClipCase {
  // Also becomes the test's name, so it must be unique and hold only letters, digits and spaces.
  const char* name;
  std::function<void(Surface&, int offset)> draw;  // all coordinates shifted by offset
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name;
}

void line(Surface& s, int o, int x0, int y0, int x1, int y1) {
  s.line(x0 + o, y0 + o, x1 + o, y1 + o);
}

// The raster these cases refer to has columns 0 to 19 and rows 0 to 14. Figures cross its edges,
// surround it or miss it altogether; the last kind must leave it white.
const ClipCase kClipCases[] = {
    {"line over the left edge", [](Surface& s, int o) { line(s, o, -5, 3, 8, 10); }},
    {"line over the right edge", [](Surface& s, int o) { line(s, o, 15, 2, 27, 9); }},
    {"line over the top edge", [](Surface& s, int o) { line(s, o, 4, -6, 9, 7); }},
    {"line over the bottom edge", [](Surface& s, int o) { line(s, o, 12, 9, 3, 22); }},
    {"line corner to corner", [](Surface& s, int o) { line(s, o, -10, -8, 30, 24); }},
    {"steep line through", [](Surface& s, int o) { line(s, o, 5, -20, 9, 35); }},
    {"shallow line through", [](Surface& s, int o) { line(s, o, 33, 4, -17, 11); }},
    {"line out and back",
     [](Surface& s, int o) {
       // Leaves by the bottom right corner; the second line starts off the raster, where this one
       // ended, and comes back in through the bottom edge at another slope.
       line(s, o, 10, 7, 40, 30);
       line(s, o, 40, 30, 2, 7);
     }},
    {"line left of the raster", [](Surface& s, int o) { line(s, o, -10, -5, -2, 30); }},
    {"line right of the raster", [](Surface& s, int o) { line(s, o, 25, 0, 40, 14); }},
    {"rectangle over top left", [](Surface& s, int o) { s.rectangle(o - 2, o - 2, o + 3, o + 4); }},
    {"rectangle over bottom right",
     [](Surface& s, int o) { s.rectangle(o + 17, o + 12, o + 23, o + 19); }},
    {"rectangle around the raster",
     [](Surface& s, int o) { s.rectangle(o - 3, o - 3, o + 25, o + 20); }},
    {"rectangle outside", [](Surface& s, int o) { s.rectangle(o + 21, o + 2, o + 30, o + 8); }},
    {"ellipse over the left edge",
     [](Surface& s, int o) { s.ellipse(o - 3, o + 4, o + 5, o + 10); }},
    {"ellipse over the top edge",
     [](Surface& s, int o) { s.ellipse(o + 16, o - 4, o + 24, o + 6); }},
    {"ellipse over the bottom edge",
     [](Surface& s, int o) { s.ellipse(o + 6, o + 11, o + 13, o + 19); }},
    {"ellipse around the raster",
     [](Surface& s, int o) { s.ellipse(o - 5, o - 5, o + 25, o + 20); }},
    {"ellipse outside", [](Surface& s, int o) { s.ellipse(o - 10, o - 10, o - 1, o - 1); }},
    {"fill over the bottom left",
     [](Surface& s, int o) { s.fillRect(o - 5, o + 10, o + 4, o + 30); }},
    {"fill around the raster", [](Surface& s, int o) { s.fillRect(o - 1, o - 1, o + 21, o + 16); }},
};

class Clipping : public testing::TestWithParam<ClipCase> {};

// Drawn on a 20 x 15 raster, a figure paints exactly the pixels that the same figure drawn on a
// larger raster paints inside the 20 x 15 window.
TEST_P(Clipping, PaintsExactlyTheInRasterPixelsOfTheWholeFigure) {
  // Must exceed the distance any case reaches beyond the raster, or the reference would be clipped
  // as well. Coordinates in the table run from -20 to 40, so on the large surface they stay
  // between 30 and 90.
  constexpr int kMargin = 50;
  Surface small(20, 15), large(20 + 2 * kMargin, 15 + 2 * kMargin);
  // A brush unlike both pen and background, so that a clipped figure with outline and filling
  // confused does not pass.
  for (Surface* s : {&small, &large}) s->setBrushColor(kSilver);
  GetParam().draw(small, 0);
  GetParam().draw(large, kMargin);
  EXPECT_EQ(ascii(small), ascii(large, kMargin, kMargin, 20, 15));
}

INSTANTIATE_TEST_SUITE_P(Edges, Clipping, testing::ValuesIn(kClipCases), [](const auto& info) {
  std::string name;
  // Test names may not contain spaces: "ellipse outside" becomes ellipse_outside.
  for (const char* c = info.param.name; *c; ++c) name += *c == ' ' ? '_' : *c;
  return name;
});

}  // namespace
}  // namespace sorine::test
