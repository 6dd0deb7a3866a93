/*
 * Answers whether each colour appears at all, stopping at the first word that settles it.
 */
#include "render/TwoColourPicture.h"

#include <algorithm>
#include <bit>

namespace sorine {

bool TwoColourPicture::showsOn() const {
  return std::any_of(bits.begin(), bits.end(), [](uint64_t w) { return w != 0; });
}

bool TwoColourPicture::showsOff() const {
  const size_t pixels = static_cast<size_t>(width) * height;
  const size_t whole = pixels / 64;
  for (size_t w = 0; w < whole; ++w)
    if (bits[w] != ~uint64_t{0}) return true;
  // Bits past the last pixel are masked off: 70 pixels leave rest = 6 and mask 0x3F, so a count
  // below 6 means `off` shows.
  const size_t rest = pixels % 64;
  return rest != 0 && std::popcount(bits[whole] & ((uint64_t{1} << rest) - 1)) != int(rest);
}

}  // namespace sorine
