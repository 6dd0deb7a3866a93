#pragma once
// Shared helpers of the file tests: an editor fixture whose host shows the image window, file
// bytes, drawings built straight into the store, and a whole-editor comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "files/DrawingFile.h"
#include "support/CoreTestSupport.h"

namespace sorine::test {

// The file tests start with the image window shown, so that exports write their files.
class FilesTest : public EditorTest {
 protected:
  FilesTest() { host.imageVisible = true; }

  TempDir dir;
};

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

// Puts a shape of `count` sample nodes into `slot` and lists and selects it, as a commit would
// have.
inline void putShape(Editor& e, int slot, int count, int32_t reserved = 0) {
  std::vector<TBItem> nodes;
  for (int k = 0; k < count; ++k) nodes.push_back(sampleNode(slot * 100 + k));
  e.drawing.setShape(slot, nodes, reserved);
  e.controls.ListBox1.fill(std::max(e.controls.ListBox1.count(), slot + 1));
  e.controls.ListBox1.select(slot);
  e.drawing.setShapeCount(slot + 1);
}

// A canvas of the given size, as the size dialog leaves it, for an editor other than the
// fixture's.
inline void sizeCanvasOf(Editor& e, int w, int h) {
  e.canvas.setImage1Width(w);
  e.canvas.setImage1Height(h);
  e.canvas.takeSurface(Surface(w, h));
}

// The first slot whose directory entry or records differ; -1 when none does.
inline int firstDifferentSlot(const Drawing& a, const Drawing& b) {
  for (int i = 0; i < kMaxShapes; ++i)
    if (a.head(i) != b.head(i) || a.records(i) != b.records(i)) return i;
  return -1;
}

// Every piece of state the editor holds, compared part by part: each part compares as a whole,
// so a field added to one is compared too. The canvas compares by what it shows.
inline void expectSameEditor(const Editor& a, const Editor& b) {
  EXPECT_EQ(firstDifferentSlot(a.drawing, b.drawing), -1);
  EXPECT_TRUE(a.drawing == b.drawing) << "the drawing";
  EXPECT_TRUE(a.buffer == b.buffer) << "the edit buffer";
  EXPECT_TRUE(a.pointer == b.pointer) << "the pointer state";
  EXPECT_TRUE(a.controls == b.controls) << "the controls";
  EXPECT_TRUE(a.session == b.session) << "the session";

  EXPECT_TRUE(a.canvas == b.canvas) << "the canvas";
  EXPECT_TRUE(a == b) << "a part of the editor not named above";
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
      {"empty", {}, "ファイルがヘッダーの途中で終わっています（0バイト、40バイト必要）。"},
      {"shorter than the header", cut(39),
       "ヘッダーの途中で終わっています（39バイト、40バイト必要）"},
      {"cut in the directory", cut(52), "形状一覧の途中で終わっています（52バイト、56バイト必要）"},
      {"directory missing", cut(40), "形状一覧の途中で終わっています（40バイト、56バイト必要）"},
      {"cut in the node records", cut(215),
       "ポイントデータの途中で終わっています（215バイト、216バイト必要）"},
      {"node records missing", cut(56),
       "ポイントデータの途中で終わっています（56バイト、216バイト必要）"},
      {"LastIndex -1", patched(36, -1), "形状が一つもありません。"},
      {"LastIndex -2", patched(36, -2), "形状の数 -1 は 1～1000 の範囲外です。"},
      {"LastIndex 1000", patched(36, 1000), "形状の数 1001 は 1～1000 の範囲外です。"},
      {"LastIndex huge", patched(36, INT32_MAX), "形状の数 2147483648 は 1～1000 の範囲外です。"},
      {"LastIndex most negative", patched(36, INT32_MIN), "は 1～1000 の範囲外です。"},
      {"Count 51", patched(48, 51), "形状 2 のポイント数 51 は 0～50 の範囲外です。"},
      {"Count negative", patched(40, -1), "形状 1 のポイント数 -1 は 0～50 の範囲外です。"},
      {"Count huge", patched(40, INT32_MAX), "形状 1 のポイント数 2147483647 は"},
      {"width 0", patched(16, 0), "キャンバスの幅 0 は 1～10000 の範囲外です。"},
      {"width negative", patched(16, -320), "キャンバスの幅 -320 は"},
      {"width huge", patched(16, 10001), "キャンバスの幅 10001 は"},
      {"height 0", patched(20, 0), "キャンバスの高さ 0 は"},
      {"height negative", patched(20, INT32_MIN), "キャンバスの高さ -2147483648 は"},
      {"height huge", patched(20, 1 << 20), "キャンバスの高さ 1048576 は"},
  };
}

}  // namespace sorine::test
