// Thumbnails, as the desktop's thumbnailer makes them for every drawing it shows: the CPU time
// and the peak memory of one thumbnail, each made in a process of its own (so that the peak is
// that thumbnail's alone), for drawings that cost the most:
// - the full store with every segment crossing the canvas three times, on the largest canvas
//   and on a small one;
// - the full store spread over the largest canvas;
// - a drawing of 48 bytes: a header and one empty shape, on the largest canvas.
//
// "Drawn" is the thumbnail drawn at its own size (thumbnailOfFile); "FullRender" is the way it
// was made before, as the reference: the drawing opened with its canvas, the exported picture
// painted, then scaled down. "Program" is the real `sorine-export --thumbnail` the desktop runs.
// The time is the child's CPU time (user and system); the counter PeakMiB its ru_maxrss.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChildCost.h"
#include "FullStore.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "filecommands/PictureExport.h"
#include "files/PngFile.h"
#include "render/Thumbnail.h"

namespace sorine::bench {
namespace {

constexpr int kThumbnailSize = 256;

enum class Kind { CrossingThrice, Spread, EmptyShape };

// The drawing file for a kind of drawing on a width x height canvas, written once.
std::string drawingFile(Kind kind, int width, int height) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("sorine-thumbnail-bench-" + std::to_string(static_cast<int>(kind)) +
                             "-" + std::to_string(width) + "x" + std::to_string(height) + ".srn"))
                               .string();
  if (std::filesystem::exists(path)) return path;
  const auto e = Editor::create();
  e->canvas.withoutImageControl();
  e->canvas.setImage1Width(width);
  e->canvas.setImage1Height(height);
  int shapes = kMaxShapes;
  if (kind == Kind::Spread) {
    fillFullStore(*e, width, height, Spread::WholeCanvas);
  } else if (kind == Kind::EmptyShape) {
    shapes = 1;
  } else {
    // Anchors on the left and right edges in turn, each handle reaching twice the width past the
    // other edge: every segment swings across the canvas three times.
    Sequence random;
    std::vector<TBItem> nodes(kNodesPerShape);
    for (int s = 0; s < kMaxShapes; ++s) {
      for (int j = 0; j < kNodesPerShape; ++j) {
        TBItem& n = nodes[static_cast<size_t>(j)];
        const int side = j % 2 == 0 ? 1 : -1;  // the way the next anchor lies
        n.X = side > 0 ? 0 : width - 1;
        n.Y = random.below(height);
        n.H1X = n.X + side * 3 * width, n.H1Y = random.below(height);
        n.H0X = n.X + side * 2 * width, n.H0Y = random.below(height);
      }
      e->drawing.setShape(s, nodes);
    }
  }
  e->controls.ListBox1.fill(shapes);
  saveDrawing(*e, path);
  return path;
}

// The thumbnail as the thumbnailer writes it, from the file.
void drawn(const std::string& path) {
  const auto bytes = thumbnailOfFile(path, kThumbnailSize);
  benchmark::DoNotOptimize(bytes.value().data());
}

// The reference: the drawing opened on its canvas, the exported picture painted and scaled.
void fullRender(const std::string& path) {
  const auto e = Editor::create();
  e->canvas.withoutImageControl();
  if (!loadDrawing(*e, path)) return;
  showExportPicture(e->frameView(), e->screen());
  const std::vector<uint8_t> bytes =
      encodePng(thumbnailOf(e->canvas.heldPicture(), kThumbnailSize));
  benchmark::DoNotOptimize(bytes.data());
}

void report(benchmark::State& state, const ChildCost& cost) {
  if (cost.cpuSeconds < 0) return state.SkipWithError("the child failed");
  state.SetIterationTime(cost.cpuSeconds);
  state.counters["PeakMiB"] = cost.peakMiB;
}

void BM_Thumbnail(benchmark::State& state, Kind kind, int width, int height, int how) {
  const std::string path = drawingFile(kind, width, height);
  const std::string out = path + ".png";
  for (auto _ : state) {
    switch (how) {
      case 0:
        report(state, costOf([&] { drawn(path); }));
        break;
      case 1:
        report(state, costOf([&] { fullRender(path); }));
        break;
      default:
        report(state, costOf({}, {SORINE_EXPORT_PATH, "--thumbnail", std::to_string(kThumbnailSize),
                                  path, out}));
    }
  }
}

void registerAll() {
  struct Drawing {
    const char* name;
    Kind kind;
    int width, height;
  };
  const Drawing drawings[] = {
      {"CrossingThrice/10000x10000", Kind::CrossingThrice, 10000, 10000},
      {"CrossingThrice/800x600", Kind::CrossingThrice, 800, 600},
      {"Spread/10000x10000", Kind::Spread, 10000, 10000},
      {"EmptyShape48Bytes/10000x10000", Kind::EmptyShape, 10000, 10000},
  };
  const char* hows[] = {"Drawn", "FullRender", "Program"};
  for (const Drawing& d : drawings)
    for (int how = 0; how < 3; ++how)
      benchmark::RegisterBenchmark((std::string("Thumbnail/") + hows[how] + "/" + d.name).c_str(),
                                   [d, how](benchmark::State& state) {
                                     BM_Thumbnail(state, d.kind, d.width, d.height, how);
                                   })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3)
          ->Repetitions(3)
          ->ReportAggregatesOnly(true);
}

}  // namespace
}  // namespace sorine::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sorine::bench::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
