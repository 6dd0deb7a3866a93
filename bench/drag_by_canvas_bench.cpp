// DragStepByCanvas: one pointer move of a drag with a full store (1000 shapes of 49 nodes) on
// canvases from 800 x 600 to 10000 x 10000, for an anchor, a handle and an add-mode drag, each
// beside the full repaint of the same step in the same run. Two stores: shapes spread over the
// whole canvas, and local shapes (each inside a 200 x 200 box).

#include <benchmark/benchmark.h>

#include <string>

#include "DragStart.h"
#include "FullStore.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "editing/ShapeManagerHandlers.h"
#include "editor/Frames.h"

namespace sorine::bench {
namespace {

enum class Drag { Anchor, Handle, Add };

struct CanvasSize {
  int width, height;
};

void dragStep(benchmark::State& state, Drag drag, CanvasSize canvas, Spread spread,
              bool fullRepaint) {
  auto e = fullStoreEditor(canvas.width, canvas.height, spread);
  auto [x, y] = selectDragStart(*e, drag == Drag::Handle);
  if (drag == Drag::Add) {
    SpeedButton5Click(*e);
    const int left = canvas.width / 4, row = canvas.height / 2;
    for (int i = 0; i < 20; ++i) {
      Image1MouseDown(*e, left + 10 * i, row);
      Image1MouseUp(*e, left + 10 * i + 5, row + 10);
    }
    x = left + 250, y = row;
  }
  Image1MouseDown(*e, x, y);
  Image1MouseMove(*e, x + 1, y + 1, false);  // the first step renews the kept picture
  if (fullRepaint) {
    // The same frame drawn the whole way, as with nothing kept: clearing the image control's
    // area (as a commit does) draws every stored shape and presents the whole picture. What
    // changes from step to step costs nothing beside that.
    const Frame whole = drag == Drag::Add
                            ? Frame{Frame::Clear::ImageArea, Frame::Stored::Silver,
                                    Frame::Focus::LaidChain, Frame::Markers::NodeBeingLaid}
                            : Frame{Frame::Clear::ImageArea, Frame::Stored::Silver,
                                    Frame::Focus::BufferAsSelected, Frame::Markers::SelectedNode};
    for (auto _ : state) {
      showFrame(e->frameView(), e->screen(), whole);
      benchmark::DoNotOptimize(e->canvas.heldPicture().bits());
    }
    return;
  }
  int step = 0;
  for (auto _ : state) {
    ++step;
    Image1MouseMove(*e, x + (step & 15), y - (step & 7), false);
    benchmark::DoNotOptimize(e->canvas.heldPicture().bits());
  }
}

void registerAll() {
  const CanvasSize canvases[] = {
      {800, 600}, {2000, 1500}, {4000, 3000}, {10000, 7500}, {10000, 10000}};
  const std::pair<Drag, const char*> drags[] = {
      {Drag::Anchor, "anchor"}, {Drag::Handle, "handle"}, {Drag::Add, "add"}};
  const std::pair<Spread, const char*> spreads[] = {{Spread::WholeCanvas, "spread"},
                                                    {Spread::LocalShapes, "local"}};
  for (const auto& [spread, spreadName] : spreads) {
    for (const CanvasSize& c : canvases) {
      for (const auto& [drag, dragName] : drags) {
        for (bool full : {false, true}) {
          const std::string name = std::string("DragStepByCanvas/") + spreadName + "/" +
                                   std::to_string(c.width) + "x" + std::to_string(c.height) + "/" +
                                   dragName + (full ? "/full_repaint" : "/step");
          auto* b = benchmark::RegisterBenchmark(
              name.c_str(), [=](benchmark::State& s) { dragStep(s, drag, c, spread, full); });
          b->Unit(benchmark::kMicrosecond)->Repetitions(full ? 3 : 5)->ReportAggregatesOnly();
          // A full repaint of the largest canvases takes about a second.
          if (full) b->Iterations(c.width * c.height > 4'000'000 ? 2 : 10);
        }
      }
    }
  }
}

}  // namespace
}  // namespace sorine::bench

int main(int argc, char** argv) {
  sorine::bench::registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
