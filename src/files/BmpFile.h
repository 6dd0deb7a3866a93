#pragma once
// A picture as an uncompressed 24-bit Windows BMP: 14-byte file header, 40-byte info header,
// bottom-up rows of blue-green-red pixels, each row padded to a multiple of 4 bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace sorine {

class Surface;

std::vector<uint8_t> encodeBmp(const Surface& picture);
// Throws Error naming the file and the reason.
void writeBmpFile(const std::string& path, const Surface& picture);

}  // namespace sorine
