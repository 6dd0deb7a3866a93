#pragma once
// A picture as an uncompressed 24-bit Windows BMP: 14-byte file header, 40-byte info header,
// bottom-up rows of blue-green-red pixels, each row padded to a multiple of 4 bytes.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace sorine {

class PictureRows;
class Surface;
struct TwoColourPicture;

using ByteSink = std::function<void(std::span<const uint8_t>)>;

// The file's bytes in order, handed to `sink` a block of rows at a time: a large picture is
// never held twice.
void encodeBmp(PictureRows&& picture, const ByteSink& sink);
void encodeBmp(const Surface& picture, const ByteSink& sink);
void encodeBmp(const TwoColourPicture& picture, const ByteSink& sink);
std::vector<uint8_t> encodeBmp(PictureRows&& picture);
std::vector<uint8_t> encodeBmp(const Surface& picture);
// Writes the file safely, the rows as they are encoded. Throws Error naming the file and the
// reason.
void writeBmpFile(const std::string& path, PictureRows&& picture);
void writeBmpFile(const std::string& path, const Surface& picture);

}  // namespace sorine
