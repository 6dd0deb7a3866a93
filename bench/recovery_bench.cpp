// The recovery copy's cost on the GUI thread with a full store (1000 shapes of 49 nodes):
// the snapshot after a change of the drawing (every listed shape copied), the snapshot after a
// change of the selection alone (the drawing shared with the previous one), and the check for a
// change that follows every call into the editor. Beside them, the write that the copy's own
// thread makes of a full store: both files encoded, written and flushed to disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "FullStore.h"
#include "recovery/RecoveryCopy.h"

namespace sorine::bench {
namespace {

void snapshotAfterADrawingChange(benchmark::State& state) {
  auto e = fullStoreEditor();
  RecoverySnapshots snapshots;
  for (auto _ : state) {
    e->drawing.writeBack(500, e->drawing.records(500));  // as a drag step writes its shape back
    benchmark::DoNotOptimize(snapshots.take(*e));
  }
}
BENCHMARK(snapshotAfterADrawingChange)
    ->Name("RecoverySnapshot/full_store/drawing_changed")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void snapshotAfterASelectionChange(benchmark::State& state) {
  auto e = fullStoreEditor();
  RecoverySnapshots snapshots;
  int node = 0;
  for (auto _ : state) {
    e->pointer.selectPoint(node);  // a node picked, as the node selector picks one
    e->controls.setCurrentNode(node);
    node = (node + 1) % kNodesPerShape;
    benchmark::DoNotOptimize(snapshots.take(*e));
  }
}
BENCHMARK(snapshotAfterASelectionChange)
    ->Name("RecoverySnapshot/full_store/selection_changed")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The check after a pointer move over the image with no button held: nothing changed.
void changeCheck(benchmark::State& state) {
  auto e = fullStoreEditor();
  RecoverySnapshots snapshots;
  snapshots.take(*e);
  for (auto _ : state) benchmark::DoNotOptimize(snapshots.changed(*e));
}
BENCHMARK(changeCheck)
    ->Name("RecoveryChangeCheck/full_store")
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void writeFullStore(benchmark::State& state) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / "sorine-recovery-bench").string();
  {
    auto e = fullStoreEditor();
    RecoveryCopy copy(*Editor::create(), folder);
    for (auto _ : state) {
      e->drawing.writeBack(500, e->drawing.records(500));  // the drawing is written each time
      copy.writeNow(*e);
    }
    copy.removeOwnCopy();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(writeFullStore)
    ->Name("RecoveryWrite/full_store")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace sorine::bench

BENCHMARK_MAIN();
