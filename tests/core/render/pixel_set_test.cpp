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

}  // namespace
}  // namespace sorine::test
