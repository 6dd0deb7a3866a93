// Zoomed out on the full store (1000 shapes of 49 nodes spread over a 10000 x 10000 canvas), the
// core's side of the image window:
//
// - ZoomDragStep: one pointer move of a drag of an anchor or a handle, with the presentation's
//   reduction of the pixels it changed, at the zoom that fits the canvas in the image window
//   (1/32: 313 x 313 device pixels in the window's 321 x 321), beside the same step at 100 %
//   holding the window's part of the picture, in the same run: with no zoomed-out view since
//   the drawing was shown (no ink map), and after one (the presentations keep the map).
// - ZoomChange: the first frame after a change of zoom: the whole view reduced at the new zoom,
//   from 1/32 to 3/64 and back, and at 100 % the window's part of the picture taken anew.
//
// The window's own painting of those pixels is in sorine_present_bench.

#include <benchmark/benchmark.h>

#include "DragStart.h"
#include "FullStore.h"
#include "editing/PointerHandlers.h"
#include "editing/ShapeManagerHandlers.h"
#include "render/ZoomView.h"

namespace sorine::bench {
namespace {

constexpr int kSide = 10000;
constexpr int kWindow = 321;  // the image window's view at its first size, in logical pixels

// The image window's view at `zoom` on a screen of scale 1, its first pixel at the picture's.
void showWindow(Editor& e, Zoom zoom, int64_t scroll = 0) {
  if (zoom.factor() >= 1) {
    e.canvas.showReducedView({});
    e.canvas.showPictureArea(
        {static_cast<int32_t>(scroll), 0, static_cast<int32_t>(scroll) + kWindow, kWindow});
    return;
  }
  const int shown = std::min(kWindow, zoomedLength(kSide, zoom));
  e.canvas.showPictureArea({});
  e.canvas.showReducedView(
      {zoomedAxis(-scroll, zoom, 1), zoomedAxis(0, zoom, 1), DeviceArea{0, 0, shown, shown}});
}

enum class Drag { Anchor, Handle };

void BM_ZoomDragStep(benchmark::State& state) {
  const auto drag = static_cast<Drag>(state.range(0));
  const Zoom zoom = Zoom::atLevel(static_cast<int>(state.range(1)));
  auto e = fullStoreEditor(kSide, kSide);
  const auto [x, y] = selectDragStart(*e, drag == Drag::Handle);
  // At 100 % the window shows the dragged node, as when a user drags it.
  showWindow(*e, zoom, zoom.isActualSize() ? std::max(0, x - kWindow / 2) : 0);
  Image1MouseDown(*e, x, y);
  Image1MouseMove(*e, x + 1, y + 1, false);  // the first step renews the kept picture
  if (state.range(2)) {                      // zoomed out and back since
    showWindow(*e, Zoom::atLevel(2));
    showWindow(*e, zoom, zoom.isActualSize() ? std::max(0, x - kWindow / 2) : 0);
  }
  int step = 0;
  for (auto _ : state) {
    ++step;
    Image1MouseMove(*e, x + (step & 15), y - (step & 7), false);
    benchmark::DoNotOptimize(e->canvas.reducedPicture().pixels());
  }
  state.SetLabel(zoom.percentText());
}

void BM_ZoomChange(benchmark::State& state) {
  const Zoom first = Zoom::atLevel(static_cast<int>(state.range(0)));
  const Zoom second = Zoom::atLevel(static_cast<int>(state.range(1)));
  auto e = fullStoreEditor(kSide, kSide);
  ListBox1Click(*e, 500);  // a frame presented whole
  bool atFirst = false;
  int64_t scroll = 0;
  for (auto _ : state) {
    atFirst = !atFirst;
    // At 100 % the view moves to another part each time, which is then taken anew.
    if (first.isActualSize()) scroll = (scroll + 4000) % (kSide - kWindow);
    showWindow(*e, atFirst ? first : second, scroll);
    benchmark::DoNotOptimize(e->canvas.reducedPicture().pixels());
    benchmark::DoNotOptimize(e->canvas.heldPicture().bits());
  }
}

// The first frame after zooming out from 100 %, when the canvas was presented whole since the
// last zoomed-out view (a shape selected): the ink map is made anew from the whole canvas.
void BM_ZoomOutAfterWholeFrame(benchmark::State& state) {
  auto e = fullStoreEditor(kSide, kSide);
  int shape = 0;
  for (auto _ : state) {
    state.PauseTiming();
    showWindow(*e, Zoom());
    ListBox1Click(*e, shape = (shape + 1) % 1000);  // a frame presented whole
    state.ResumeTiming();
    showWindow(*e, Zoom::atLevel(2));
    benchmark::DoNotOptimize(e->canvas.reducedPicture().pixels());
  }
}

BENCHMARK(BM_ZoomDragStep)
    ->ArgNames({"handle", "level", "mapped"})
    ->Args({0, 2, 1})   // the anchor, at fit (1/32)
    ->Args({0, 12, 0})  // the same at 100 %
    ->Args({0, 12, 1})  // the same at 100 %, zoomed out before
    ->Args({1, 2, 1})
    ->Args({1, 12, 0})
    ->Args({1, 12, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

BENCHMARK(BM_ZoomChange)
    ->ArgNames({"from", "to"})
    ->Args({2, 3})    // 1/32 and 3/64, in turn
    ->Args({12, 12})  // 100 %, the view moved to a part not held
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

BENCHMARK(BM_ZoomOutAfterWholeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace sorine::bench

BENCHMARK_MAIN();
