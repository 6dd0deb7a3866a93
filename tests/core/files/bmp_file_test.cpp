// The bitmap export's file: a 24-bit bottom-up Windows BMP, and how writing it fails.

#include "files/BmpFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/FilesFixture.h"

namespace sorine::test {
namespace {

uint32_t u16At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8;
}
uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
  return u16At(b, at) | u16At(b, at + 2) << 16;
}
int32_t i32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(u32At(b, at));
}

// Every pixel of a distinct colour: red from x, green from y, blue from both.
Rgb distinctColour(int x, int y) {
  return static_cast<Rgb>((0x10 * (x + 1)) << 16 | (0x20 * (y + 1)) << 8 | (x * 7 + y + 1));
}
Surface distinctPicture(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) paintPixel(s, x, y, distinctColour(x, y));
  return s;
}

TEST(BmpEncoding, HeadersOfAFiveByThreePicture) {
  const std::vector<uint8_t> b = encodeBmp(distinctPicture(5, 3));
  const uint32_t stride = 16;  // 5 * 3 bytes, padded to a multiple of 4
  ASSERT_EQ(b.size(), 54 + 3 * stride);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32At(b, 2), b.size()) << "file size";
  EXPECT_EQ(u32At(b, 6), 0u) << "reserved";
  EXPECT_EQ(u32At(b, 10), 54u) << "pixel data offset";
  EXPECT_EQ(u32At(b, 14), 40u) << "info header size";
  EXPECT_EQ(i32At(b, 18), 5) << "width";
  EXPECT_EQ(i32At(b, 22), 3) << "height, positive: rows bottom-up";
  EXPECT_EQ(u16At(b, 26), 1u) << "planes";
  EXPECT_EQ(u16At(b, 28), 24u) << "bits per pixel";
  EXPECT_EQ(u32At(b, 30), 0u) << "uncompressed";
  EXPECT_EQ(u32At(b, 34), 3 * stride) << "pixel data size";
  EXPECT_EQ(u32At(b, 46), 0u) << "no palette";
}

TEST(BmpEncoding, PixelsOfAFiveByThreePictureBottomUpInBlueGreenRed) {
  const std::vector<uint8_t> b = encodeBmp(distinctPicture(5, 3));
  for (int row = 0; row < 3; ++row) {
    const int y = 2 - row;
    const size_t start = 54 + 16 * row;
    for (int x = 0; x < 5; ++x) {
      const Rgb c = distinctColour(x, y);
      EXPECT_EQ(b[start + 3 * x], c & 0xFF) << x << ", " << y;
      EXPECT_EQ(b[start + 3 * x + 1], (c >> 8) & 0xFF) << x << ", " << y;
      EXPECT_EQ(b[start + 3 * x + 2], c >> 16) << x << ", " << y;
    }
    EXPECT_EQ(b[start + 15], 0) << "padding of row " << row;
  }
}

TEST(BmpEncoding, RowsArePaddedToFourBytes) {
  const struct {
    int width;
    uint32_t stride;
  } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {321, 964}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> b = encodeBmp(distinctPicture(c.width, 2));
    EXPECT_EQ(b.size(), 54 + 2 * c.stride) << c.width;
    EXPECT_EQ(u32At(b, 34), 2 * c.stride) << c.width;
    for (uint32_t pad = 3 * c.width; pad < c.stride; ++pad) EXPECT_EQ(b[54 + pad], 0) << c.width;
  }
}

// --- Writing the file -------------------------------------------------------------------------

class BmpWriting : public testing::Test {
 protected:
  TempDir dir;
  const Surface picture = distinctPicture(5, 3);
};

TEST_F(BmpWriting, WritesTheEncodedBytesAndReplacesAnExistingFile) {
  const std::string path = dir.file("picture.bmp");
  std::ofstream(path) << "an older file";
  writeBmpFile(path, picture);
  EXPECT_EQ(readBytes(path), encodeBmp(picture));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"picture.bmp"});
}

TEST_F(BmpWriting, MissingFolderIsAnErrorNamingTheFile) {
  const std::string path = dir.file("no such folder/picture.bmp");
  expectErrorNaming(path, [&] { writeBmpFile(path, picture); });
  EXPECT_TRUE(dir.entries().empty());
}

TEST_F(BmpWriting, DirectoryAsTargetIsAnErrorNamingIt) {
  const std::string path = dir.file("folder.bmp");
  std::filesystem::create_directory(path);
  expectErrorNaming(path, [&] { writeBmpFile(path, picture); });
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder.bmp"});
}

// A write that fails half-way (here: the file size limit) leaves the earlier file as it was and
// no partial file behind.
TEST_F(BmpWriting, ExistingFileSurvivesAFailedWrite) {
  const std::string path = dir.file("picture.bmp");
  std::ofstream(path) << "an older file";
  {
    FileSizeLimit limit(20);
    expectErrorNaming(path, [&] { writeBmpFile(path, picture); });
  }
  const std::vector<uint8_t> bytes = readBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "an older file");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"picture.bmp"});
}

}  // namespace
}  // namespace sorine::test
