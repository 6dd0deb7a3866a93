#include "files/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "files/PictureRows.h"
#include "model/Error.h"

namespace sorine {

namespace {

constexpr size_t kMaxPaletteColours = 256;

// The picture's distinct colours in ascending order; empty when there are more than 256.
std::vector<Rgb> paletteOf(PictureRows& picture) {
  std::vector<Rgb> colours;
  Rgb last = 0;
  bool any = false;
  for (int y = 0; y < picture.height(); ++y) {
    const uint32_t* pixel = picture.row(y);
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb c = pixel[x] & 0xFFFFFF;
      if (any && c == last) continue;  // long runs of one colour are the rule
      any = true;
      last = c;
      const auto at = std::lower_bound(colours.begin(), colours.end(), c);
      if (at != colours.end() && *at == c) continue;
      if (colours.size() == kMaxPaletteColours) return {};
      colours.insert(at, c);
    }
  }
  return colours;
}

int bitsPerIndex(size_t colours) {
  return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// Where libpng puts the file, and what made it fail: memory that ran out (its own or the
// file's), or the message libpng gave.
struct PngOutput {
  std::vector<uint8_t> bytes;
  bool outOfMemory = false;
  char error[160] = "";
};

// libpng's own memory, through the C allocator as by default, noting a block it did not get.
png_voidp allocate(png_structp png, png_alloc_size_t size) {
  void* block = std::malloc(size);
  if (!block) static_cast<PngOutput*>(png_get_mem_ptr(png))->outOfMemory = true;
  return block;
}

void release(png_structp, png_voidp block) {
  std::free(block);
}

// libpng leaves these callbacks and writeImage() by longjmp on a failure, so nothing they hold
// across a libpng call may need destroying.
void appendBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
  try {
    out->bytes.insert(out->bytes.end(), data, data + length);
    return;
  } catch (const std::bad_alloc&) {
  }
  out->outOfMemory = true;
  png_error(png, "");
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto* out = static_cast<PngOutput*>(png_get_error_ptr(png));
  std::strncpy(out->error, message, sizeof out->error - 1);
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Packs a row of pixel words: palette indices of `bits` bits, most significant first, or RGB.
void packRow(const uint32_t* source, int w, const std::vector<Rgb>& palette, int bits,
             uint8_t* row) {
  if (palette.empty()) {
    for (int x = 0; x < w; ++x) {
      row[3 * x] = (source[x] >> 16) & 0xFF;
      row[3 * x + 1] = (source[x] >> 8) & 0xFF;
      row[3 * x + 2] = source[x] & 0xFF;
    }
    return;
  }
  const int perByte = 8 / bits;
  std::memset(row, 0, static_cast<size_t>((w + perByte - 1) / perByte));
  Rgb last = palette[0];
  unsigned index = 0;
  for (int x = 0; x < w; ++x) {
    const Rgb c = source[x] & 0xFFFFFF;
    if (c != last) {
      last = c;
      index = static_cast<unsigned>(std::lower_bound(palette.begin(), palette.end(), c) -
                                    palette.begin());
    }
    row[x / perByte] |= static_cast<uint8_t>(index << (8 - bits * (x % perByte + 1)));
  }
}

void writeRows(png_structp png, png_infop info, PictureRows& picture,
               const std::vector<Rgb>& palette, uint8_t* row) {
  const int bits = palette.empty() ? 8 : bitsPerIndex(palette.size());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
               static_cast<png_uint_32>(picture.height()), bits,
               palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) {
    png_color entries[kMaxPaletteColours];
    for (size_t i = 0; i < palette.size(); ++i)
      entries[i] = {static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
                    static_cast<png_byte>(palette[i])};
    png_set_PLTE(png, info, entries, static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  for (int y = 0; y < picture.height(); ++y) {
    packRow(picture.row(y), picture.width(), palette, bits, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
}

bool writeImage(png_structp png, png_infop info, PictureRows& picture,
                const std::vector<Rgb>& palette, uint8_t* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  writeRows(png, info, picture, palette, row);
  return true;
}

// The libpng write state, destroyed on every way out.
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

std::vector<uint8_t> encode(PictureRows&& picture, const std::vector<Rgb>& palette) {
  if (picture.width() <= 0 || picture.height() <= 0)
    throw Error("画素の無い画像はPNG形式で書き出せません。");
  std::vector<uint8_t> row(static_cast<size_t>(picture.width()) * 3);
  PngOutput out;

  PngWriter writer;
  writer.png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &out, onError, ignoreWarning, &out,
                                         allocate, release);
  if (writer.png) writer.info = png_create_info_struct(writer.png);
  if (!writer.png || !writer.info) throw std::bad_alloc();
  png_set_write_fn(writer.png, &out, appendBytes, flushNothing);
  if (!writeImage(writer.png, writer.info, picture, palette, row.data())) {
    // Memory is reported as everywhere else: the caller names what could not be written.
    if (out.outOfMemory) throw std::bad_alloc();
    throw Error(std::string("PNG形式に変換できません（") + out.error + "）。");
  }
  return std::move(out.bytes);
}

}  // namespace

std::vector<uint8_t> encodePng(PictureRows&& picture) {
  const std::vector<Rgb> palette = paletteOf(picture);
  return encode(std::move(picture), palette);
}

std::vector<uint8_t> encodePng(const Surface& picture) {
  return encodePng(PictureRows(picture));
}

std::vector<uint8_t> encodePng(const TwoColourPicture& picture) {
  std::vector<Rgb> palette;  // in ascending order, as paletteOf gives it
  if (picture.showsOn()) palette.push_back(picture.on);
  if (picture.showsOff() && (palette.empty() || picture.off != picture.on))
    palette.insert(std::upper_bound(palette.begin(), palette.end(), picture.off), picture.off);
  return encode(PictureRows(picture), palette);
}

}  // namespace sorine
