// One pointer move of a drag with a full store on an 800 x 600 canvas: the kept-layer path
// against the full repaint that redraws every stored shape at every step.

#include <benchmark/benchmark.h>

#include "FullStore.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "editing/ShapeManagerHandlers.h"

namespace sorine::bench {
namespace {

enum class Drag { Anchor, Handle, Add };

void dragStep(benchmark::State& state, Drag drag, bool fullRepaint) {
  auto e = fullStoreEditor();
  e->canvas.fullRepaint = fullRepaint;
  ListBox1Click(*e, 500);
  const TBItem& n = e->drawing.records(500)[20];
  int x = n.X, y = n.Y;
  if (drag == Drag::Handle) {
    ChoiceChange(*e, 20, "20");
    x = n.H1X, y = n.H1Y;
  }
  if (drag == Drag::Add) {
    SpeedButton5Click(*e);
    for (int i = 0; i < 20; ++i) {
      Image1MouseDown(*e, 10 * i, 300);
      Image1MouseUp(*e, 10 * i + 5, 310);
    }
    x = 400, y = 300;
  }
  Image1MouseDown(*e, x, y);
  Image1MouseMove(*e, x + 1, y + 1, false);  // the first step builds the kept layer
  int step = 0;
  for (auto _ : state) {
    ++step;
    Image1MouseMove(*e, x + (step & 15), y - (step & 7), false);
    benchmark::DoNotOptimize(e->canvas.picture().bits());
  }
}

void BM_AnchorDragStep(benchmark::State& s) {
  dragStep(s, Drag::Anchor, false);
}
void BM_AnchorDragStep_FullRepaint(benchmark::State& s) {
  dragStep(s, Drag::Anchor, true);
}
void BM_HandleDragStep(benchmark::State& s) {
  dragStep(s, Drag::Handle, false);
}
void BM_HandleDragStep_FullRepaint(benchmark::State& s) {
  dragStep(s, Drag::Handle, true);
}
void BM_AddDragStep(benchmark::State& s) {
  dragStep(s, Drag::Add, false);
}
void BM_AddDragStep_FullRepaint(benchmark::State& s) {
  dragStep(s, Drag::Add, true);
}

BENCHMARK(BM_AnchorDragStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_AnchorDragStep_FullRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_HandleDragStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_HandleDragStep_FullRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_AddDragStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_AddDragStep_FullRepaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace sorine::bench

BENCHMARK_MAIN();
