// Writes the seeds of the side file fuzzer into the folder it is given: side files of states that
// fit its small drawing (a node picked on the last shape, a curve being laid, no selection), as
// the recovery copy writes them.
// Usage: make_state_seeds FOLDER

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/RecoveryStateFile.h"
#include "state_fuzzer_drawing.h"

namespace {

using namespace sorine;

RecoveryState picked(const DrawingContents& d) {
  RecoveryState s;
  s.Shapes = 3;
  s.Width = d.Width, s.Height = d.Height;
  s.Selected = 2;
  s.ChoiceCount = 5;
  s.ChoiceIndex = 1;
  s.ChoiceText = "1";
  s.SelPoint = 1;
  s.CurrentNode = 1;
  s.BCount = 5;
  s.BItem = d.Slots[2];
  return s;
}

RecoveryState laying(const DrawingContents& d) {
  RecoveryState s = picked(d);
  s.Mode = 1, s.Adding = 1;
  s.SelPoint = -1;
  s.BCount = 3;
  s.LaidCount = 3;
  for (int i = 0; i < 3; ++i) s.BItem[static_cast<size_t>(i)].X += 7;
  return s;
}

RecoveryState unselected(const DrawingContents& d) {
  RecoveryState s;
  s.Shapes = 3;
  s.Width = d.Width, s.Height = d.Height;
  s.ChoiceText = "x2";
  s.CurrentNode = -1;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_state_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const DrawingContents d = fuzzing::smallDrawing();
  const uint64_t digest = drawingDigest(encodeDrawing(d.Width, d.Height, d.Heads, d.Slots));
  const std::pair<const char*, RecoveryState> seeds[] = {{"picked.state", picked(d)},
                                                         {"laying.state", laying(d)},
                                                         {"unselected.state", unselected(d)}};
  for (const auto& [name, state] : seeds) {
    const std::vector<uint8_t> bytes = encodeRecoveryState(state, digest);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  return 0;
}
