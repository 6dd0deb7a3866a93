// Pointer work on the image window, sent through the window as real events are: nodes land in
// the store at image coordinates, also when the canvas is scrolled, and moves update the
// read-outs.

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "editing/PointerHandlers.h"
#include "support/WholePicture.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

struct Fixture {
  RunningProgram p;
  QWidget& image1 = child<QWidget>(p.program.form2(), "Image1");
  QWindow* window = nullptr;

  explicit Fixture(int preset) {
    p.core([preset](Editor& e) {
      RadioGroup1Click(e.controls.Form3, preset);
      mustBeDone(SizeButton1Click(e));
    });
    window = windowOf(image1);
  }

  // Press at `from`, move halfway and to `to`, release there: points of Image1.
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(window, Qt::LeftButton, {}, windowPoint(image1, from));
    QTest::mouseMove(window, windowPoint(image1, (from + to) / 2));
    QTest::mouseMove(window, windowPoint(image1, to));
    QTest::mouseRelease(window, Qt::LeftButton, {}, windowPoint(image1, to));
  }
  void click(const char* button) {
    QTest::mouseClick(&child<QToolButton>(p.program.form1(), button), Qt::LeftButton);
  }
};

}  // namespace

class TestPointer : public QObject {
  Q_OBJECT

 private slots:
  void dragsThroughTheWindowLayNodesThatOkStores();
  void scrolledCanvasKeepsImageCoordinates();
  void scrolledCanvasHoldsOnlyWhatTheWindowShows();
  void movesWithoutAButtonShowThePointer();
};

void TestPointer::dragsThroughTheWindowLayNodesThatOkStores() {
  Fixture f(0);
  QVERIFY(f.p.program.form2().isVisible());
  f.click("SpeedButton5");
  f.drag({50, 60}, {90, 40});
  QCOMPARE(f.p.e().buffer.nodeCount(), 1);
  QCOMPARE(child<QLabel>(f.p.program.form4(), "Label9").text(), QStringLiteral("1"));
  f.drag({200, 150}, {200, 150});  // a release on the press point: a corner node
  QCOMPARE(f.p.e().buffer.nodeCount(), 2);
  // While laying, the image window shows the curve the core drew.
  QVERIFY(!(wholePicture(f.p.e().canvas) == Surface(320, 320)));
  QVERIFY(shownImage(f.image1) == imageOf(wholePicture(f.p.e().canvas)));

  f.click("SpeedButton9");
  QCOMPARE(f.p.e().drawing.shapeCount(), 1);
  QCOMPARE(f.p.e().drawing.count(0), 2);
  const TBItem& first = f.p.e().drawing.nodes(0)[0];
  QCOMPARE(QPoint(first.X, first.Y), QPoint(50, 60));
  QCOMPARE(QPoint(first.H1X, first.H1Y), QPoint(90, 40));  // the release pulled the handle
  QCOMPARE(QPoint(first.H0X, first.H0Y), QPoint(10, 80));  // and its mirror
  const TBItem& corner = f.p.e().drawing.nodes(0)[1];
  QCOMPARE(QPoint(corner.X, corner.Y), QPoint(200, 150));
  QCOMPARE(QPoint(corner.H1X, corner.H1Y), QPoint(200, 150));
  QCOMPARE(child<QListWidget>(f.p.program.form4(), "ListBox1").count(), 1);
  QVERIFY(child<QToolButton>(f.p.program.form1(), "SpeedButton4").isChecked());
}

void TestPointer::scrolledCanvasKeepsImageCoordinates() {
  Fixture f(3);  // 800 x 600 in the 325 x 325 window
  auto& scrollBox = child<QScrollArea>(f.p.program.form2(), "ScrollBox1");
  QVERIFY(scrollBox.horizontalScrollBar()->maximum() > 0);
  scrollBox.horizontalScrollBar()->setValue(400);
  scrollBox.verticalScrollBar()->setValue(250);
  QCOMPARE(f.image1.pos(), QPoint(-400, -250));

  f.click("SpeedButton5");
  f.drag({500, 300}, {500, 300});
  f.drag({600, 400}, {600, 400});
  f.click("SpeedButton9");
  QCOMPARE(f.p.e().drawing.count(0), 2);
  QCOMPARE(QPoint(f.p.e().drawing.nodes(0)[0].X, f.p.e().drawing.nodes(0)[0].Y), QPoint(500, 300));
  QCOMPARE(QPoint(f.p.e().drawing.nodes(0)[1].X, f.p.e().drawing.nodes(0)[1].Y), QPoint(600, 400));
}

// An 800 x 600 canvas in the 325 x 325 window: the picture is held for the part the window
// shows, and every scroll position shows the picture's pixels there.
void TestPointer::scrolledCanvasHoldsOnlyWhatTheWindowShows() {
  Fixture f(3);
  f.p.core([](Editor& e) {
    SpeedButton5Click(e);
    for (const QPoint at : {QPoint(20, 20), QPoint(780, 580), QPoint(780, 20), QPoint(20, 580)}) {
      Image1MouseDown(e, at.x(), at.y());
      Image1MouseMove(e, at.x() + 60, at.y() - 40, false);
      Image1MouseUp(e, at.x() + 60, at.y() - 40);
    }
  });
  auto& scrollBox = child<QScrollArea>(f.p.program.form2(), "ScrollBox1");
  for (const QPoint scroll : {QPoint(0, 0), QPoint(400, 250), QPoint(475, 275), QPoint(120, 30)}) {
    scrollBox.horizontalScrollBar()->setValue(scroll.x());
    scrollBox.verticalScrollBar()->setValue(scroll.y());
    const QImage onScreen =
        scrollBox.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const PixelRect held = f.p.e().canvas.heldArea();
    QVERIFY2(held.right - held.left < 400 && held.bottom - held.top < 400, "held whole");
    QVERIFY(held.left <= scroll.x() && held.top <= scroll.y());
    const QImage picture = imageOf(wholePicture(f.p.e().canvas));
    QVERIFY(onScreen == picture.copy(QRect(scroll, onScreen.size())));
  }
}

void TestPointer::movesWithoutAButtonShowThePointer() {
  Fixture f(0);
  QTest::mouseMove(f.window, windowPoint(f.image1, {123, 45}));
  QCOMPARE(child<QLabel>(f.p.program.form4(), "Label5").text(), QStringLiteral("123"));
  QCOMPARE(child<QLabel>(f.p.program.form4(), "Label7").text(), QStringLiteral("45"));
  QCOMPARE(f.p.e().buffer.nodeCount(), 0);  // edit mode, nothing laid
  QVERIFY(!f.p.e().pointer.pressed());
}

SORINE_UI_TEST_MAIN(TestPointer)
#include "pointer_test.moc"
