// sorine-export's way of exporting the full spread store on a 10000 x 10000 canvas: from the
// file's contents, the picture a bit a pixel, written a block of rows at a time ("contents"),
// beside the editor's way, which opens the drawing onto its canvas and writes the canvas
// ("editor"), in BMP, PNG and SVG, to a file and to a pipe as standard output would be. Each
// export runs in a child process of its own, so that its peak resident memory is its own:
// the counter peak_MB. The time is the child's, from fork to exit, file flush included.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ChildCost.h"
#include "FullStore.h"
#include "filecommands/DrawingCommands.h"
#include "filecommands/PictureExport.h"
#include "files/SafeFile.h"

namespace sorine::bench {
namespace {

constexpr int kSide = 10000;

// A scratch folder holding the full spread store on the largest canvas, made once.
class Drawings {
 public:
  Drawings() {
    char pattern[] = "/tmp/sorine-export-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    dir_ = pattern;
    saveDrawing(*fullStoreEditor(kSide, kSide, Spread::WholeCanvas), input());
  }
  ~Drawings() { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string input() const { return dir_ + "/full.srn"; }
  std::string output(PictureFormat format) const { return dir_ + "/out." + extensionOf(format); }

 private:
  std::string dir_;
};

const Drawings& drawings() {
  static const Drawings d;
  return d;
}

enum class Way { Contents, Editor };
enum class Target { File, Pipe };

// The export the child makes; its exit status says whether it worked.
void exportInChild(Way way, PictureFormat format, Target target) {
  const Drawings& d = drawings();
  if (way == Way::Editor) {
    const auto e = Editor::create();
    e->canvas.withoutImageControl();
    if (!loadNamed(*e, d.input())) std::_Exit(1);
    if (target == Target::File) {
      exportPicture(e->editing(), d.output(format), format);
    } else {
      const std::vector<uint8_t> bytes = exportedBytes(e->editing(), format);
      if (::write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) std::_Exit(1);
    }
    std::_Exit(0);
  }
  const auto contents = readDrawingNamed(d.input());
  if (!contents) std::_Exit(1);
  if (target == Target::File) {
    exportContents(contents.value(), d.output(format), format);
  } else {
    exportContents(contents.value(), format, [](std::span<const uint8_t> bytes) {
      if (::write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) std::_Exit(1);
    });
  }
  std::_Exit(0);
}

void BM_ExportFullStore10000(benchmark::State& state, Way way, PictureFormat format,
                             Target target) {
  drawings();  // made before the timing
  double peakMiB = 0;
  for (auto _ : state) {
    const ChildCost cost = costOf([&] {
      // The pipe's reader: /dev/null takes what standard output gets.
      if (target == Target::Pipe && !::freopen("/dev/null", "w", stdout)) std::_Exit(1);
      exportInChild(way, format, target);
    });
    if (cost.wallSeconds < 0) state.SkipWithError("the export failed");
    state.SetIterationTime(std::max(cost.wallSeconds, 0.0));
    peakMiB = std::max(peakMiB, cost.peakMiB);
  }
  state.counters["peak_MB"] = peakMiB;
}

void registerAll() {
  for (Way way : {Way::Contents, Way::Editor})
    for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Svg})
      for (Target target : {Target::File, Target::Pipe}) {
        const std::string name = std::string("ExportFullStore10000/") +
                                 (way == Way::Contents ? "contents/" : "editor/") +
                                 extensionOf(format) + (target == Target::File ? "/file" : "/pipe");
        benchmark::RegisterBenchmark(name.c_str(), BM_ExportFullStore10000, way, format, target)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly();
      }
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
