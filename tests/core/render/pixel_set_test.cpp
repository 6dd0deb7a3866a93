// The pixel set: whether a box may hold a member, tested against the members themselves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "render/PixelSet.h"

namespace sorine::test {
namespace {

// Whether a member lies in a 16 x 16 tile that meets the box, clipped to the members' bounds:
// what the set answers, computed from the members one by one.
bool memberTileMeets(const std::vector<std::pair<int, int>>& members, int64_t x0, int64_t y0,
                     int64_t x1, int64_t y1) {
  if (members.empty()) return false;
  int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  for (const auto& [x, y] : members) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  const int64_t boxLeft = std::max<int64_t>(std::min(x0, x1), left);
  const int64_t boxRight = std::min<int64_t>(std::max(x0, x1), right);
  const int64_t boxTop = std::max<int64_t>(std::min(y0, y1), top);
  const int64_t boxBottom = std::min<int64_t>(std::max(y0, y1), bottom);
  if (boxLeft > boxRight || boxTop > boxBottom) return false;
  return std::any_of(members.begin(), members.end(), [&](const std::pair<int, int>& m) {
    return m.first / 16 >= boxLeft / 16 && m.first / 16 <= boxRight / 16 &&
           m.second / 16 >= boxTop / 16 && m.second / 16 <= boxBottom / 16;
  });
}

TEST(PixelSet, MayTouchABoxExactlyWhenAMembersTileMeetsIt) {
  // 2100 pixels across: 132 tiles, three words of tile bits a row.
  constexpr int kWidth = 2100, kHeight = 90;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1);
  std::uniform_int_distribution<int> reach(-50, kWidth + 50), span(0, 1200);
  for (int round = 0; round < 20; ++round) {
    PixelSet set;
    set.resize(kWidth, kHeight);
    std::vector<std::pair<int, int>> members;
    for (int k = 0; k < round; ++k) {
      members.emplace_back(x(rng), y(rng));
      set.add(static_cast<size_t>(members.back().second) * kWidth + members.back().first);
    }
    for (int box = 0; box < 500; ++box) {
      // Boxes of any size, ends in either order, some reaching off the surface.
      const int64_t x0 = reach(rng), y0 = reach(rng) % (kHeight + 40) - 20;
      const int64_t x1 = x0 + (box % 2 ? span(rng) : -span(rng) / 40);
      const int64_t y1 = y0 + (box % 3 ? span(rng) / 20 : -span(rng) / 50);
      ASSERT_EQ(set.mayTouch(x0, y0, x1, y1), memberTileMeets(members, x0, y0, x1, y1))
          << round << " members, box (" << x0 << ", " << y0 << ") .. (" << x1 << ", " << y1 << ")";
    }
  }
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
