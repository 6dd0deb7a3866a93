#pragma once
// Shared helpers of the file tests: a host that answers and records dialogs, a scratch
// directory, drawings built straight into the store, and a whole-editor comparison.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/DrawingFile.h"
#include "model/Editor.h"
#include "support/CoreTestSupport.h"

namespace sorine::testing {

// The file tests start with the image window shown, so that exports write their files.
struct RecordingHost : test::RecordingHost {
  RecordingHost() { imageVisible = true; }
};
using test::TempDir;

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// A node whose every field, reserved bytes included, is derived from `seed`, with anchor and
// handles inside a 320 x 320 canvas.
inline TBItem sampleNode(int seed) {
  TBItem n;
  n.X = 20 + (seed * 37) % 280;
  n.Y = 20 + (seed * 53) % 280;
  n.H0X = n.X - 10 - seed % 7;
  n.H0Y = n.Y + 5;
  n.H1X = n.X + 10 + seed % 5;
  n.H1Y = n.Y - 5;
  n.Kind = seed % 4;
  n.Split = static_cast<uint8_t>(seed % 3);
  n.Reserved[0] = static_cast<uint8_t>(seed);
  n.Reserved[1] = static_cast<uint8_t>(seed >> 8);
  n.Reserved[2] = 0xA5;
  return n;
}

// Puts a shape of `count` sample nodes into `slot` and lists it, as a commit would have.
inline void putShape(Editor& e, int slot, int count, int32_t reserved = 0) {
  for (int k = 0; k < count; ++k) e.Shapes[slot][k] = sampleNode(slot * 100 + k);
  e.ShapeHead[slot] = {count, reserved};
  e.ListBox1.Items.push_back(ShapeList::nameOf(slot));
  e.ListBox1.ItemIndex = slot;
  e.ShapeCount = std::min(slot + 1, kMaxShapes - 1);
}

// A canvas of the given size, as the size dialog leaves it.
inline void sizeCanvas(Editor& e, int w, int h) {
  e.setImage1Width(w);
  e.setImage1Height(h);
  e.DrawBitmap = Surface(w, h);
}

// Every piece of state the editor holds, compared field by field.
inline void expectSameEditor(const Editor& a, const Editor& b) {
  EXPECT_TRUE(a.Shapes == b.Shapes);
  EXPECT_TRUE(a.ShapeHead == b.ShapeHead);
  EXPECT_EQ(a.ShapeCount, b.ShapeCount);
  EXPECT_TRUE(a.BItem == b.BItem);
  EXPECT_EQ(a.BCount, b.BCount);
  EXPECT_EQ(a.Adding, b.Adding);
  EXPECT_EQ(a.Pressed, b.Pressed);
  EXPECT_EQ(a.PressX, b.PressX);
  EXPECT_EQ(a.PressY, b.PressY);
  EXPECT_EQ(a.MirrorX, b.MirrorX);
  EXPECT_EQ(a.MirrorY, b.MirrorY);
  EXPECT_EQ(a.SelPoint, b.SelPoint);
  EXPECT_EQ(a.PickKind, b.PickKind);
  EXPECT_EQ(a.WinPos, b.WinPos);
  EXPECT_EQ(a.StartDir, b.StartDir);
  EXPECT_TRUE(a.DrawBitmap == b.DrawBitmap);
  EXPECT_EQ(a.DrawBitmap.penColor(), b.DrawBitmap.penColor());
  EXPECT_EQ(a.DrawBitmap.brushColor(), b.DrawBitmap.brushColor());
  EXPECT_EQ(a.DrawBitmap.penPosition(), b.DrawBitmap.penPosition());
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.ListBox1.Items, b.ListBox1.Items);
  EXPECT_EQ(a.ListBox1.ItemIndex, b.ListBox1.ItemIndex);
  EXPECT_EQ(a.Choice.Items, b.Choice.Items);
  EXPECT_EQ(a.Choice.ItemIndex, b.Choice.ItemIndex);
  EXPECT_EQ(a.Choice.Text, b.Choice.Text);
  EXPECT_EQ(a.Label1, b.Label1);
  EXPECT_EQ(a.Label5, b.Label5);
  EXPECT_EQ(a.Label7, b.Label7);
  EXPECT_EQ(a.Label9, b.Label9);
  EXPECT_EQ(a.Form3.ItemIndex, b.Form3.ItemIndex);
  EXPECT_EQ(a.Form3.Edit1, b.Form3.Edit1);
  EXPECT_EQ(a.Form3.Edit2, b.Form3.Edit2);
  EXPECT_EQ(a.Form5.ItemIndex, b.Form5.ItemIndex);
  EXPECT_EQ(a.Image1Width, b.Image1Width);
  EXPECT_EQ(a.Image1Height, b.Image1Height);
  EXPECT_TRUE(a.Picture == b.Picture);
}

// Little-endian int32 patched into a byte image, for building malformed files.
inline void putI32(std::vector<uint8_t>& bytes, size_t offset, int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Drawings as plain records, for the byte-level tests.
struct SmallDrawing {
  std::vector<TShapeHead> heads;
  std::vector<NodeArray> slots;
};

// `counts.size()` shapes of sample nodes, each with a distinct Reserved value.
inline SmallDrawing drawingOf(const std::vector<int>& counts) {
  SmallDrawing d;
  for (size_t i = 0; i < counts.size(); ++i) {
    d.heads.push_back({counts[i], static_cast<int32_t>(0x11110000 + i)});
    NodeArray nodes{};
    for (int k = 0; k < counts[i]; ++k) nodes[k] = sampleNode(static_cast<int>(i) * 100 + k);
    d.slots.push_back(nodes);
  }
  return d;
}

inline std::vector<uint8_t> encode(const SmallDrawing& d, int32_t w = 320, int32_t h = 320) {
  return encodeDrawing(w, h, d.heads, d.slots);
}

struct Malformed {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;  // part of the message
};

// Files the reader must refuse, each with a part of the reason it gives.
inline std::vector<Malformed> malformedFiles() {
  const std::vector<uint8_t> good = encode(drawingOf({3, 2}));  // 40 + 16 + 160 bytes
  auto patched = [&](size_t offset, int32_t v) {
    std::vector<uint8_t> b = good;
    putI32(b, offset, v);
    return b;
  };
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
  return {
      {"empty", {}, "ends inside the header (0 bytes, 40 needed)"},
      {"shorter than the header", cut(39), "ends inside the header (39 bytes, 40 needed)"},
      {"cut in the directory", cut(52), "ends inside the shape directory (52 bytes, 56 needed)"},
      {"directory missing", cut(40), "ends inside the shape directory (40 bytes, 56 needed)"},
      {"cut in the node records", cut(215), "ends inside the node records (215 bytes, 216 needed)"},
      {"node records missing", cut(56), "ends inside the node records (56 bytes, 216 needed)"},
      {"LastIndex -1", patched(36, -1), "holds no shapes"},
      {"LastIndex -2", patched(36, -2), "shape count -1 is outside 1 .. 1000"},
      {"LastIndex 1000", patched(36, 1000), "shape count 1001 is outside 1 .. 1000"},
      {"LastIndex huge", patched(36, INT32_MAX), "shape count 2147483648 is outside 1 .. 1000"},
      {"LastIndex most negative", patched(36, INT32_MIN), "is outside 1 .. 1000"},
      {"Count 51", patched(48, 51), "shape 2 has 51 nodes, outside 0 .. 50"},
      {"Count negative", patched(40, -1), "shape 1 has -1 nodes, outside 0 .. 50"},
      {"Count huge", patched(40, INT32_MAX), "shape 1 has 2147483647 nodes"},
      {"width 0", patched(16, 0), "canvas width 0 is outside 1 .. 10000"},
      {"width negative", patched(16, -320), "canvas width -320 is outside"},
      {"width huge", patched(16, 10001), "canvas width 10001 is outside"},
      {"height 0", patched(20, 0), "canvas height 0 is outside"},
      {"height negative", patched(20, INT32_MIN), "canvas height -2147483648 is outside"},
      {"height huge", patched(20, 1 << 20), "canvas height 1048576 is outside"},
  };
}

}  // namespace sorine::testing
