// Drawing cost of a full store: every pointer move of a drag repaints all stored shapes in silver,
// so AllBezieG over 1000 shapes of 49 nodes (48 segments, 100 samples each) bounds how smoothly
// a drag can follow the pointer.

#include <benchmark/benchmark.h>

#include <memory>

#include "FullStore.h"
#include "model/Editor.h"
#include "render/CurveDrawing.h"
#include "render/Presentation.h"

namespace sorine {
namespace {

using bench::fullStoreEditor;
using bench::kSegmentsPerStore;

void AllBezieGFullStore(benchmark::State& state) {
  const auto editor = fullStoreEditor();
  for (auto _ : state) {
    AllBezieG(*editor);
    benchmark::DoNotOptimize(editor->DrawBitmap.bits());
    benchmark::ClobberMemory();
  }
  state.counters["segments/s"] =
      benchmark::Counter(kSegmentsPerStore, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(AllBezieGFullStore)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole repaint of one drag step over a full store: clear, all shapes silver, the selected
// one black with its squares, presentation.
void DragRepaintFullStore(benchmark::State& state) {
  const auto editor = fullStoreEditor();
  Editor& e = *editor;
  for (auto _ : state) {
    clearSurface(e);
    AllBezieG(e);
    Bezie3(e);
    scflash(e);
    benchmark::DoNotOptimize(e.Picture.bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DragRepaintFullStore)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sorine

BENCHMARK_MAIN();
