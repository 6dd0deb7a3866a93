#pragma once
// Every stored shape is drawn in one colour on white, so its pixels do not depend on drawing
// order. A drag changes only the selected shape, so which pixels the other shapes cover is kept
// here, one bit a pixel, while they, the selection and the canvas size stay the same: the
// background every frame of a drag is composed on.
//
// The kept picture is renewed whenever its key changes: the selected slot, ShapeCount, the
// surface size or the drawing's revision outside the selected slot, which every write to
// another slot increases.

#include <cstdint>
#include <vector>

#include "render/LargeAllocator.h"

#include "model/Drawing.h"
#include "render/Color.h"
#include "render/PixelSet.h"
#include "render/Surface.h"

namespace sorine {

class ShapeLayer {
 public:
  static constexpr uint32_t kSilverWord = pixelWord(kSilver);
  static constexpr uint32_t kWhiteWord = pixelWord(kWhite);
  using Mask = std::vector<uint64_t, LargeAllocator<uint64_t>>;

  // Room for the kept picture of a width x height surface, made before the surface takes that
  // size so that renewing the picture then needs no memory of the canvas's size.
  static Mask maskFor(int width, int height);
  // Takes that room; the kept picture is to be renewed.
  void takeMask(Mask&& mask) noexcept {
    covered_ = std::move(mask);
    valid_ = false;
  }

  // Whether the kept picture is that of `target`'s shapes other than `selected`.
  bool matches(const Surface& target, const Drawing& drawing, int selected) const;
  // Keeps which pixels every shape but the selected one covers on `target` and gives `target`
  // that picture.
  void renew(Surface& target, const Drawing& drawing, int selected);
  // Gives every pixel of `target`, or the pixels of `set` only, the kept picture.
  void paintBackground(Surface& target) const;
  void paintBackground(Surface& target, const PixelSet& set) const;
  // Bit i: pixel i is silver in the kept picture.
  const uint64_t* silverMask() const { return covered_.data(); }

 private:
  struct Key {
    int selected = -1, shapeCount = -1, width = -1, height = -1;
    uint64_t revision = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key keyOf(const Surface& target, const Drawing& drawing, int selected);

  Mask covered_;
  Key key_;
  bool valid_ = false;
};

}  // namespace sorine
