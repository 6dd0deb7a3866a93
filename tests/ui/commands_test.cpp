// The main window's commands: the mode group, and every menu item and tool button reaching its
// core effect or its window.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include "UiHarness.h"
#include "editing/ModeCommands.h"
#include "ui/ImageWindow.h"
#include "ui/MainWindow.h"
#include "ui/ShapeManagerWindow.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

// Two nodes in the edit buffer, as laying them would leave it.
void pendingBuffer(Editor& e) {
  e.buffer.BItem[0].X = 10, e.buffer.BItem[0].Y = 10;
  e.buffer.BItem[1].X = 60, e.buffer.BItem[1].Y = 40;
  e.buffer.setNodeCount(2);
  e.pointer.setAdding(true);
  e.controls.showLaidCount(2);
}

}  // namespace

class TestCommands : public QObject {
  Q_OBJECT

 private slots:
  void clickingTheEditButtonWhileDownRunsItAgain();
  void modeButtonsFollowTheCore();
  void commandsReachTheCore();
  void commandsShowTheirWindows();
  void closingTheMainWindowShowsTheExitDialogThenEnds();
  void exitDialogKeys();
  void undoAndRedoNameTheirStepAndAnswerTheirKeysInEveryWindow();
  void aFailureWithinAPaintIsShownOnceAfterIt();
  void fileKeysRunTheFileCommandsFromEveryWindow();
};

void TestCommands::clickingTheEditButtonWhileDownRunsItAgain() {
  RunningProgram p;
  auto& edit = child<QToolButton>(p.program.form1(), "SpeedButton4");
  auto& add = child<QToolButton>(p.program.form1(), "SpeedButton5");
  QVERIFY(edit.isChecked());
  pendingBuffer(p.e());
  QTest::mouseClick(&edit, Qt::LeftButton);
  QVERIFY(edit.isChecked());
  QVERIFY(!add.isChecked());
  QCOMPARE(p.e().controls.ListBox1.items(), std::vector<std::string>{"Bezie1"});  // committed
  QVERIFY(!p.e().pointer.adding());

  // The add button: up -> down and add mode; clicking it again keeps it down.
  QTest::mouseClick(&add, Qt::LeftButton);
  QVERIFY(add.isChecked() && !edit.isChecked());
  QCOMPARE(p.e().controls.mode, Mode::Add);
  QVERIFY(p.e().pointer.adding());
  QTest::mouseClick(&add, Qt::LeftButton);
  QVERIFY(add.isChecked() && !edit.isChecked());
  QCOMPARE(p.e().controls.mode, Mode::Add);
}

void TestCommands::modeButtonsFollowTheCore() {
  RunningProgram p;
  auto& edit = child<QToolButton>(p.program.form1(), "SpeedButton4");
  auto& add = child<QToolButton>(p.program.form1(), "SpeedButton5");
  QTest::mouseClick(&add, Qt::LeftButton);
  // "ポイント編集(&P)" commits but leaves the mode; "形状を追加(&O)" returns to edit mode.
  pendingBuffer(p.e());
  child<QAction>(p.program.form1(), "P1").trigger();
  QCOMPARE(p.e().drawing.shapeCount(), 1);
  QVERIFY(add.isChecked() && !edit.isChecked());
  pendingBuffer(p.e());
  child<QAction>(p.program.form1(), "O1").trigger();
  QCOMPARE(p.e().drawing.shapeCount(), 2);
  QVERIFY(edit.isChecked() && !add.isChecked());
}

void TestCommands::commandsReachTheCore() {
  struct Case {
    const char* control;  // a menu item or a tool button of the main window
    bool pending;         // a curve is being laid in add mode when it runs
    int shapesAfter;
    Mode modeAfter;
    int addingAfter;
    const char* label9After;
  };
  const Case cases[] = {
      {"SpeedButton5", false, 0, Mode::Add, 1, ""},
      {"B1", false, 0, Mode::Edit, 1, ""},  // arms, the mode stays
      {"SpeedButton9", true, 1, Mode::Edit, 0, "2"},
      {"O1", true, 1, Mode::Edit, 0, "2"},
      {"SpeedButton11", true, 0, Mode::Edit, 0, ""},
      {"N5", true, 0, Mode::Edit, 0, ""},
      {"SpeedButton4", true, 1, Mode::Edit, 0, "2"},
      {"P1", true, 1, Mode::Add, 0, "2"},  // commits, the mode stays
  };
  for (const Case& c : cases) {
    RunningProgram p;
    ui::TForm1& form1 = p.program.form1();
    if (c.pending) {
      QTest::mouseClick(&child<QToolButton>(form1, "SpeedButton5"), Qt::LeftButton);
      pendingBuffer(p.e());
    }
    if (auto* button = form1.findChild<QToolButton*>(c.control))
      QTest::mouseClick(button, Qt::LeftButton);
    else
      child<QAction>(form1, c.control).trigger();
    QVERIFY2(p.e().drawing.shapeCount() == c.shapesAfter, c.control);
    QVERIFY2(p.e().controls.mode == c.modeAfter, c.control);
    QVERIFY2(p.e().pointer.adding() == c.addingAfter, c.control);
    QVERIFY2(child<QLabel>(p.program.form4(), "Label9").text() == c.label9After, c.control);
    QVERIFY2(child<QToolButton>(form1, "SpeedButton5").isChecked() == (c.modeAfter == Mode::Add),
             c.control);
  }
}

void TestCommands::commandsShowTheirWindows() {
  for (const char* control : {"New1", "SpeedButton1"}) {
    RunningProgram p;
    QString seen;
    whenModal([&seen](QWidget& w) {
      seen = w.objectName();
      w.close();
    });
    if (auto* button = p.program.form1().findChild<QToolButton*>(control))
      QTest::mouseClick(button, Qt::LeftButton);
    else
      child<QAction>(p.program.form1(), control).trigger();
    QVERIFY2(seen == "Form3", control);
    QVERIFY2(!p.program.form3().isVisible(), control);
  }

  RunningProgram p;
  child<QAction>(p.program.form1(), "I1").trigger();
  QVERIFY(p.program.form2().isVisible());
  child<QAction>(p.program.form1(), "I1").trigger();  // already shown: stays shown
  QVERIFY(p.program.form2().isVisible());

  p.program.form4().close();  // its close button hides it
  QVERIFY(!p.program.form4().isVisible());
  child<QAction>(p.program.form1(), "S1").trigger();
  QVERIFY(p.program.form4().isVisible());
}

void TestCommands::closingTheMainWindowShowsTheExitDialogThenEnds() {
  struct Route {
    const char* name;
    std::function<void(ui::TForm1&)> close;
  };
  const Route routes[] = {
      {"Exit1", [](ui::TForm1& f) { child<QAction>(f, "Exit1").trigger(); }},
      {"close button", [](ui::TForm1& f) { f.close(); }},
  };
  for (const Route& route : routes) {
    RunningProgram p;
    QSignalSpy ended(&p.program.form1(), &ui::TForm1::mainWindowClosed);
    QString seen;
    bool endedBeforeDialogClosed = true;
    whenModal([&](QWidget& w) {
      seen = w.objectName();
      endedBeforeDialogClosed = !ended.isEmpty();
      child<QPushButton>(w, "Button2").click();
    });
    route.close(p.program.form1());
    QVERIFY2(seen == "Form5", route.name);
    QVERIFY2(!endedBeforeDialogClosed, route.name);
    QVERIFY2(ended.size() == 1, route.name);
    QVERIFY2(!p.program.form1().isVisible(), route.name);
  }
}

void TestCommands::exitDialogKeys() {
  // Esc closes like "キャンセル", Enter like "実行"; both end the modal showing.
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    RunningProgram p;
    QDialog::DialogCode result = QDialog::Accepted;
    whenModal([&](QWidget& w) { QTest::keyClick(&w, key); });
    QObject::connect(&p.program.form5(), &QDialog::finished,
                     [&](int code) { result = static_cast<QDialog::DialogCode>(code); });
    p.program.form1().close();
    QCOMPARE(result, key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
    QVERIFY(!p.program.form5().isVisible());
  }
}

// The edit menu starts with undo and redo, each named for its step and greyed when there is
// none; their keys work in the main window, the image window and the shape manager alike.
void TestCommands::undoAndRedoNameTheirStepAndAnswerTheirKeysInEveryWindow() {
  RunningProgram p;
  auto& undo = child<QAction>(p.program.form1(), "Undo1");
  auto& redo = child<QAction>(p.program.form1(), "Redo1");
  const QList<QAction*> items = child<QMenu>(p.program.form1(), "Edit1").actions();
  QVERIFY(items.size() == 7 && items[0] == &undo && items[1] == &redo);
  QVERIFY(items[2]->isSeparator());
  QCOMPARE(items[3]->objectName(), QStringLiteral("P1"));
  QVERIFY(!undo.isEnabled() && !redo.isEnabled());
  QCOMPARE(undo.text(), QStringLiteral("元に戻す(&U)"));
  QCOMPARE(redo.text(), QStringLiteral("やり直し(&R)"));

  pendingBuffer(p.e());
  child<QAction>(p.program.form1(), "O1").trigger();
  QCOMPARE(p.e().drawing.shapeCount(), 1);
  QVERIFY(undo.isEnabled() && !redo.isEnabled());
  QCOMPARE(undo.text(), QStringLiteral("元に戻す(&U): 追加決定"));

  child<QAction>(p.program.form1(), "I1").trigger();  // the image window shows
  struct Key {
    QWidget* window;
    QKeySequence keys;
    int shapesAfter;
  };
  const Key keys[] = {
      {&p.program.form2(), QKeySequence(Qt::CTRL | Qt::Key_Z), 0},
      {&p.program.form4(), QKeySequence(Qt::CTRL | Qt::Key_Y), 1},
      {&p.program.form1(), QKeySequence(Qt::CTRL | Qt::Key_Z), 0},
      {&p.program.form2(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), 1},
  };
  for (const Key& k : keys) {
    k.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(k.window));
    QTest::keySequence(k.window, k.keys);
    QCOMPARE(p.e().drawing.shapeCount(), k.shapesAfter);
  }
  QCOMPARE(p.e().controls.ListBox1.count(), 1);
  QVERIFY(undo.isEnabled() && !redo.isEnabled());
  child<QAction>(p.program.form1(), "Undo1").trigger();
  QCOMPARE(redo.text(), QStringLiteral("やり直し(&R): 追加決定"));
  QVERIFY(!undo.isEnabled() && redo.isEnabled());
}

void TestCommands::fileKeysRunTheFileCommandsFromEveryWindow() {
  const struct {
    QKeySequence::StandardKey key;
    const char* shows;
  } cases[] = {{QKeySequence::New, "Form3"},
               {QKeySequence::Open, "OpenDialog1"},
               {QKeySequence::Save, "SaveDialog1"},
               {QKeySequence::Quit, "Form5"}};
  for (const auto& c : cases) {
    // Offscreen, Qt follows the Windows key scheme, which has no key for quit; e2e.clipboard
    // presses Ctrl+Q on X11.
    if (QKeySequence::keyBindings(c.key).isEmpty()) continue;
    for (const bool inShapeManager : {false, true}) {
      RunningProgram p;
      p.core([](Editor& e) {  // a stored shape, so that the save has something to save
        pendingBuffer(e);
        return SpeedButton9Click(e);
      });
      QWidget& window = inShapeManager ? static_cast<QWidget&>(p.program.form4())
                                       : static_cast<QWidget&>(p.program.form1());
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      QString seen;
      whenModal([&seen](QWidget& w) {
        seen = w.objectName();
        w.close();  // the exit dialog's close acts as "キャンセル"
      });
      QTest::keySequence(&window, QKeySequence(c.key));
      QVERIFY2(seen == c.shows, qPrintable(QKeySequence(c.key).toString() + " showed " + seen));
    }
  }
}

// A call made while a window paints (the part of the picture it holds) that runs out of memory
// is shown as every other failure is, once, after the paint; the program goes on.
void TestCommands::aFailureWithinAPaintIsShownOnceAfterIt() {
  RunningProgram p;
  QStringList seen;
  whenModal([&seen](QWidget& w) {
    seen << w.objectName() + ": " + qobject_cast<QMessageBox*>(&w)->text();
    w.close();
  });
  const auto outOfMemory = [](Editor&) { throw std::bad_alloc(); };
  QVERIFY(!p.program.calls().runInPaint(outOfMemory));
  QVERIFY(!p.program.calls().runInPaint(outOfMemory));  // the next paint fails again
  QVERIFY(seen.isEmpty());                              // nothing shows within the paint
  QTRY_COMPARE(seen,
               QStringList{"ErrorBox: メモリーが足りないので、操作を最後まで行えませんでした。"});
  // A paint that runs to its end again: the next failure shows again.
  QVERIFY(p.program.calls().runInPaint([](Editor&) {}));
  whenModal([&seen](QWidget& w) {
    seen << w.objectName();
    w.close();
  });
  QVERIFY(!p.program.calls().runInPaint(outOfMemory));
  QTRY_COMPARE(seen.size(), 2);
}

SORINE_UI_TEST_MAIN(TestCommands)
#include "commands_test.moc"
