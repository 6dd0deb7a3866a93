// The shape manager through its window: picking a shape, picking or typing a node, "全表示",
// and the shape list's context menu and keys with the clipboard; the image window must show
// exactly what the core draws.

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"
#include "editing/ModeCommands.h"
#include "editing/ShapeListCommands.h"
#include "editing/ShapeManagerHandlers.h"
#include "editor/Frames.h"
#include "files/ShapeClipboard.h"
#include "model/EditBuffer.h"
#include "render/CurveDrawing.h"
#include "render/Markers.h"
#include "support/WholePicture.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

// Drives the shape manager of a running program with simulated clicks and keys, and compares the
// image window pixel for pixel with pictures drawn on a second editor. threeShapes puts the same
// drawing into both editors; shapeSelected, nodeMarked and allBlack then draw the expected state
// with the core's own routines, while Fixture holds the running side and its widgets. After an
// input a test checks the widget and the core's state, and in many cases the picture too, so a
// window out of step with the core fails. Tests that expect no change compare with a picture taken
// just before the input.
TBItem node(int x, int y, int h0x, int h0y, int h1x, int h1y) {
  TBItem n;
  n.X = x, n.Y = y, n.H0X = h0x, n.H0Y = h0y, n.H1X = h1x, n.H1Y = h1y;
  return n;
}

// A 320 x 320 canvas with three shapes committed as "Ok" commits them.
void threeShapes(Editor& e) {
  // Item 0 is the 320x320 preset. The size is applied first because a new program has a 0 by 0
  // drawing surface.
  RadioGroup1Click(e.controls.Form3, 0);
  mustBeDone(SizeButton1Click(e));
  // The shapes have 3, 2 and 4 nodes, all different, so the number of entries in the node box
  // tells which shape is loaded. In each shape the first node's H0 and the last node's H1 lie on
  // the node itself, since no curve continues there.
  const std::vector<std::vector<TBItem>> shapes = {
      {node(20, 50, 20, 50, 60, 20), node(120, 60, 90, 90, 150, 30),
       node(200, 50, 180, 20, 200, 50)},
      {node(30, 200, 30, 200, 100, 150), node(250, 250, 200, 300, 250, 250)},
      {node(40, 280, 40, 280, 80, 240), node(140, 290, 110, 310, 170, 270),
       node(220, 160, 230, 200, 210, 120), node(300, 100, 300, 100, 300, 100)},
  };
  for (const auto& nodes : shapes) {
    // The nodes go straight into the edit buffer without mouse input. The count is set anew for
    // each shape before it is committed, because the sizes differ: after the first shape's 3 nodes
    // the second one fills just slots 0 and 1.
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
  // threeShapes has already worked on this surface, so it is painted white first; otherwise
  // whatever the commits drew would become part of the expectation.
  x.canvas.drawUnrecorded([&](Surface& surface) {
    surface.setBrushColor(kWhite);
    surface.fillRect(0, 0, surface.width(), surface.height());
    draw(surface);
  });
  scflash(x.screen());
  return imageOf(wholePicture(x.canvas));
}

// The order matters: all shapes are drawn first and shape s over them, so that s is on top
// wherever it crosses another one.
QImage shapeSelected(int s) {
  auto x = sameDrawing();
  return drawnAfresh(*x, [&](Surface& surface) {
    AllBezieG(surface, x->drawing);
    Bezie2(surface, x->drawing, s);
  });
}

// DrawHandle2 takes a node of the edit buffer, so BItemPops has to load shape s before node n can
// be marked. n must be a node of that shape, 0 to 3 for shape 2.
QImage nodeMarked(int s, int n) {
  auto x = sameDrawing();
  BItemPops(x->drawing, s, x->buffer);
  return drawnAfresh(*x, [&](Surface& surface) {
    AllBezieG(surface, x->drawing);
    Bezie2(surface, x->drawing, s);
    DrawHandle2(surface, x->buffer.BItem[n]);
  });
}

// Nothing is laid over the shapes here, neither a selected shape nor node markers, so a leftover
// of either in the window makes the comparison fail.
QImage allBlack() {
  auto x = sameDrawing();
  return drawnAfresh(*x, [&](Surface& surface) { AllBeziePut(surface, x->drawing); });
}

// p has to stay the first member: the references below are looked up in its windows while the
// fixture is built, and they are valid just as long as p lives.
struct Fixture {
  RunningProgram p;
  QListWidget& list = child<QListWidget>(p.program.form4(), "ListBox1");
  QComboBox& choice = child<QComboBox>(p.program.form4(), "Choice");
  QWidget& image1 = child<QWidget>(p.program.form2(), "Image1");

  Fixture() { p.core(threeShapes); }

  void clickEntry(int row) {
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list around it. The row must exist, or item() returns null.
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  }
  QString label(const char* name) { return child<QLabel>(p.program.form4(), name).text(); }
  // The shape list with the keyboard focus, in the active window, as keys find it.
  void focusList() {
    p.program.form4().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.program.form4()));
    list.setFocus();
  }
  QImage shown() { return shownImage(image1); }
};

// Collects the entries alone. The text typed into an editable box is separate from them and is
// checked through currentText().
QStringList itemsOf(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

}  // namespace

// Each test builds its own Fixture and so begins with three shapes and the last one selected; no
// test relies on what another one left in the program.
class TestShapeManager : public QObject {
  Q_OBJECT

 private slots:
  void listShowsTheStoredShapesWithTheLastSelected();
  void clickingAShapeShowsItBlackOverTheOthers();
  void arrowKeysSelectLikeClicks();
  void pickingANodeMarksIt();
  void typingANodeSelectsNone();
  void showAllDrawsEveryShapeBlack();
  void contextMenuSelectsNothingAndRenamingIsGreyedOut();
  void deleteKeyRemovesTheSelectedShape();
  void copyCutAndPasteGoThroughTheClipboard();
  void refusedPasteShowsWhyAndChangesNothing();
  void commandsOnTheSelectedShapeAreGreyedOutWithoutOne();
};

// Rows count from 0 but the names from 1, so row 2 reads "Bezie3". Row 2 is current because the
// shape committed last stays selected.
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
  // Passes the current index back in, so that just the text of the box changes. The loop below
  // then shows that selecting a shape replaces the entries but keeps this text.
  f.p.e().controls.Choice.choose(f.p.e().controls.Choice.itemIndex(),
                                 "typed");  // typed into the box
  f.p.program.calls().syncWindows();
  for (const int s : {0, 1, 1}) {        // the last click is on the entry already selected
    // Without this the third click, on the entry already selected, would pass with the picture the
    // second one left, even if it drew nothing.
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

// The fixture starts on row 2, so two presses of Up pass through row 1 to row 0. The node box must
// follow as well: shape 0 has three nodes, hence "0" to "2".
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
  // Node 2 comes before node 0 because the label already shows 0 at the start; picking 0 first
  // could pass without having any effect. The second round also shows that the marker of node 2 is
  // gone.
  for (const int n : {2, 0}) {
    f.choice.showPopup();
    QAbstractItemView* view = f.choice.view();
    const QRect row = view->visualRect(view->model()->index(n, 0));
    // The popup ignores a click that comes too soon after it opened: click until it takes one.
    QTRY_VERIFY((QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center()),
                 !view->isVisible()));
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
  // "2" is also the name of an entry, as shape 0 has nodes 0 to 2, but typed text must not pick
  // it: the selected node becomes -1.
  QTest::keyClicks(&edit, "2");
  QCOMPARE(f.p.e().controls.Choice.text(), std::string("2"));
  QCOMPARE(f.label("Label1"), QStringLiteral("-1"));
  QCOMPARE(f.p.e().pointer.selPoint(), -1);
  // The second key must be appended to give "25". If the update after the first key rewrote the
  // text or selected it, this key could replace the "2" or land before it.
  QTest::keyClicks(&edit, "5");
  QCOMPARE(f.p.e().controls.Choice.text(), std::string("25"));
  QCOMPARE(edit.text(), QStringLiteral("25"));

  // Ending the typing on a text that names an entry picks nothing.
  edit.selectAll();
  QTest::keyClicks(&edit, "1");
  // On Return an editable combo box normally looks its text up among the entries and makes a match
  // current. Here the index has to stay -1 although "1" is an entry.
  QTest::keyClick(&edit, Qt::Key_Return);
  QCOMPARE(f.label("Label1"), QStringLiteral("-1"));
  QCOMPARE(f.p.e().controls.Choice.itemIndex(), -1);
  QCOMPARE(edit.text(), QStringLiteral("1"));
}

void TestShapeManager::showAllDrawsEveryShapeBlack() {
  Fixture f;
  f.clickEntry(1);
  // Picks node 1 in the core first, so that there is a marked node for "全表示" to wipe from the
  // picture. The selected shape and the label must both stay at 1.
  f.p.core([](Editor& e) { ChoiceChange(e, 1, "1"); });
  QTest::mouseClick(&child<QPushButton>(f.p.program.form4(), "Button8"), Qt::LeftButton);
  QVERIFY(f.shown() == allBlack());
  QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), 1);
  QCOMPARE(f.label("Label1"), QStringLiteral("1"));
}

void TestShapeManager::contextMenuSelectsNothingAndRenamingIsGreyedOut() {
  Fixture f;
  f.clickEntry(0);
  const QImage before = f.shown();
  auto& menu = child<QMenu>(f.p.program.form4(), "PopupMenu1");
  const QPoint onEntry = f.list.visualItemRect(f.list.item(1)).center();
  // The right click is on row 1 while row 0 is selected, so a selection made by it would show. It
  // is given to the window in window coordinates, because Qt makes the context menu event from
  // window input, not from a mouse event sent to a widget.
  QTest::mouseClick(windowOf(f.list), Qt::RightButton, {},
                    windowPoint(*f.list.viewport(), onEntry));
  QTRY_VERIFY(menu.isVisible());
  QStringList items;
  for (QAction* item : menu.actions()) items << item->text();
  QCOMPARE(items, QStringList({"名称変更", "削除", "切り取り", "コピー", "張り付け"}));

  // "名称変更" is greyed out, and says why to a screen reader.
  QAction& rename = child<QAction>(menu, "N1");
  QVERIFY(!rename.isEnabled());
  QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&rename);
  QVERIFY(item);
  QCOMPARE(item->text(QAccessible::Name), QStringLiteral("名称変更"));
  QVERIFY(item->text(QAccessible::Description).contains(QStringLiteral("名前は変えられません")));
  QVERIFY(item->state().disabled);
  QCOMPARE(item->role(), QAccessible::MenuItem);
  QCOMPARE(item->parent()->object(), &menu);
  menu.close();
  QCOMPARE(f.p.e().controls.ListBox1.ItemIndex(), 0);
  QCOMPARE(f.list.currentRow(), 0);

  // trigger() does nothing on a disabled action, so the stored shapes, the list and the picture
  // must all be as before.
  rename.trigger();
  QCOMPARE(f.p.e().drawing.shapeCount(), 3);
  QCOMPARE(f.list.count(), 3);
  QVERIFY(f.shown() == before);
}

void TestShapeManager::deleteKeyRemovesTheSelectedShape() {
  Fixture f;
  f.clickEntry(1);
  f.focusList();
  QTest::keySequence(&f.list, QKeySequence(QKeySequence::Delete));
  QCOMPARE(f.list.count(), 2);
  // The names follow the position: the former third shape moves up to row 1 and is now called
  // "Bezie2". It has four nodes, which the node box shows as "0" to "3".
  QCOMPARE(f.list.item(1)->text(), QStringLiteral("Bezie2"));
  QCOMPARE(f.list.currentRow(), 1);
  QCOMPARE(itemsOf(f.choice), QStringList({"0", "1", "2", "3"}));  // the shape in its place
  auto expected = sameDrawing();
  // The second editor goes through the same deletion in the core, so the expected picture includes
  // whatever the command draws for the shape that is selected afterwards.
  expected->controls.ListBox1.select(1);
  Delete1Click(*expected);
  QVERIFY(f.shown() == imageOf(wholePicture(expected->canvas)));
}

void TestShapeManager::copyCutAndPasteGoThroughTheClipboard() {
  Fixture f;
  // Keeps the drawing as it was at the start, since the paste and the cut below change the running
  // one.
  auto original = sameDrawing();
  f.clickEntry(0);
  f.focusList();
  QTest::keySequence(&f.list, QKeySequence(QKeySequence::Copy));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(data);
  const ClipboardForms forms = shapeForms(320, 320, original->drawing, 0);
  QCOMPARE(data->data(kShapeMimeType).toStdString(), *forms.shape);
  QCOMPARE(data->data(kSvgMimeType).toStdString(), *forms.svg);
  QCOMPARE(data->text().toStdString(), *forms.text);

  QTest::keySequence(&f.list, QKeySequence(QKeySequence::Paste));
  QCOMPARE(f.list.count(), 4);
  QCOMPARE(f.list.currentRow(), 3);
  const auto pasted = f.p.e().drawing.nodes(3), copied = original->drawing.nodes(0);
  // With both end iterators given, std::equal compares the lengths too, so a paste that lost or
  // gained a node fails.
  QVERIFY(std::equal(pasted.begin(), pasted.end(), copied.begin(), copied.end()));

  // The paste was appended as row 3, so row 1 is still the original second shape, and cutting it
  // brings the count from 4 back to 3.
  f.clickEntry(1);
  QTest::keySequence(&f.list, QKeySequence(QKeySequence::Cut));
  QCOMPARE(f.list.count(), 3);
  QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(kShapeMimeType).toStdString(),
           *shapeForms(320, 320, original->drawing, 1).shape);
}

void TestShapeManager::refusedPasteShowsWhyAndChangesNothing() {
  Fixture f;
  f.clickEntry(2);
  // An SVG path with an elliptical arc, put on the clipboard as plain text. It is well formed, but
  // an arc is neither a cubic curve nor a line.
  QGuiApplication::clipboard()->setText(QStringLiteral("M 0 0 A 5 5 0 0 1 10 10"));
  const QImage before = f.shown();
  BoxSeen box;
  // The answer has to be arranged before the trigger, because the modal box holds up trigger()
  // until it is closed.
  answerBox(box, nullptr);
  child<QAction>(f.p.program.form4(), "N2").trigger();
  QCOMPARE(box.text, QString::fromUtf8(kCannotPasteText) +
                         QStringLiteral("円弧（A）は形状にできません。"
                                        "形状は3次ベジェ曲線と直線でできています。"));
  QCOMPARE(f.list.count(), 3);
  QVERIFY(f.shown() == before);
}

void TestShapeManager::commandsOnTheSelectedShapeAreGreyedOutWithoutOne() {
  Fixture f;
  auto& menu = child<QMenu>(f.p.program.form4(), "PopupMenu1");
  const auto enabled = [&menu](const char* name) { return child<QAction>(menu, name).isEnabled(); };
  QVERIFY(enabled("Delete1") && enabled("Cut1") && enabled("Copy1") && enabled("N2"));
  f.p.core([](Editor& e) {
    // Each deletion leaves another shape selected while there is one, so three calls empty the
    // list without selecting anything in between. Pasting stays enabled because it needs no
    // selected shape.
    for (int n = 3; n > 0; --n) Delete1Click(e);
  });
  QCOMPARE(f.list.count(), 0);
  QVERIFY(!enabled("Delete1") && !enabled("Cut1") && !enabled("Copy1") && enabled("N2"));
}

SORINE_UI_TEST_MAIN(TestShapeManager)
#include "shape_manager_test.moc"
