// The pixel set: whether a box may hold a member, tested by its promise against the members
// themselves, whatever its tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "render/PixelSet.h"

namespace sorine::test {
namespace {

// The members of a box (inclusive, ends in either order), counted one by one.
struct Box {
  int64_t x0, y0, x1, y1;
  bool holds(int x, int y) const {
    return std::min(x0, x1) <= x && x <= std::max(x0, x1) && std::min(y0, y1) <= y &&
           y <= std::max(y0, y1);
  }
  // How far (x, y) lies outside the box along a row or a column, whichever is more.
  int64_t distanceTo(int x, int y) const {
    const int64_t dx = std::max<int64_t>({std::min(x0, x1) - x, x - std::max(x0, x1), 0});
    const int64_t dy = std::max<int64_t>({std::min(y0, y1) - y, y - std::max(y0, y1), 0});
    return std::max(dx, dy);
  }
};

// What the set promises, checked against its members one by one whatever its tiles: a box
// holding a member may be touched; a box beside the members' bounds, or farther than
// PixelSet::kNear from every member, is not.
TEST(PixelSet, MayTouchABoxHoldingAMemberAndPassesOverBoxesFarFromAll) {
  // 2100 pixels across: many words of tile bits a row, whatever a tile's width.
  constexpr int kWidth = 2100, kHeight = 90;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
  std::uniform_int_distribution<int> reach(-50, kWidth + 50), span(0, 1200);
  int held = 0, far = 0;
  for (int round = 0; round < 20; ++round) {
    PixelSet set;
    set.resize(kWidth, kHeight);
    std::vector<std::pair<int, int>> members;
    for (int k = 0; k < round; ++k) {
      members.emplace_back(x(rng), y(rng));
      set.add(static_cast<size_t>(members.back().second) * kWidth + members.back().first);
    }
    for (int b = 0; b < 2000; ++b) {
      // Boxes of any size, ends in either order, some reaching off the surface.
      const int64_t x0 = reach(rng), y0 = reach(rng) % (kHeight + 40) - 20;
      const Box box{x0, y0, x0 + (b % 2 ? span(rng) / (1 + b % 7) : -span(rng) / 40),
                    y0 + (b % 3 ? span(rng) / 20 : -span(rng) / 50)};
      const bool holdsOne = std::any_of(members.begin(), members.end(), [&](const auto& m) {
        return box.holds(m.first, m.second);
      });
      const bool farFromAll = std::all_of(members.begin(), members.end(), [&](const auto& m) {
        return box.distanceTo(m.first, m.second) > PixelSet::kNear;
      });
      held += holdsOne, far += farFromAll && !members.empty();
      const bool touched = set.mayTouch(box.x0, box.y0, box.x1, box.y1);
      SCOPED_TRACE(testing::Message() << round << " members, box (" << box.x0 << ", " << box.y0
                                      << ") .. (" << box.x1 << ", " << box.y1 << ")");
      if (holdsOne) {
        ASSERT_TRUE(touched);
      }
      if (farFromAll) {
        ASSERT_FALSE(touched);
      }
    }
  }
  // Both kinds of box came up often.
  EXPECT_GT(held, 1000);
  EXPECT_GT(far, 1000);
}

// Members in a cluster: every box beside it, however near, is passed over, along each side
// and at each corner, and every box reaching into it is not.
TEST(PixelSet, BoxesBesideAClusterArePassedOverAndBoxesIntoItAreNot) {
  PixelSet set;
  set.resize(300, 200);
  // An L of members: columns 100 .. 139 of row 50, rows 50 .. 89 of column 100.
  for (int k = 0; k < 40; ++k) {
    set.add(50 * 300 + 100 + k);
    set.add(static_cast<size_t>(50 + k) * 300 + 100);
  }
  const Box beside[] = {{0, 0, 99, 199},    {140, 0, 299, 199}, {0, 0, 299, 49},
                        {0, 90, 299, 199},  {0, 0, 99, 49},     {140, 90, 299, 199},
                        {-9, -9, 99, 1000}, {139, 49, 140, 49}};
  for (const Box& b : beside)
    EXPECT_FALSE(set.mayTouch(b.x0, b.y0, b.x1, b.y1))
        << "(" << b.x0 << ", " << b.y0 << ") .. (" << b.x1 << ", " << b.y1 << ")";
  const Box into[] = {{0, 0, 100, 50}, {139, 50, 299, 199}, {100, 89, 100, 89}, {120, 0, 120, 50}};
  for (const Box& b : into)
    EXPECT_TRUE(set.mayTouch(b.x0, b.y0, b.x1, b.y1))
        << "(" << b.x0 << ", " << b.y0 << ") .. (" << b.x1 << ", " << b.y1 << ")";
}

// A set of one member knows exactly where it is: its pixel, and no box beside it, on surfaces of
// every shape, from the first pixel to the last. A wrong row or column moves the member's area,
// so the set would deny its own pixel or claim one beside it.
TEST(PixelSet, OneMemberIsFoundAtItsOwnRowAndColumnOnEverySurfaceShape) {
  const int sides[] = {1, 2, 3, 15, 16, 17, 63, 64, 65, 1000, 10000};
  PixelSet set;
  for (const int width : sides) {
    for (const int height : sides) {
      set.resize(width, height);
      const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
      const size_t w = static_cast<size_t>(width);
      for (const size_t i : {size_t{0}, size_t{1}, w - 1, w, w + 1, 16 * w + 15, 17 * w + 16, n / 2,
                             n / 2 + 1, n - w - 1, n - w, n - 2, n - 1}) {
        if (i >= n) continue;
        const int64_t x = static_cast<int64_t>(i % w), y = static_cast<int64_t>(i / w);
        set.clear();
        set.add(i);
        SCOPED_TRACE(testing::Message() << width << " x " << height << ", pixel " << i << " at ("
                                        << x << ", " << y << ")");
        ASSERT_TRUE(set.contains(i));
        ASSERT_TRUE(set.mayTouch(x, y, x, y));
        ASSERT_TRUE(set.mayTouch(0, 0, width - 1, height - 1));
        // Boxes beside it, reaching past the surface (the ends come in either order).
        ASSERT_FALSE(set.mayTouch(x + 1, y, width + 5, y)) << "a box right of it";
        ASSERT_FALSE(set.mayTouch(-5, y, x - 1, y)) << "a box left of it";
        ASSERT_FALSE(set.mayTouch(x, -5, x, y - 1)) << "a box above it";
        ASSERT_FALSE(set.mayTouch(x, height + 5, x, y + 1)) << "a box below it";
        ASSERT_FALSE(set.mayTouch(x + 1, y + 1, width + 5, height + 5)) << "below and right";
      }
    }
  }
}

// Many members on narrow and odd surfaces: every member's own pixel is found, and a box that
// holds none of them, outside their bounds, is not.
TEST(PixelSet, EveryMemberOfANarrowOrOddSurfaceIsFoundAtItsPixel) {
  const std::pair<int, int> shapes[] = {{1, 1},    {1, 7600}, {7600, 1}, {2, 3000},
                                        {3000, 2}, {17, 33},  {65, 15},  {1, 4}};
  std::mt19937 rng(18);
  for (const auto& [width, height] : shapes) {
    PixelSet set;
    set.resize(width, height);
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::uniform_int_distribution<size_t> index(0, n - 1);
    std::vector<size_t> members;
    int64_t bottom = -1, right = -1;
    for (int k = 0; k < 40; ++k) {
      const size_t i = index(rng);
      members.push_back(i);
      set.add(i);
      right = std::max<int64_t>(right, static_cast<int64_t>(i % width));
      bottom = std::max<int64_t>(bottom, static_cast<int64_t>(i / width));
    }
    for (const size_t i : members) {
      const int64_t x = static_cast<int64_t>(i % width), y = static_cast<int64_t>(i / width);
      ASSERT_TRUE(set.mayTouch(x, y, x, y)) << width << " x " << height << ", pixel " << i;
    }
    EXPECT_FALSE(set.mayTouch(0, bottom + 1, width + 5, height + 5)) << width << " x " << height;
    EXPECT_FALSE(set.mayTouch(right + 1, 0, width + 5, height + 5)) << width << " x " << height;
  }
}

}  // namespace
}  // namespace sorine::test
