// The image window zoomed: the 表示 menu's commands and their keys, the title that names the
// zoom, what the window shows zoomed in (with its pixel grid from 800 % up) and out, and where
// the pointer lands.

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "render/PixelGrid.h"
#include "support/WholePicture.h"
#include "ui/ImageWindow.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

struct Fixture {
  RunningProgram p;
  ui::TForm2& form2 = p.program.form2();
  QWidget& image1 = child<QWidget>(form2, "Image1");

  explicit Fixture(int preset) {
    p.core([preset](Editor& e) {
      RadioGroup1Click(e.controls.Form3, preset);
      mustBeDone(SizeButton1Click(e));
      // Corners laid in add mode: a black chain with its squares.
      SpeedButton5Click(e);
      for (const QPoint at : {QPoint(20, 30), QPoint(300, 200), QPoint(40, 290)}) {
        Image1MouseDown(e, at.x(), at.y());
        Image1MouseUp(e, at.x(), at.y());
      }
    });
  }
  void zoomTo(int level) { form2.zoomAbout(Zoom::atLevel(level), QPointF(0, 0)); }
};

// What a zoomed-out window must show, written out from the rule: each displayed pixel the
// inkiest of the canvas pixels it covers, fuchsia over black over silver over white.
QImage reducedByHand(const QImage& picture, int factor) {
  const QRgb order[] = {qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(0, 0, 0), qRgb(255, 0, 255)};
  QImage out((picture.width() + factor - 1) / factor, (picture.height() + factor - 1) / factor,
             QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      long inkiest = 0;
      for (int v = y * factor; v < std::min(picture.height(), (y + 1) * factor); ++v)
        for (int u = x * factor; u < std::min(picture.width(), (x + 1) * factor); ++u) {
          const long rank = std::find(order, order + 4, picture.pixel(u, v)) - order;
          if (rank == 4) return {};  // a colour the picture should not hold
          inkiest = std::max(inkiest, rank);
        }
      out.setPixel(x, y, order[inkiest]);
    }
  return out;
}

}  // namespace

class TestZoom : public QObject {
  Q_OBJECT

 private slots:
  void commandsAndKeysZoomAndTheTitleNamesIt();
  void zoomedInEachCanvasPixelIsASquare();
  void zoomedOutEachPixelShowsTheInkiestOfItsBlock();
  void thePointerLandsOnTheCanvasPixelShownAtEveryZoom();
};

void TestZoom::commandsAndKeysZoomAndTheTitleNamesIt() {
  Fixture f(0);  // 320 x 320
  QCOMPARE(f.form2.windowTitle(), QStringLiteral("Images"));
  QWidget& form1 = f.p.program.form1();
  const struct {
    const char* action;
    const char* text;
    QKeySequence key;
    double factor;
    const char* title;
  } steps[] = {
      {"ZoomIn1", "拡大表示(&Z)", QKeySequence(Qt::CTRL | Qt::Key_Plus), 1.5, "Images (150%)"},
      {"ZoomIn1", "拡大表示(&Z)", QKeySequence(Qt::CTRL | Qt::Key_Equal), 2, "Images (200%)"},
      {"ActualSize1", "等倍表示(&A)", QKeySequence(Qt::CTRL | Qt::Key_0), 1, "Images"},
      {"ZoomOut1", "縮小表示(&O)", QKeySequence(Qt::CTRL | Qt::Key_Minus), 0.75, "Images (75%)"},
      // 320 x 320 fits the 321 x 321 view at 100 %.
      {"FitToWindow1", "ウインドゥに合わせる(&W)", QKeySequence(Qt::CTRL | Qt::Key_9), 1, "Images"},
  };
  for (const auto& s : steps) {
    auto& action = child<QAction>(form1, s.action);
    QCOMPARE(action.text(), QString::fromUtf8(s.text));
    QVERIFY(action.shortcuts().contains(s.key));
    // The image window takes the keys too.
    QVERIFY(f.form2.actions().contains(&action));
    action.trigger();
    QCOMPARE(f.form2.zoom().factor(), s.factor);
    QCOMPARE(f.form2.windowTitle(), QString::fromUtf8(s.title));
    QCOMPARE(f.image1.size(),
             QSize(zoomedLength(320, f.form2.zoom()), zoomedLength(320, f.form2.zoom())));
  }
  // Zoomed out, a press reaches as far on the screen as at 100 %.
  f.zoomTo(4);  // 1/16
  QCOMPARE(f.p.e().pointer.reach().anchor, 32);
  QCOMPARE(f.p.e().pointer.reach().handle, 48);
  f.zoomTo(Zoom::kActualSizeLevel);
  QCOMPARE(f.p.e().pointer.reach().anchor, kAnchorReach);
}

void TestZoom::zoomedInEachCanvasPixelIsASquare() {
  Fixture f(3);  // 800 x 600
  f.zoomTo(16);  // 400 %, the view at the canvas's corner
  auto& scrollBox = child<QScrollArea>(f.form2, "ScrollBox1");
  // What the scroll box shows scrolled to `scroll`.
  const auto shownAt = [&scrollBox](QPoint scroll) {
    scrollBox.horizontalScrollBar()->setValue(scroll.x());
    scrollBox.verticalScrollBar()->setValue(scroll.y());
    return scrollBox.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  for (const QPoint scroll : {QPoint(0, 0), QPoint(1203, 701)}) {
    const QImage onScreen = shownAt(scroll);
    const QImage picture = imageOf(wholePicture(f.p.e().canvas));
    // Nearest neighbour, each canvas pixel 4 x 4.
    const QImage expected = picture.scaled(picture.size() * 4).copy(QRect(scroll, onScreen.size()));
    QVERIFY(onScreen == expected);
    const PixelRect held = f.p.e().canvas.heldArea();
    QVERIFY2(held.right - held.left < 100 && held.bottom - held.top < 100, "held whole");
  }
  // From 800 % up, the faint grid on each canvas pixel's first column and row of device pixels;
  // the picture the core holds has none.
  f.zoomTo(18);
  for (const QPoint scroll : {QPoint(0, 0), QPoint(2403, 1701)}) {
    const QImage onScreen = shownAt(scroll);
    const QImage picture = imageOf(wholePicture(f.p.e().canvas));
    QImage expected = picture.scaled(picture.size() * 8).copy(QRect(scroll, onScreen.size()));
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        if ((scroll.x() + x) % 8 == 0 || (scroll.y() + y) % 8 == 0)
          expected.setPixel(x, y, gridWord(expected.pixel(x, y)));
    QVERIFY(onScreen == expected);
  }
}

void TestZoom::zoomedOutEachPixelShowsTheInkiestOfItsBlock() {
  Fixture f(3);  // 800 x 600
  for (const auto& [level, factor] : {std::pair{8, 4}, std::pair{4, 16}, std::pair{0, 64}}) {
    f.zoomTo(level);
    const QImage shown = shownImage(f.image1);
    QCOMPARE(shown.size(), QSize((800 + factor - 1) / factor, (600 + factor - 1) / factor));
    QVERIFY(shown == reducedByHand(imageOf(wholePicture(f.p.e().canvas)), factor));
    // The full-size picture is not held meanwhile.
    const PixelRect held = f.p.e().canvas.heldArea();
    QVERIFY(held.right - held.left <= 2 && held.bottom - held.top <= 2);
  }
}

void TestZoom::thePointerLandsOnTheCanvasPixelShownAtEveryZoom() {
  Fixture f(0);
  QWindow* window = windowOf(f.image1);
  const struct {
    int level;
    QPoint at;  // a point of Image1
    QPoint canvas;
  } cases[] = {
      {16, {123, 45}, {30, 11}},  {16, {124, 47}, {31, 11}},  // 400 %
      {13, {3, 4}, {2, 2}},       {13, {2, 5}, {1, 3}},       // 150 %
      {8, {12, 7}, {48, 28}},     {8, {0, 79}, {0, 316}},     // 25 %: the first of 4 x 4
      {11, {4, 5}, {5, 6}},                                   // 75 %
      {12, {123, 45}, {123, 45}},                             // 100 %
  };
  for (const auto& c : cases) {
    f.zoomTo(c.level);
    QTest::mouseMove(window, windowPoint(f.image1, c.at));
    QCOMPARE(child<QLabel>(f.p.program.form4(), "Label5").text(), QString::number(c.canvas.x()));
    QCOMPARE(child<QLabel>(f.p.program.form4(), "Label7").text(), QString::number(c.canvas.y()));
  }
}

SORINE_UI_TEST_MAIN(TestZoom)
#include "zoom_test.moc"
