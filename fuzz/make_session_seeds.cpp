// Writes the seeds of the editor session fuzzer into the folder it is given: the largest drawing
// the store holds (1000 shapes of 50 nodes on 800 x 600) and a small one, each followed by a
// script of drags (the bytes after the last node record, which the reader ignores).
// Usage: make_session_seeds FOLDER

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/DrawingFile.h"

namespace {

using namespace sorine;

// A fixed pseudo-random sequence (splitmix64), the same on every run.
class Sequence {
 public:
  int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint64_t>(n)); }
  int32_t around(int32_t v, int32_t reach) { return v + below(2 * reach + 1) - reach; }

 private:
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_ = 20240601;
};

std::vector<uint8_t> drawing(int shapes, int nodes, int32_t width, int32_t height) {
  Sequence random;
  std::vector<TShapeHead> heads(static_cast<size_t>(shapes), TShapeHead{nodes, 0});
  std::vector<NodeArray> slots(static_cast<size_t>(shapes));
  for (NodeArray& slot : slots) {
    for (int k = 0; k < nodes; ++k) {
      TBItem& n = slot[k];
      n.X = random.below(width);
      n.Y = random.below(height);
      n.H0X = random.around(n.X, 40);
      n.H0Y = random.around(n.Y, 40);
      n.H1X = random.around(n.X, 40);
      n.H1Y = random.around(n.Y, 40);
      n.Kind = random.below(4);
      n.Split = static_cast<uint8_t>(random.below(2));
    }
  }
  return encodeDrawing(width, height, heads, slots);
}

// Six bytes a drag: shape (2 bytes), node, kind | alt << 2 | (steps - 1) << 3, dx, dy.
void appendDrag(std::vector<uint8_t>& b, int shape, int node, int kind, bool alt, int steps, int dx,
                int dy) {
  b.push_back(static_cast<uint8_t>(shape));
  b.push_back(static_cast<uint8_t>(shape >> 8));
  b.push_back(static_cast<uint8_t>(node));
  b.push_back(static_cast<uint8_t>(kind | (alt ? 4 : 0) | (steps - 1) << 3));
  b.push_back(static_cast<uint8_t>(static_cast<int8_t>(dx)));
  b.push_back(static_cast<uint8_t>(static_cast<int8_t>(dy)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "使い方: make_session_seeds フォルダー\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  std::vector<uint8_t> full = drawing(kMaxShapes, kMaxNodes, 800, 600);
  appendDrag(full, 999, 0, 0, false, 3, 25, -12);
  appendDrag(full, 500, 20, 2, false, 2, -30, 7);
  appendDrag(full, 500, 20, 1, true, 4, 11, 40);
  appendDrag(full, 3, 49, 0, false, 1, 0, 0);

  std::vector<uint8_t> small = drawing(3, 4, 320, 200);
  appendDrag(small, 1, 2, 0, false, 2, 9, 9);
  appendDrag(small, 1, 2, 1, false, 3, -20, 5);
  appendDrag(small, 2, 0, 2, true, 1, 15, -15);

  for (const auto& [name, bytes] :
       {std::pair{"full-1000x50.srn", &full}, std::pair{"three-shapes-drags.srn", &small}}) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    if (!out) {
      std::fprintf(stderr, "「%s」を書き込めません。\n", (folder / name).c_str());
      return 1;
    }
  }
  return 0;
}
