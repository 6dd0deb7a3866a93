#pragma once
// A set of pixels of one surface: the pixels a frame must recompose and hand on. Membership is
// a bit per pixel, the members are also listed (so clearing and visiting cost their number, not
// the canvas), and 16 x 16 tiles with a member are marked (a bit a tile), so that a figure far from
// every member is passed over without visiting its pixels.
//
// The members' bounds are kept exactly, so a box beside them is passed over whatever the tiles.
//
// The list has a fixed capacity, reserved when the set is sized; a set that would outgrow it
// stands for every pixel (`all()`).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/LargeAllocator.h"
#include "render/PixelMask.h"
#include "render/PixelRect.h"

namespace sorine {

class PixelSet {
 public:
  // A box farther than this from every member, along a row or a column, is passed over.
  static constexpr int kNear = 32;

  // Sizes the set for a width x height surface, empty; nothing when it has that size already.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  bool all() const { return all_; }
  bool empty() const { return !all_ && list_.empty(); }
  void setAll() {
    clear();
    all_ = true;
  }
  void clear();

  void add(size_t i) {
    if (!addMember(i)) return;
    const size_t width = static_cast<size_t>(width_);
    const auto x = static_cast<int32_t>(i % width), y = static_cast<int32_t>(i / width);
    addArea(x, y, x, y);
  }
  // Adds pixel i, in an area already given to addArea; whether it was new.
  bool addMember(size_t i) {
    uint64_t& word = bits_[i >> 6];
    const uint64_t bit = uint64_t{1} << (i & 63);
    if ((word & bit) || all_) return false;
    if (list_.size() == list_.capacity()) {
      setAll();
      return false;
    }
    word |= bit;
    list_.push_back(static_cast<uint32_t>(i));
    return true;
  }
  // Columns x0 .. x1, rows y0 .. y1 (within the surface) may hold members from now on.
  void addArea(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    bounds_.left = std::min(bounds_.left, x0);
    bounds_.right = std::max(bounds_.right, x1 + 1);
    bounds_.top = std::min(bounds_.top, y0);
    bounds_.bottom = std::max(bounds_.bottom, y1 + 1);
    for (int32_t ty = y0 >> kTileShift; ty <= y1 >> kTileShift; ++ty) {
      for (int32_t tx = x0 >> kTileShift; tx <= x1 >> kTileShift; ++tx) {
        uint64_t& tiles =
            tiles_[static_cast<size_t>(ty) * tileWordsPerRow_ + (static_cast<size_t>(tx) >> 6)];
        const uint64_t bit = uint64_t{1} << (tx & 63);
        if (tiles & bit) continue;
        if (!tiles) tileWords_.push_back(static_cast<uint32_t>(&tiles - tiles_.data()));
        tiles |= bit;
      }
    }
  }
  bool contains(size_t i) const { return all_ || maskBit(bits_.data(), i); }
  // The members, by index y * width + x (empty when the set stands for every pixel).
  std::span<const uint32_t> members() const { return list_; }
  // The marked tiles, kTileSide x kTileSide pixels each (tile (tx, ty) holds pixels
  // 16 tx .. 16 tx + 15 of rows 16 ty .. 16 ty + 15): visit(ty, firstTx, bits) for each word of
  // marks with a mark, bit k standing for tile column firstTx + k. Every member's tile is marked.
  static constexpr int kTileSide = 16;
  template <class Visit>
  void forEachTileWord(Visit visit) const {
    for (const uint32_t w : tileWords_)
      visit(static_cast<int>(w / tileWordsPerRow_), static_cast<int>(w % tileWordsPerRow_) * 64,
            tiles_[w]);
  }
  // Whether a member may lie in columns x0 .. x1, rows y0 .. y1 (inclusive, any order of the
  // ends, any values): false only when none does. It is false for a box beside the members'
  // bounds, and for one more than kNear pixels from every member along a row or a column.
  bool mayTouch(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
    if (all_) return true;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    x0 = std::max<int64_t>(x0, bounds_.left),
    x1 = std::min<int64_t>(x1, int64_t{bounds_.right} - 1);
    y0 = std::max<int64_t>(y0, bounds_.top),
    y1 = std::min<int64_t>(y1, int64_t{bounds_.bottom} - 1);
    if (x0 > x1 || y0 > y1) return false;
    const int64_t tx0 = x0 >> kTileShift, tx1 = x1 >> kTileShift;
    const uint64_t firstMask = ~uint64_t{0} << (tx0 & 63);
    const uint64_t lastMask = ~uint64_t{0} >> (63 - (tx1 & 63));
    const size_t w0 = static_cast<size_t>(tx0 >> 6), w1 = static_cast<size_t>(tx1 >> 6);
    const uint64_t* row = tiles_.data() + static_cast<size_t>(y0 >> kTileShift) * tileWordsPerRow_;
    const uint64_t* end =
        tiles_.data() + static_cast<size_t>((y1 >> kTileShift) + 1) * tileWordsPerRow_;
    if (w0 == w1) {  // the common case: the box's tiles of a row lie in one word
      const uint64_t mask = firstMask & lastMask;
      for (; row != end; row += tileWordsPerRow_)
        if (row[w0] & mask) return true;
      return false;
    }
    for (; row != end; row += tileWordsPerRow_) {
      if ((row[w0] & firstMask) || (row[w1] & lastMask)) return true;
      for (size_t w = w0 + 1; w < w1; ++w)
        if (row[w]) return true;
    }
    return false;
  }

 private:
  static constexpr int kTileShift = 4;
  static_assert(kTileSide == 1 << kTileShift);
  static_assert((1 << kTileShift) <= kNear, "a box kNear from every member meets no member's tile");

  // Members listed at most: beyond this a frame is recomposed whole anyway.
  static constexpr size_t kMaxMembers = 1 << 21;

  int width_ = 0, height_ = 0;
  size_t tileWordsPerRow_ = 0;  // a bit a tile
  std::vector<uint64_t, LargeAllocator<uint64_t>> bits_;
  std::vector<uint32_t, LargeAllocator<uint32_t>> list_;
  std::vector<uint64_t> tiles_;
  std::vector<uint32_t> tileWords_;  // the words of tiles_ that have a bit
  PixelRect bounds_{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  bool all_ = false;
};

}  // namespace sorine
