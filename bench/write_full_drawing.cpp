// sorine_full_drawing OUT.srn WIDTH HEIGHT [spread|local]: writes the largest drawing the store
// holds (1000 shapes of 49 nodes, as the benchmarks use) on a canvas of the given size, for
// measuring the editor and sorine-export on it.

#include <cstdlib>
#include <iostream>
#include <string>

#include "FullStore.h"
#include "filecommands/DrawingCommands.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::cerr << "usage: sorine_full_drawing OUT.srn WIDTH HEIGHT [spread|local]\n";
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const bool local = argc == 5 && std::string(argv[4]) == "local";
  const auto e = sorine::bench::fullStoreEditor(
      width, height,
      local ? sorine::bench::Spread::LocalShapes : sorine::bench::Spread::WholeCanvas);
  sorine::saveDrawing(*e, argv[1]);
  return 0;
}
