// Opening, saving and exporting the largest drawing: 1000 shapes of 49 nodes (about 1.6 MB) on an
// 800 x 600 canvas. Saving includes the flush to disk that makes it safe.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "FullStore.h"
#include "editor/Editor.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "files/DrawingFile.h"
#include "files/SafeFile.h"

namespace {

using namespace sorine;

class FixedHost : public EditorHost {
 public:
  explicit FixedHost(std::string path) : path_(std::move(path)) {}
  bool imageWindowVisible() const override { return true; }
  std::optional<std::string> askSaveFileName(const FileDialogSettings&) override { return path_; }
  std::optional<std::string> askOpenFileName(const FileDialogSettings&) override { return path_; }

 private:
  std::string path_;
};

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorine-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

using bench::fullStoreEditor;

void BM_SaveLargest(benchmark::State& state) {
  ScratchDir dir;
  FixedHost host(dir.file("largest.srn"));
  const auto e = fullStoreEditor();
  e->attachedHost = &host;
  for (auto _ : state) dsave(*e, e->host());
}

void BM_OpenLargest(benchmark::State& state) {
  ScratchDir dir;
  FixedHost host(dir.file("largest.srn"));
  const auto source = fullStoreEditor();
  source->attachedHost = &host;
  dsave(*source, source->host());
  const auto e = Editor::create();
  e->attachedHost = &host;
  for (auto _ : state) {
    const Outcome opened = dload(*e);  // read, check, take over and repaint 1000 shapes
    if (!opened) {
      state.SkipWithError(opened.message().c_str());
      break;
    }
  }
}

// The full store spread over a 10000 x 10000 canvas: read, check, take over and repaint.
void BM_OpenLargestOnTheLargestCanvas(benchmark::State& state) {
  ScratchDir dir;
  FixedHost host(dir.file("huge.srn"));
  {
    const auto source = fullStoreEditor(10000, 10000);
    saveDrawing(*source, dir.file("huge.srn"));
  }
  for (auto _ : state) {
    const auto e = Editor::create();
    e->attachedHost = &host;
    const Outcome opened = dload(*e);
    if (!opened) {
      state.SkipWithError(opened.message().c_str());
      break;
    }
  }
}

void BM_ReadAndCheckLargest(benchmark::State& state) {
  ScratchDir dir;
  FixedHost host(dir.file("largest.srn"));
  const auto source = fullStoreEditor();
  source->attachedHost = &host;
  dsave(*source, source->host());
  for (auto _ : state) {
    const auto bytes = readWholeFile(dir.file("largest.srn"));
    benchmark::DoNotOptimize(decodeDrawing(bytes, "largest.srn"));
  }
}

void BM_ExportLargestAsBmp(benchmark::State& state) {
  ScratchDir dir;
  FixedHost host(dir.file("largest.bmp"));
  const auto e = fullStoreEditor();
  e->attachedHost = &host;
  for (auto _ : state) {
    if (!bsave(*e)) state.SkipWithError("the export was refused");  // black repaint, 1.4 MB
  }
}

BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_OpenLargestOnTheLargestCanvas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ReadAndCheckLargest)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ExportLargestAsBmp)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
