#pragma once
// A picture as a PNG file, written by libpng: lossless, in the smallest plain form that holds
// its pixels exactly. A picture of at most 256 colours is stored as a palette of those colours
// (in ascending RGB order) with 1, 2, 4 or 8 bits per pixel, so an exported drawing in black on
// white takes one bit a pixel before compression; any other picture as 8-bit RGB.

#include <cstdint>
#include <vector>

namespace sorine {

class PictureRows;
class Surface;
struct TwoColourPicture;

// Throws Error when the picture has no pixels (PNG has no empty image) or libpng fails, and
// std::bad_alloc when memory runs out, libpng's own included.
std::vector<uint8_t> encodePng(PictureRows&& picture);
std::vector<uint8_t> encodePng(const Surface& picture);
// The same file as for a surface holding the same pixels.
std::vector<uint8_t> encodePng(const TwoColourPicture& picture);

}  // namespace sorine
