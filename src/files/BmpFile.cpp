#include "files/BmpFile.h"

#include "files/ByteWriter.h"
#include "files/SafeFile.h"
#include "render/Surface.h"

namespace sorine {

std::vector<uint8_t> encodeBmp(const Surface& picture) {
  const uint32_t w = picture.width(), h = picture.height();
  const uint32_t rowBytes = (w * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * h;
  constexpr uint32_t kHeaders = 14 + 40;

  ByteWriter out;
  out.reserve(kHeaders + imageBytes);
  out.text("BM");
  out.u32(kHeaders + imageBytes);
  out.u32(0);  // reserved
  out.u32(kHeaders);
  out.u32(40);
  out.i32(static_cast<int32_t>(w));
  out.i32(static_cast<int32_t>(h));  // positive: rows bottom-up
  out.u16(1);                        // planes
  out.u16(24);                       // bits per pixel
  out.u32(0);                        // no compression
  out.u32(imageBytes);
  out.i32(0);  // horizontal resolution: unspecified
  out.i32(0);  // vertical resolution
  out.u32(0);  // palette colours
  out.u32(0);  // important colours
  std::vector<uint8_t> bytes = out.take();
  bytes.resize(kHeaders + imageBytes);  // the padding bytes stay zero
  uint8_t* row = bytes.data() + kHeaders;
  for (uint32_t y = h; y-- > 0; row += rowBytes) {
    const uint32_t* source = picture.bits() + static_cast<size_t>(y) * w;
    for (uint32_t x = 0; x < w; ++x) {
      row[3 * x] = source[x] & 0xFF;  // blue, green, red
      row[3 * x + 1] = (source[x] >> 8) & 0xFF;
      row[3 * x + 2] = (source[x] >> 16) & 0xFF;
    }
  }
  return bytes;
}

void writeBmpFile(const std::string& path, const Surface& picture) {
  writeFileSafely(path, encodeBmp(picture));
}

}  // namespace sorine
