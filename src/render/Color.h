#pragma once
#include <cstdint>

namespace sorine {

// 0xRRGGBB. Every colour the editor uses is symmetric in red and blue, so these are also the
// Windows RGB values a drawing file stores.
using Rgb = uint32_t;

inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kSilver = 0xC0C0C0;
inline constexpr Rgb kFuchsia = 0xFF00FF;

// The 32-bit word a surface holds for a pixel of colour c: 0xFFRRGGBB.
constexpr uint32_t pixelWord(Rgb c) {
  return 0xFF000000u | c;
}

}  // namespace sorine
