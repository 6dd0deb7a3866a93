// Where the lasting windows open on the screens there are, and what the placement record keeps
// of them: scale factors, title bars off every screen, and the exact round trip of an unmoved
// window.

#include "filecommands/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace sorine::test {
namespace {

// One screen without panels.
ScreenArea screen(int x, int y, int width, int height, double scale = 1) {
  return {{x, y, width, height}, {x, y, width, height}, scale};
}

const std::vector<ScreenArea> kOneScreen{screen(0, 0, 1280, 1024)};
// A screen of 1280 x 1024 screen pixels at scale 2.
const std::vector<ScreenArea> kDoubled{screen(0, 0, 640, 512, 2)};
// A second screen of 2560 x 1536 screen pixels at scale 2, right of the first.
const std::vector<ScreenArea> kMixed{screen(0, 0, 1280, 1024), screen(1280, 0, 1280, 768, 2)};

TEST(ScreenPlacement, ScreenPixelsAndLogicalPixels) {
  struct Case {
    const std::vector<ScreenArea>* screens;
    ScreenPoint screenPixels, logical, backAgain;
  };
  const Case cases[] = {
      {&kOneScreen, {200, 107}, {200, 107}, {200, 107}},
      {&kOneScreen, {-30, 5000}, {-30, 5000}, {-30, 5000}},  // off the screen: the same scale
      {&kDoubled, {200, 107}, {100, 53}, {200, 106}},        // rounded down, then doubled
      {&kDoubled, {-3, -3}, {-2, -2}, {-4, -4}},             // down is toward minus infinity
      {&kMixed, {1000, 500}, {1000, 500}, {1000, 500}},
      // On the second screen the scale counts from its top-left corner.
      {&kMixed, {1280 + 401, 101}, {1280 + 200, 50}, {1280 + 400, 100}},
      {&kMixed, {9000, 100}, {1280 + 3860, 50}, {9000, 100}},  // nearest: the second screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenPixels.x << "," << c.screenPixels.y);
    const ScreenPoint logical = toLogical(c.screenPixels, *c.screens);
    EXPECT_EQ(logical, c.logical);
    EXPECT_EQ(toScreenPixels(logical, *c.screens), c.backAgain);
  }
  EXPECT_EQ(toLogical({7, 9}, {}), (ScreenPoint{7, 9}));
  EXPECT_EQ(toScreenPixels({7, 9}, {}), (ScreenPoint{7, 9}));
}

TEST(ScreenPlacement, WindowsOpenWhereStoredWhileTheirTitleBarCanBeTaken) {
  // The shape manager's frame size; each place keeps at least 40 pixels of the title bar on the
  // screen, from top to bottom.
  const ScreenPoint kept[] = {
      {536, 187}, {0, 0},      {1280 - 40, 500}, {-224 + 40, 500},
      {500, 0},   {500, 1004}, {1240, 1004},     {-184, 0},
  };
  for (ScreenPoint p : kept) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    const WindowOpening opening = openWindow(p, 224, 161, kOneScreen);
    EXPECT_EQ(opening.at, p);
    EXPECT_EQ(opening.record, p);
  }
  // A window narrower than the grip needs its whole title bar on the screen.
  EXPECT_EQ(openWindow({1250, 10}, 30, 30, kOneScreen).at, (ScreenPoint{1250, 10}));
  EXPECT_EQ(openWindow({1251, 10}, 30, 30, kOneScreen).at, (ScreenPoint{1250, 10}));
}

TEST(ScreenPlacement, WindowsWhoseTitleBarIsOffEveryScreenMoveOntoTheNearest) {
  struct Case {
    const std::vector<ScreenArea>* screens;
    ScreenPoint stored, at;
  };
  const std::vector<ScreenArea> panelOnTop{{{0, 0, 1280, 1024}, {0, 27, 1280, 997}, 1}};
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
      {&kMixed, {1280 + 2 * 300, 2 * 760}, {1280 + 300, 768 - 161}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored.x << "," << c.stored.y);
    const WindowOpening opening = openWindow(c.stored, 224, 161, *c.screens);
    EXPECT_EQ(opening.at, c.at);
    EXPECT_EQ(opening.record, toScreenPixels(c.at, *c.screens));  // the place it really has
  }
  // A window larger than the screen starts at its top-left corner.
  EXPECT_EQ(openWindow({-900, -900}, 2000, 1500, kOneScreen).at, (ScreenPoint{0, 0}));
  // With no screen known, every record is used as stored.
  EXPECT_EQ(openWindow({-900, -900}, 224, 161, {}).at, (ScreenPoint{-900, -900}));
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
    const WindowOpening opening = openWindow(c.stored, 224, 161, *c.screens);
    EXPECT_EQ(opening.at, c.at);
    EXPECT_EQ(opening.record, toScreenPixels(c.at, *c.screens));
    EXPECT_EQ(recordedPlace(opening, opening.at, *c.screens), opening.record);
    // Moved far away again: its place, clamped to the range.
    const ScreenPoint far = recordedPlace(opening, c.stored, *c.screens);
    EXPECT_EQ(far.x < 0, c.stored.x < 0);
    EXPECT_EQ(far.y < 0, c.stored.y < 0);
  }
  // Scaled, the ends of the range stay at the ends; with no screen they are kept as they are.
  EXPECT_EQ(toLogical({INT_MIN, INT_MAX}, kDoubled), (ScreenPoint{INT_MIN / 2, INT_MAX / 2}));
  EXPECT_EQ(toScreenPixels({INT_MIN, INT_MAX}, kDoubled), (ScreenPoint{INT_MIN, INT_MAX}));
  EXPECT_EQ(openWindow({INT_MIN, INT_MIN}, 224, 161, {}).at, (ScreenPoint{INT_MIN, INT_MIN}));
}

TEST(ScreenPlacement, ScaledScreensTakeTheRecordInScreenPixels) {
  // A record from an unscaled run, read at scale 2: the shape manager at screen pixel 1000
  // opens at logical 500, where it shows, not at 1000, beyond the 640 logical pixels.
  const WindowOpening manager = openWindow({1000, 187}, 224, 161, kDoubled);
  EXPECT_EQ(manager.at, (ScreenPoint{500, 93}));
  EXPECT_EQ(manager.record, (ScreenPoint{1000, 187}));
  // At logical 610 only 30 pixels of its title bar would show: it moves in.
  const WindowOpening moved = openWindow({1220, 187}, 224, 161, kDoubled);
  EXPECT_EQ(moved.at, (ScreenPoint{640 - 224, 93}));
  EXPECT_EQ(moved.record, (ScreenPoint{2 * (640 - 224), 186}));
}

TEST(ScreenPlacement, AnUnmovedWindowWritesBackTheValuesItOpenedFrom) {
  for (const auto* screens : {&kOneScreen, &kDoubled, &kMixed}) {
    for (ScreenPoint stored : {ScreenPoint{200, 107}, ScreenPoint{201, 187}, ScreenPoint{537, 1}}) {
      const WindowOpening opening = openWindow(stored, 224, 161, *screens);
      EXPECT_EQ(recordedPlace(opening, opening.at, *screens), stored);
    }
  }
  // Moved: its place now, in screen pixels.
  const WindowOpening opening = openWindow({201, 187}, 224, 161, kDoubled);
  EXPECT_EQ(recordedPlace(opening, {opening.at.x + 10, opening.at.y}, kDoubled),
            (ScreenPoint{2 * (100 + 10), 2 * 93}));
  // Moved onto the screen at the start: the corrected place, not the stored one.
  const WindowOpening corrected = openWindow({199, -500}, 224, 161, kOneScreen);
  EXPECT_EQ(recordedPlace(corrected, corrected.at, kOneScreen), (ScreenPoint{199, 0}));
}

}  // namespace
}  // namespace sorine::test
