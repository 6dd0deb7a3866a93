// Drawing cost of a full store: every pointer move of a drag repaints all stored shapes in silver,
// so AllBezieG over 1000 shapes of 49 nodes (48 segments, 100 samples each) bounds how smoothly
// a drag can follow the pointer.

#include <benchmark/benchmark.h>

#include <memory>

#include "FullStore.h"
#include "editor/Editor.h"
#include "editor/Frames.h"
#include "render/CurveDrawing.h"

namespace sorine {
namespace {

using bench::fullStoreEditor;
using bench::kSegmentsPerStore;

void AllBezieGFullStore(benchmark::State& state) {
  const auto editor = fullStoreEditor();
  Canvas& c = editor->canvas;
  for (auto _ : state) {
    c.drawUnrecorded([&](Surface& s) { AllBezieG(s, editor->drawing); });
    benchmark::DoNotOptimize(c.DrawBitmap().bits());
    benchmark::ClobberMemory();
  }
  state.counters["segments/s"] =
      benchmark::Counter(kSegmentsPerStore, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(AllBezieGFullStore)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole repaint of one drag step over a full store, drawn from scratch: clear, all shapes
// silver, the selected one black with its squares, presentation.
void DragRepaintFullStore(benchmark::State& state) {
  const auto editor = fullStoreEditor();
  Editor& e = *editor;
  // Clearing the image control's area takes the whole way every time, as a commit does: every
  // stored shape drawn, the whole picture presented; no kept picture.
  constexpr Frame kRepaint{Frame::Clear::ImageArea, Frame::Stored::Silver,
                           Frame::Focus::BufferAsSelected, Frame::Markers::None};
  for (auto _ : state) {
    showFrame(e.frameView(), e.screen(), kRepaint);
    benchmark::DoNotOptimize(e.canvas.heldPicture().bits());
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
