// The shape manager through its window: picking a shape, picking or typing a node, "全表示",
// and the context menu; the image window must show exactly what the core draws.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "editing/ShapeManagerHandlers.h"
#include "editor/Frames.h"
#include "model/EditBuffer.h"
#include "render/CurveDrawing.h"
#include "render/Markers.h"
#include "support/WholePicture.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

TBItem node(int x, int y, int h0x, int h0y, int h1x, int h1y) {
  TBItem n;
  n.X = x, n.Y = y, n.H0X = h0x, n.H0Y = h0y, n.H1X = h1x, n.H1Y = h1y;
  return n;
}

// A 320 x 320 canvas with three shapes committed as "Ok" commits them.
void threeShapes(Editor& e) {
  RadioGroup1Click(e, 0);
  mustBeDone(SizeButton1Click(e));
  const std::vector<std::vector<TBItem>> shapes = {
      {node(20, 50, 20, 50, 60, 20), node(120, 60, 90, 90, 150, 30),
       node(200, 50, 180, 20, 200, 50)},
      {node(30, 200, 30, 200, 100, 150), node(250, 250, 200, 300, 250, 250)},
      {node(40, 280, 40, 280, 80, 240), node(140, 290, 110, 310, 170, 270),
       node(220, 160, 230, 200, 210, 120), node(300, 100, 300, 100, 300, 100)},
  };
  for (const auto& nodes : shapes) {
    for (size_t i = 0; i < nodes.size(); ++i) e.buffer.BItem[i] = nodes[i];
    e.buffer.setNodeCount(static_cast<int>(nodes.size()));
    mustBeDone(SpeedButton9Click(e));
  }
}

// The same drawing on an editor of its own, to draw expectations with the core's routines.
std::unique_ptr<Editor> sameDrawing() {
  auto expected = Editor::create();
  threeShapes(*expected);
  return expected;
}

// The drawing surface cleared to white, then `draw(surface)`, then presented.
template <class Draw>
QImage drawnAfresh(Editor& x, Draw draw) {
  x.canvas.drawUnrecorded([&](Surface& surface) {
    surface.setBrushColor(kWhite);
    surface.fillRect(0, 0, surface.width(), surface.height());
    draw(surface);
  });
  scflash(x);
  return imageOf(wholePicture(x.canvas));
}

QImage shapeSelected(int s) {
  auto x = sameDrawing();
  return drawnAfresh(*x, [&](Surface& surface) {
    AllBezieG(surface, x->drawing);
    Bezie2(surface, x->drawing, s);
  });
}

QImage nodeMarked(int s, int n) {
  auto x = sameDrawing();
  BItemPops(x->drawing, s, x->buffer);
  return drawnAfresh(*x, [&](Surface& surface) {
    AllBezieG(surface, x->drawing);
    Bezie2(surface, x->drawing, s);
    DrawHandle2(surface, x->buffer.BItem[n]);
  });
}

QImage allBlack() {
  auto x = sameDrawing();
  return drawnAfresh(*x, [&](Surface& surface) { AllBeziePut(surface, x->drawing); });
}

struct Fixture {
  RunningProgram p;
  QListWidget& list = child<QListWidget>(p.program.form4(), "ListBox1");
  QComboBox& choice = child<QComboBox>(p.program.form4(), "Choice");
  QWidget& image1 = child<QWidget>(p.program.form2(), "Image1");

  Fixture() { p.core(threeShapes); }

  void clickEntry(int row) {
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  }
  QString label(const char* name) { return child<QLabel>(p.program.form4(), name).text(); }
  QImage shown() { return shownImage(image1); }
};

QStringList itemsOf(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

}  // namespace

class TestShapeManager : public QObject {
  Q_OBJECT

 private slots:
  void listShowsTheStoredShapesWithTheLastSelected();
  void clickingAShapeShowsItBlackOverTheOthers();
  void arrowKeysSelectLikeClicks();
  void pickingANodeMarksIt();
  void typingANodeSelectsNone();
  void showAllDrawsEveryShapeBlack();
  void contextMenuSelectsNothingAndItsItemsDoNothing();
};

void TestShapeManager::listShowsTheStoredShapesWithTheLastSelected() {
  Fixture f;
  QCOMPARE(f.list.count(), 3);
  QCOMPARE(f.list.item(0)->text(), QStringLiteral("Bezie1"));
  QCOMPARE(f.list.item(2)->text(), QStringLiteral("Bezie3"));
  QCOMPARE(f.list.currentRow(), 2);
  QVERIFY(f.list.item(2)->isSelected());
  QCOMPARE(f.list.visualItemRect(f.list.item(1)).height(), 12);
}

void TestShapeManager::clickingAShapeShowsItBlackOverTheOthers() {
  Fixture f;
  f.p.e().controls.Choice.choose(f.p.e().controls.Choice.itemIndex(),
                                 "typed");  // typed into the box
  f.p.program.calls().syncWindows();
  for (const int s : {0, 1, 1}) {        // the last click is on the entry already selected
    f.p.e().canvas.setImage1Width(320);  // forget the last picture: white again
    f.clickEntry(s);
    QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), s);
    QVERIFY(f.shown() == shapeSelected(s));
    QCOMPARE(itemsOf(f.choice).size(), f.p.e().drawing.count(s));
    QCOMPARE(f.choice.currentText(), QStringLiteral("typed"));
    QCOMPARE(f.label("Label1"), QStringLiteral("0"));
  }
  QCOMPARE(itemsOf(f.choice), QStringList({"0", "1"}));
}

void TestShapeManager::arrowKeysSelectLikeClicks() {
  Fixture f;
  f.list.setFocus();
  QTest::keyClick(&f.list, Qt::Key_Up);
  QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), 1);
  QVERIFY(f.shown() == shapeSelected(1));
  QTest::keyClick(&f.list, Qt::Key_Up);
  QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), 0);
  QVERIFY(f.shown() == shapeSelected(0));
  QCOMPARE(itemsOf(f.choice), QStringList({"0", "1", "2"}));
}

void TestShapeManager::pickingANodeMarksIt() {
  Fixture f;
  f.clickEntry(2);
  for (const int n : {2, 0}) {
    f.choice.showPopup();
    QAbstractItemView* view = f.choice.view();
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // the popup ignores early clicks
    const QRect row = view->visualRect(view->model()->index(n, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(!view->isVisible());
    QCOMPARE(f.label("Label1"), QString::number(n));
    QCOMPARE(f.p.e().pointer.selPoint(), n);
    QCOMPARE(f.choice.currentText(), QString::number(n));
    QVERIFY(f.shown() == nodeMarked(2, n));  // only the markers of the node just picked
  }
}

void TestShapeManager::typingANodeSelectsNone() {
  Fixture f;
  f.clickEntry(0);
  QLineEdit& edit = *f.choice.lineEdit();
  edit.selectAll();
  QTest::keyClicks(&edit, "2");
  QCOMPARE(f.p.e().controls.Choice.text(), std::string("2"));
  QCOMPARE(f.label("Label1"), QStringLiteral("-1"));
  QCOMPARE(f.p.e().pointer.selPoint(), -1);
  QTest::keyClicks(&edit, "5");
  QCOMPARE(f.p.e().controls.Choice.text(), std::string("25"));
  QCOMPARE(edit.text(), QStringLiteral("25"));

  // Ending the typing on a text that names an entry picks nothing.
  edit.selectAll();
  QTest::keyClicks(&edit, "1");
  QTest::keyClick(&edit, Qt::Key_Return);
  QCOMPARE(f.label("Label1"), QStringLiteral("-1"));
  QCOMPARE(f.p.e().controls.Choice.itemIndex(), -1);
  QCOMPARE(edit.text(), QStringLiteral("1"));
}

void TestShapeManager::showAllDrawsEveryShapeBlack() {
  Fixture f;
  f.clickEntry(1);
  f.p.core([](Editor& e) { ChoiceChange(e, 1, "1"); });
  QTest::mouseClick(&child<QPushButton>(f.p.program.form4(), "Button8"), Qt::LeftButton);
  QVERIFY(f.shown() == allBlack());
  QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), 1);
  QCOMPARE(f.label("Label1"), QStringLiteral("1"));
}

void TestShapeManager::contextMenuSelectsNothingAndItsItemsDoNothing() {
  Fixture f;
  f.clickEntry(0);
  const QImage before = f.shown();
  auto& menu = child<QMenu>(f.p.program.form4(), "PopupMenu1");
  const QPoint onEntry = f.list.visualItemRect(f.list.item(1)).center();
  QTest::mouseClick(windowOf(f.list), Qt::RightButton, {},
                    windowPoint(*f.list.viewport(), onEntry));
  QTRY_VERIFY(menu.isVisible());
  menu.close();
  QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), 0);
  QCOMPARE(f.list.currentRow(), 0);

  for (QAction* item : menu.actions()) item->trigger();
  QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), 0);
  QCOMPARE(f.p.e().drawing.shapeCount(), 3);
  QCOMPARE(f.list.count(), 3);
  QCOMPARE(f.label("Label1"), QStringLiteral("0"));
  QVERIFY(f.shown() == before);
}

SORINE_UI_TEST_MAIN(TestShapeManager)
#include "shape_manager_test.moc"
