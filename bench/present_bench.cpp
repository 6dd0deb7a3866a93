// Event to picture in the real windows: one pointer move of a drag over a full store spread over
// canvases from 800 x 600 to 10000 x 10000 (the argument pair; a third argument of 1 zooms the
// image window to fit the canvas), from the mouse event reaching the image control to the
// repainted picture handed to the window system; and a change of zoom to its first frame. Run it on
// a real X server (for instance under Xvfb with QT_QPA_PLATFORM=xcb) to include the upload of the
// picture; offscreen measures the rest.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <fstream>
#include <string>

#include "FullStore.h"
#include "editing/ShapeManagerHandlers.h"
#include "ui/ImageWindow.h"
#include "ui/Program.h"

namespace sorine::bench {
namespace {

// As the window system delivers it: the pointer also in the window's coordinates, from which
// the image control takes it.
void send(QWidget* target, QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(p), QPointF(target->mapTo(target->window(), p)),
                    target->mapToGlobal(QPointF(p)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The resident memory of this process, in MiB, as the kernel reports it.
double residentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kib = 0;
  while (status >> key)
    if (key == "VmRSS:" && status >> kib) break;
  return kib / 1024;
}

void BM_DragStepInTheWindow(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  // With a third argument of 1, the image window zoomed to fit the canvas.
  const bool fit = state.range(2) != 0;
  const auto editor = Editor::create();
  ui::Program program(*editor, {});
  program.start();
  // The full store goes in after the windows' start-up has reset the editor.
  Editor& e = *editor;
  fillFullStore(e, width, height);
  program.calls().run([width, height](Editor& ed) {
    ed.canvas.setImage1Width(width);
    ed.canvas.setImage1Height(height);
    ed.canvas.takeSurface(Surface(width, height));
    ed.host().showImageWindow();
    ListBox1Click(ed, 500);
  });
  // The image window as large as an 800 x 600 canvas needs: larger canvases scroll.
  program.form2().resize(kWidth + 40, kHeight + 40);
  QApplication::processEvents();

  if (fit) program.form2().fitToWindow();
  QApplication::processEvents();
  QWidget* image = program.form2().findChild<QWidget*>(QStringLiteral("Image1"));
  const TBItem& n = e.drawing.records(500)[20];
  const double zoom = program.form2().zoom().factor();
  // The node's pixel: at a zoom, the logical pixel that shows it.
  const QPoint anchor(static_cast<int>(n.X * zoom), static_cast<int>(n.Y * zoom));
  // The dragged node in view, as it is when a user drags it.
  if (auto* scroll = program.form2().findChild<QScrollArea*>())
    scroll->ensureVisible(anchor.x(), anchor.y());
  QApplication::processEvents();
  send(image, QEvent::MouseButtonPress, anchor, Qt::LeftButton);
  send(image, QEvent::MouseMove, anchor + QPoint(1, 1), Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    ++step;
    send(image, QEvent::MouseMove, anchor + QPoint(step & 15, -(step & 7)), Qt::LeftButton);
  }
  send(image, QEvent::MouseButtonRelease, anchor, Qt::NoButton);
  state.SetLabel(QApplication::platformName().toStdString() + " " +
                 program.form2().zoom().percentText());
  // The whole program with a full store, its kept picture and the windows.
  state.counters["resident_MiB"] = residentMiB();
}

BENCHMARK(BM_DragStepInTheWindow)
    ->Args({800, 600, 0})
    ->Args({2000, 1500, 0})
    ->Args({4000, 3000, 0})
    ->Args({10000, 7500, 0})
    ->Args({10000, 10000, 0})
    ->Args({10000, 10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// A change of zoom on the full store spread over 10000 x 10000, to its first frame on the
// screen: from fit (3/64 in the 840 x 640 window) one step out and back, each repainted at once.
void BM_ZoomChangeInTheWindow(benchmark::State& state) {
  const auto editor = Editor::create();
  ui::Program program(*editor, {});
  program.start();
  Editor& e = *editor;
  fillFullStore(e, 10000, 10000);
  program.calls().run([](Editor& ed) {
    ed.canvas.setImage1Width(10000);
    ed.canvas.setImage1Height(10000);
    ed.canvas.takeSurface(Surface(10000, 10000));
    ed.host().showImageWindow();
    ListBox1Click(ed, 500);
  });
  program.form2().resize(kWidth + 40, kHeight + 40);
  program.form2().fitToWindow();
  QApplication::processEvents();
  bool out = false;
  for (auto _ : state) {
    out = !out;
    if (out)
      program.form2().zoomOut();
    else
      program.form2().zoomIn();
    program.form2().repaint();
  }
  state.SetLabel(QApplication::platformName().toStdString());
  state.counters["resident_MiB"] = residentMiB();
}

BENCHMARK(BM_ZoomChangeInTheWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace sorine::bench

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  sorine::ui::prepareApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
