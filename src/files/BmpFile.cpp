#include "files/BmpFile.h"

#include <algorithm>

#include "files/ByteWriter.h"
#include "files/PictureRows.h"
#include "files/SafeFile.h"

namespace sorine {

namespace {

void encodeRows(PictureRows&& picture, const ByteSink& sink) {
  const uint32_t w = picture.width(), h = picture.height();
  const uint32_t rowBytes = (w * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * h;
  constexpr uint32_t kHeaders = 14 + 40;

  ByteWriter out;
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
  sink(out.take());

  // Rows go out in blocks of about a megabyte; the padding bytes stay zero.
  constexpr uint32_t kBlockBytes = 1 << 20;
  const uint32_t rowsPerBlock = std::max(1u, kBlockBytes / std::max(rowBytes, 1u));
  std::vector<uint8_t> block(static_cast<size_t>(std::min(rowsPerBlock, h)) * rowBytes, 0);
  for (uint32_t done = 0; done < h;) {
    const uint32_t rows = std::min(rowsPerBlock, h - done);
    uint8_t* row = block.data();
    for (uint32_t k = 0; k < rows; ++k, row += rowBytes) {
      const uint32_t y = h - 1 - (done + k);
      const uint32_t* source = picture.row(static_cast<int>(y));
      for (uint32_t x = 0; x < w; ++x) {
        row[3 * x] = source[x] & 0xFF;  // blue, green, red
        row[3 * x + 1] = (source[x] >> 8) & 0xFF;
        row[3 * x + 2] = (source[x] >> 16) & 0xFF;
      }
    }
    sink(std::span(block).first(static_cast<size_t>(rows) * rowBytes));
    done += rows;
  }
}

}  // namespace

void encodeBmp(PictureRows&& picture, const ByteSink& sink) {
  encodeRows(std::move(picture), sink);
}

void encodeBmp(const Surface& picture, const ByteSink& sink) {
  encodeRows(PictureRows(picture), sink);
}

void encodeBmp(const TwoColourPicture& picture, const ByteSink& sink) {
  encodeRows(PictureRows(picture), sink);
}

std::vector<uint8_t> encodeBmp(PictureRows&& picture) {
  std::vector<uint8_t> bytes;
  bytes.reserve(54 + static_cast<size_t>((picture.width() * 3u + 3) & ~3u) * picture.height());
  encodeRows(std::move(picture), [&bytes](std::span<const uint8_t> b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
  });
  return bytes;
}

std::vector<uint8_t> encodeBmp(const Surface& picture) {
  return encodeBmp(PictureRows(picture));
}

void writeBmpFile(const std::string& path, PictureRows&& picture) {
  SafeFileWriter file(path);
  encodeRows(std::move(picture), [&file](std::span<const uint8_t> bytes) { file.write(bytes); });
  file.commit();
}

void writeBmpFile(const std::string& path, const Surface& picture) {
  writeBmpFile(path, PictureRows(picture));
}

}  // namespace sorine
