// The drawing file's bytes: exact layout, round trip and the reader's refusals.

#include "files/DrawingFile.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "files/FilesFixture.h"

namespace sorine::test {
namespace {

TEST(DrawingFile, OneThreeNodeShapeOn320Is144BytesWithTheDocumentedHeader) {
  SmallDrawing d = drawingOf({3});
  d.heads[0].Reserved = 0;
  d.slots[0][0] = TBItem{1, -2, 0x01020304, 4, 5, 6, nkNone, 1, {7, 8, 9}};
  const std::vector<uint8_t> bytes = encode(d);

  ASSERT_EQ(bytes.size(), 144u);
  const std::vector<uint8_t> header = {0x03, 0x53, 0x52, 0x4E, 0x00, 0x00, 0x04, 0x5A, 0x45, 0x52,
                                       0x4F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x01, 0x00, 0x00,
                                       0x40, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40), header);
  const std::vector<uint8_t> directory = {0x03, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.begin() + 48), directory);
  const std::vector<uint8_t> firstNode = {0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02,
                                          0x01, 4, 0, 0, 0,    5,    0,    0,    0,    6,    0,
                                          0,    0, 3, 0, 0,    0,    1,    7,    8,    9};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 48, bytes.begin() + 80), firstNode);
}

TEST(DrawingFile, DecodeGivesBackEveryRecordOfWhatWasEncoded) {
  const SmallDrawing d = drawingOf({3, 0, 50, 1, 49});
  const auto decoded = decodeDrawing(encode(d, 640, 400), "a.srn");
  ASSERT_TRUE(decoded) << decoded.outcome().message();
  const DrawingContents& back = decoded.value();
  EXPECT_EQ(back.Width, 640);
  EXPECT_EQ(back.Height, 400);
  EXPECT_EQ(back.lastIndex(), 4);
  EXPECT_EQ(back.Heads, d.heads);
  EXPECT_TRUE(back.Slots == d.slots);
  EXPECT_EQ(encode(drawingOf({3, 0, 50, 1, 49}), 640, 400),
            encodeDrawing(back.Width, back.Height, back.Heads, back.Slots));
}

// The store's slots 0 .. shapes - 1 give the bytes of the same records passed as plain data.
TEST(DrawingFile, EncodingTheStoreWritesTheSlotsItIsAskedFor) {
  const SmallDrawing d = drawingOf({3, 0, 50, 1, 49});
  Drawing drawing;
  for (int i = 0; i < 5; ++i)
    drawing.setShape(i, std::span(d.slots[i]).first(d.heads[i].Count), d.heads[i].Reserved);
  for (int shapes : {0, 1, 3, 5}) {
    const auto heads = std::span(d.heads).first(shapes);
    const auto slots = std::span(d.slots).first(shapes);
    EXPECT_EQ(encodeDrawing(640, 400, drawing, shapes), encodeDrawing(640, 400, heads, slots))
        << shapes;
  }
}

TEST(DrawingFile, ReaderIgnoresIdentifiersColoursAndTrailingBytes) {
  std::vector<uint8_t> bytes = encode(drawingOf({2, 4}));
  for (size_t i : {0, 1, 4, 5, 6, 9, 12, 24, 28, 33}) bytes[i] ^= 0x5A;  // not "SRN"/"ZERO"
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
  const auto back = decodeDrawing(bytes, "odd.srn");
  ASSERT_TRUE(back) << back.outcome().message();
  EXPECT_EQ(back.value().Heads, drawingOf({2, 4}).heads);
  EXPECT_TRUE(back.value().Slots == drawingOf({2, 4}).slots);
}

TEST(DrawingFile, LargestDrawingRoundTrips) {
  const SmallDrawing d = drawingOf(std::vector<int>(kMaxShapes, kMaxNodes));
  const std::vector<uint8_t> bytes = encode(d, kMaxCanvasSide, kMinCanvasSide);
  EXPECT_EQ(bytes.size(), 40u + 8u * 1000u + 32u * 50000u);
  const auto back = decodeDrawing(bytes, "big.srn");
  ASSERT_TRUE(back) << back.outcome().message();
  EXPECT_EQ(back.value().lastIndex(), 999);
  EXPECT_TRUE(back.value().Slots == d.slots);
}

TEST(DrawingFile, MalformedFilesAreRefusedWithTheFileAndTheReason) {
  for (const Malformed& m : malformedFiles()) {
    SCOPED_TRACE(m.name);
    const auto decoded = decodeDrawing(m.bytes, "/some/dir/bad.srn");
    EXPECT_FALSE(decoded) << "accepted";
    const std::string message = decoded.outcome().message();
    EXPECT_EQ(message.rfind("「/some/dir/bad.srn」を開けません。", 0), 0u) << message;
    EXPECT_NE(message.find(m.reason), std::string::npos) << message;
  }
}

// A file that does not start as a drawing does is refused as no drawing at all, whatever else
// is wrong with it; whether a file is accepted does not depend on its start.
TEST(DrawingFile, AFileThatDoesNotStartAsADrawingIsRefusedAsNone) {
  const std::string notADrawing = "「in.png」を開けません。ソリネデータファイルではありません。";
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    1,    0,    0,    0, 1, 0,
                                    8,    6,   0,   0,   0,    0x1f, 0x15, 0xc4, 0x89, 0, 0, 0};
  std::vector<uint8_t> longPng = png;
  longPng.resize(4000, 0x54);  // "形状の数 1414812757 は 1～1000 の範囲外です" before
  std::vector<uint8_t> otherMagic = encode(drawingOf({3}));
  otherMagic[3] = 'X';
  otherMagic.resize(60);  // cut in the node records
  std::vector<uint8_t> zeroMagic = encode(drawingOf({3}));
  zeroMagic[0] = 0;
  putI32(zeroMagic, 16, 0);  // width 0
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  const Case cases[] = {
      {"a PNG picture", png, notADrawing},
      {"a longer PNG picture", longPng, notADrawing},
      {"a text", {'h', 'e', 'l', 'l', 'o', '\n'}, notADrawing},
      {"one byte of another kind", {'{'}, notADrawing},
      {"another identifier, cut short", otherMagic, notADrawing},
      {"no length byte, width 0", zeroMagic, notADrawing},
      // The start of a drawing as far as it goes: the real reason.
      {"the identifier alone",
       {3, 'S', 'R'},
       "「in."
       "png」を開けません。ファイルがヘッダーの途中で終わっています（3バイト、40バイト必要）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodeDrawing(c.bytes, "in.png");
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.outcome().message(), c.message);
  }
  // Refused files that do start as drawings keep their reasons (MalformedFiles...), and a
  // well-formed file with another identifier is read (ReaderIgnoresIdentifiers...).
  for (const Malformed& m : malformedFiles()) EXPECT_EQ(startsAsDrawing(m.bytes), true) << m.name;
}

}  // namespace
}  // namespace sorine::test
