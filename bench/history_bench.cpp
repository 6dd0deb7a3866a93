// The undo history with the full store (1000 shapes of 49 nodes) on a 10000 x 10000 canvas:
//   HistoryStep/record   recording one drag step: begin() at the press, the node moved, finish()
//                        at the release;
//   HistoryStep/none     the same node moved with no step recorded, in the same run;
//   HistoryMemory        1000 whole drags (press, move, release) of the nodes of one shape,
//                        then the history's heap: what malloc holds for it (heap_MB) and what
//                        it counts itself (counted_MB).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "FullStore.h"
#include "editing/EditModePointer.h"
#include "editing/PointerHandlers.h"
#include "editing/ShapeManagerHandlers.h"
#include "editor/Steps.h"

namespace sorine::bench {
namespace {

constexpr int kSide = 10000;

// Moves node 20 of the selected shape by one pixel back and forth, as a drag step writes it.
void moveNode(Editor& e, int step) {
  const int s = e.controls.selectedShape();
  TBItem& n = e.buffer.BItem[20];
  dragStep(n, pkAnchor, n.X + ((step & 1) ? 1 : -1), n.Y, false);
  BItemPushs(e.drawing, s, e.buffer);
}

void historyStep(benchmark::State& state, bool record) {
  auto e = fullStoreEditor(kSide, kSide, Spread::LocalShapes);
  ListBox1Click(*e, 500);
  int step = 0;
  for (auto _ : state) {
    ++step;
    if (record) e->history.begin(*e);
    moveNode(*e, step);
    if (record) e->history.finish(*e, steps::kNodeMoved, false);
  }
  state.counters["steps_kept"] = static_cast<double>(e->history.size());
}

void historyMemory(benchmark::State& state) {
  for (auto _ : state) {
    auto e = fullStoreEditor(kSide, kSide, Spread::LocalShapes);
    ListBox1Click(*e, 500);
    const size_t before = mallinfo2().uordblks;
    for (int k = 0; k < 1000; ++k) {
      const TBItem n = e->drawing.records(500)[k % 49];
      Image1MouseDown(*e, n.X, n.Y);
      Image1MouseMove(*e, n.X + 3, n.Y + 2, false);
      Image1MouseUp(*e, n.X + 3, n.Y + 2);
    }
    const size_t after = mallinfo2().uordblks;
    state.counters["steps_kept"] = static_cast<double>(e->history.size());
    state.counters["heap_MB"] = static_cast<double>(after - before) / (1 << 20);
    state.counters["counted_MB"] = static_cast<double>(e->history.bytes()) / (1 << 20);
  }
}

BENCHMARK_CAPTURE(historyStep, record, true)->Name("HistoryStep/record");
BENCHMARK_CAPTURE(historyStep, none, false)->Name("HistoryStep/none");
BENCHMARK(historyMemory)->Name("HistoryMemory")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sorine::bench

BENCHMARK_MAIN();
