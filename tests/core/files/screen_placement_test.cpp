// Where the lasting windows open on the screens there are: places kept as stored, title bars off
// every screen, and scaled screens, where the record counts logical pixels like the windows'
// sizes.

#include "filecommands/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace sorine::test {
namespace {

// One screen without panels, in logical pixels.
ScreenArea screen(int x, int y, int width, int height) {
  return {{x, y, width, height}, {x, y, width, height}};
}

const std::vector<ScreenArea> kOneScreen{screen(0, 0, 1280, 1024)};
// A screen of 1280 x 1024 device pixels at scale 2.
const std::vector<ScreenArea> kDoubled{screen(0, 0, 640, 512)};
// A second screen of 2560 x 1536 device pixels at scale 2, right of the first.
const std::vector<ScreenArea> kMixed{screen(0, 0, 1280, 1024), screen(1280, 0, 1280, 768)};

TEST(ScreenPlacement, WindowsOpenWhereStoredWhileTheirTitleBarCanBeTaken) {
  // The shape manager's frame size; each place keeps at least 40 pixels of the title bar on the
  // screen, from top to bottom.
  const ScreenPoint kept[] = {
      {536, 187}, {0, 0},      {1280 - 40, 500}, {-224 + 40, 500},
      {500, 0},   {500, 1004}, {1240, 1004},     {-184, 0},
  };
  for (ScreenPoint p : kept) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(openWindow(p, 224, 161, kOneScreen), p);
  }
  // A window narrower than the grip needs its whole title bar on the screen.
  EXPECT_EQ(openWindow({1250, 10}, 30, 30, kOneScreen), (ScreenPoint{1250, 10}));
  EXPECT_EQ(openWindow({1251, 10}, 30, 30, kOneScreen), (ScreenPoint{1250, 10}));
}

TEST(ScreenPlacement, WindowsWhoseTitleBarIsOffEveryScreenMoveOntoTheNearest) {
  struct Case {
    const std::vector<ScreenArea>* screens;
    ScreenPoint stored, at;
  };
  const std::vector<ScreenArea> panelOnTop{{{0, 0, 1280, 1024}, {0, 27, 1280, 997}}};
  const Case cases[] = {
      {&kOneScreen, {199, -1}, {199, 0}},                  // a pixel above the top
      {&kOneScreen, {199, -500}, {199, 0}},                // crept far up
      {&kOneScreen, {500, 1005}, {500, 1024 - 161}},       // title bar cut at the bottom
      {&kOneScreen, {1241, 500}, {1280 - 224, 500}},       // 39 pixels left on the right
      {&kOneScreen, {-185, 500}, {0, 500}},                // 39 pixels left on the left
      {&kOneScreen, {-5000, -5000}, {0, 0}},               // far away: into the corner
      {&kOneScreen, {INT_MAX, INT_MIN}, {1280 - 224, 0}},  // extreme values
      {&panelOnTop, {300, 10}, {300, 27}},                 // under a panel
      // Screens of different heights side by side: below the second, right of the first; the
      // second is nearer and takes it.
      {&kMixed, {1280 + 300, 1000}, {1280 + 300, 768 - 161}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored.x << "," << c.stored.y);
    EXPECT_EQ(openWindow(c.stored, 224, 161, *c.screens), c.at);
  }
  // A window larger than the screen starts at its top-left corner.
  EXPECT_EQ(openWindow({-900, -900}, 2000, 1500, kOneScreen), (ScreenPoint{0, 0}));
  // With no screen known, every record is used as stored.
  EXPECT_EQ(openWindow({-900, -900}, 224, 161, {}), (ScreenPoint{-900, -900}));
}

TEST(ScreenPlacement, RecordsAtTheEndsOfTheInt32RangeOpenOnTheNearestScreen) {
  // Every corner of the range, on one screen, a scaled one and two of different scales: the
  // distances to the screens exceed int64 when squared.
  struct Case {
    const std::vector<ScreenArea>* screens;
    ScreenPoint stored, at;
  };
  const int kRight = 1280 - 224, kBottom = 1024 - 161;
  const Case cases[] = {
      {&kOneScreen, {INT_MIN, INT_MIN}, {0, 0}},
      {&kOneScreen, {INT_MAX, INT_MAX}, {kRight, kBottom}},
      {&kOneScreen, {INT_MIN, INT_MAX}, {0, kBottom}},
      {&kOneScreen, {INT_MAX, INT_MIN}, {kRight, 0}},
      {&kDoubled, {INT_MIN, INT_MIN}, {0, 0}},
      {&kDoubled, {INT_MAX, INT_MAX}, {640 - 224, 512 - 161}},
      {&kMixed, {INT_MIN, INT_MIN}, {0, 0}},
      {&kMixed, {INT_MIN, INT_MAX}, {0, kBottom}},
      {&kMixed, {INT_MAX, INT_MIN}, {2560 - 224, 0}},
      {&kMixed, {INT_MAX, INT_MAX}, {2560 - 224, 768 - 161}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.stored.x << "," << c.stored.y << " on " << c.screens->size() << " screen(s)");
    EXPECT_EQ(openWindow(c.stored, 224, 161, *c.screens), c.at);
  }
  // With no screen, they are kept as they are.
  EXPECT_EQ(openWindow({INT_MIN, INT_MIN}, 224, 161, {}), (ScreenPoint{INT_MIN, INT_MIN}));
}

// The record and the windows' sizes count the same logical pixels: at scale 2 the designed
// places keep the windows apart as at scale 1, each window where the record says.
TEST(ScreenPlacement, ScaledScreensTakeTheRecordInLogicalPixels) {
  struct Window {
    ScreenPoint stored;
    int width, height;  // frame sizes, logical
  };
  // The designed places; the frames of a window manager with 20-pixel title bars.
  const Window main{{200, 107}, 262, 20 + 19 + 26 + 1}, images{{199, 187}, 327, 20 + 325 + 1},
      shapes{{536, 187}, 226, 20 + 161 + 1};
  for (const auto* screens : {&kOneScreen, &kDoubled}) {
    std::vector<ScreenRect> frames;
    for (const Window& w : {main, images, shapes}) {
      const ScreenPoint at = openWindow(w.stored, w.width, w.height, *screens);
      EXPECT_EQ(at, w.stored);
      frames.push_back({at.x, at.y, w.width, w.height});
    }
    for (size_t i = 0; i < frames.size(); ++i)
      for (size_t j = i + 1; j < frames.size(); ++j) {
        const ScreenRect &a = frames[i], &b = frames[j];
        EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                    b.y + b.height <= a.y)
            << "windows " << i << " and " << j << " overlap";
      }
  }
  // A record from an unscaled run, read at scale 2: the shape manager at 1000 would be beyond
  // the 640 logical pixels of the screen, so it moves in.
  EXPECT_EQ(openWindow({1000, 187}, 224, 161, kDoubled), (ScreenPoint{640 - 224, 187}));
  EXPECT_EQ(openWindow({400, 187}, 224, 161, kDoubled), (ScreenPoint{400, 187}));
}

}  // namespace
}  // namespace sorine::test
