// The canvas size dialog through its window: presets, custom sizes, texts kept between
// openings, and the messages and errors of bad sizes.

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "UiHarness.h"
#include "editing/CanvasSizeDialog.h"

using namespace sorine;
using namespace sorine::uitest;

namespace {

// Opens the dialog with the new-canvas button and runs `steps` on it while it is up.
void withSizeDialog(RunningProgram& p, std::function<void(QWidget&)> steps) {
  // The dialog is modal and the click returns only once it has closed, so the steps must be handed
  // over first and must themselves end by closing it. Tests copy what they see into locals and
  // check it afterwards, since a failed QVERIFY inside the lambda would leave just the lambda.
  whenModal(std::move(steps));
  QTest::mouseClick(&child<QToolButton>(p.program.form1(), "SpeedButton1"), Qt::LeftButton);
}

void typeInto(QWidget& dialog, const char* edit, const QString& text) {
  auto& line = child<QLineEdit>(dialog, edit);
  // The old text is removed by a key of its own because the new text may be empty: keyClicks with
  // "" sends no key and would leave the selected text standing.
  line.selectAll();
  QTest::keyClick(&line, Qt::Key_Delete);
  QTest::keyClicks(&line, text);
}

// The items are numbered from 0; 0 to 3 are the presets and 4 is the custom size.
void pick(QWidget& dialog, int item) {
  const QByteArray name = "RadioGroup1_" + QByteArray::number(item);
  QTest::mouseClick(&child<QRadioButton>(dialog, name.constData()), Qt::LeftButton);
}

QString textOf(QWidget& dialog, const char* edit) {
  return child<QLineEdit>(dialog, edit).text();
}

// Reads the drawing surface and not the image window, which can differ: the surface is 0 by 0
// until a size has been accepted.
QSize canvasOf(RunningProgram& p) {
  return {p.e().canvas.DrawBitmap().width(), p.e().canvas.DrawBitmap().height()};
}

}  // namespace

class TestSizeDialog : public QObject {
  Q_OBJECT

 private slots:
  void presetsSizeTheCanvasAndShowTheImageWindow();
  void customKeepsTheTypedTexts();
  void reselectingThePresetKeepsEditedTexts();
  void textsAndSelectionStayBetweenOpenings();
  void emptyCustomTextShowsTheMessage();
  void badTextsReportErrorsWidthFirst();
  void sizesOutOfRangeShowTheMessage();
};

void TestSizeDialog::presetsSizeTheCanvasAndShowTheImageWindow() {
  struct Preset {
    int item;
    const char *width, *height;
    bool byEnter;  // confirmed with Enter instead of a click on "決定"
  };
  const Preset presets[] = {{1, "640", "400", false},
                            {2, "640", "480", true},
                            {3, "800", "600", false},
                            {0, "320", "320", true}};
  for (const Preset& preset : presets) {
    RunningProgram p;
    // Item 0 with "320" and "320" is the start state, so picking it there would prove nothing.
    // With item 1 set first, both texts must really change from 640 and 400. The sync then brings
    // this state into the dialog's controls.
    if (preset.item == 0) p.e().controls.Form3 = {1, "640", "400"};  // so that 320x320 is a change
    p.program.calls().syncWindows();
    QString shownWidth, shownHeight;
    bool closed = false;
    withSizeDialog(p, [&](QWidget& dialog) {
      pick(dialog, preset.item);
      shownWidth = textOf(dialog, "Edit1");
      shownHeight = textOf(dialog, "Edit2");
      // Enter in a text box has to reach "決定" as the default button; the other presets use the
      // mouse, so both ways are covered.
      if (preset.byEnter)
        QTest::keyClick(&child<QLineEdit>(dialog, "Edit2"), Qt::Key_Return);
      else
        QTest::mouseClick(&child<QPushButton>(dialog, "Button1"), Qt::LeftButton);
      closed = !dialog.isVisible();
    });
    QVERIFY2(closed, preset.width);
    QCOMPARE(shownWidth, QString(preset.width));
    QCOMPARE(shownHeight, QString(preset.height));
    const QSize size(QString(preset.width).toInt(), QString(preset.height).toInt());
    QCOMPARE(canvasOf(p), size);
    QCOMPARE(child<QWidget>(p.program.form2(), "Image1").size(), size);
    QVERIFY(p.program.form2().isVisible());
    QCOMPARE(p.e().controls.Form3.ItemIndex, preset.item);
  }
}

void TestSizeDialog::customKeepsTheTypedTexts() {
  RunningProgram p;
  QString width, height;
  withSizeDialog(p, [&](QWidget& dialog) {
    // The sizes are typed while a preset is still selected and "カスタム" is picked afterwards. Unlike
    // the presets, it must not write texts of its own over them.
    typeInto(dialog, "Edit1", "1024");
    typeInto(dialog, "Edit2", "768");
    pick(dialog, 4);
    width = textOf(dialog, "Edit1");
    height = textOf(dialog, "Edit2");
    child<QPushButton>(dialog, "Button1").click();
  });
  QCOMPARE(width, QStringLiteral("1024"));
  QCOMPARE(height, QStringLiteral("768"));
  QCOMPARE(canvasOf(p), QSize(1024, 768));
}

void TestSizeDialog::reselectingThePresetKeepsEditedTexts() {
  RunningProgram p;
  QString width;
  withSizeDialog(p, [&width](QWidget& dialog) {
    typeInto(dialog, "Edit1", "500");
    pick(dialog, 0);  // already selected: no change, the texts stay
    width = textOf(dialog, "Edit1");
    child<QPushButton>(dialog, "Button1").click();
  });
  QCOMPARE(width, QStringLiteral("500"));
  // The size comes from the texts and not from the selected item: item 0 is still selected, but
  // the edited width gives 500 by 320.
  QCOMPARE(canvasOf(p), QSize(500, 320));
}

void TestSizeDialog::textsAndSelectionStayBetweenOpenings() {
  RunningProgram p;
  withSizeDialog(p, [](QWidget& dialog) {
    // The preset fills in 800 and 600, then the height alone is edited. The mix of 800 and 123
    // matches no preset, so the second opening can show it only if the texts themselves were kept.
    pick(dialog, 3);
    typeInto(dialog, "Edit2", "123");
    QTest::keyClick(&dialog, Qt::Key_Escape);  // like "キャンセル"
  });
  QCOMPARE(canvasOf(p), QSize(0, 0));
  QVERIFY(!p.program.form2().isVisible());

  bool kept = false;
  withSizeDialog(p, [&kept](QWidget& dialog) {
    kept = child<QRadioButton>(dialog, "RadioGroup1_3").isChecked() &&
           textOf(dialog, "Edit1") == "800" && textOf(dialog, "Edit2") == "123";
    // The second opening has to be closed as well, or the click that opened it would not return.
    child<QPushButton>(dialog, "Button2").click();
  });
  QVERIFY(kept);
  QCOMPARE(canvasOf(p), QSize(0, 0));
}

void TestSizeDialog::emptyCustomTextShowsTheMessage() {
  for (const char* emptied : {"Edit1", "Edit2"}) {
    RunningProgram p;
    BoxSeen box;
    bool stayedOpen = false;
    withSizeDialog(p, [&](QWidget& dialog) {
      pick(dialog, 4);
      typeInto(dialog, emptied, "");
      // Arranged before the button is pressed, since the message box is modal and the click waits
      // for it.
      answerBox(box, &dialog);
      child<QPushButton>(dialog, "Button1").click();
      stayedOpen = dialog.isVisible();
      // The message leaves the dialog open for another try, so the test closes it to get back out
      // of withSizeDialog.
      dialog.close();
    });
    QVERIFY2(stayedOpen, emptied);
    QCOMPARE(box.objectName, QStringLiteral("MessageBox"));
    QCOMPARE(box.text, QString::fromUtf8(kNeedSizeMessage));
    QCOMPARE(box.caption, QStringLiteral("ソリネ[試作版]"));
    QCOMPARE(box.buttons, 1);
    QVERIFY(box.noIcon);
    QCOMPARE(canvasOf(p), QSize(0, 0));
  }
}

void TestSizeDialog::badTextsReportErrorsWidthFirst() {
  struct Case {
    const char *width, *height;
    QString shownInError;
    QSize image1After;  // the width is applied before the height is converted
  };
  // With "abc" the width fails first, so the error names "abc" and the image keeps its starting
  // 321 by 321. With "400" the width is already applied when the height fails, so the error names
  // "x" and the image is 400 by 321.
  const Case cases[] = {{"abc", "x", "abc", {321, 321}}, {"400", "x", "x", {400, 321}}};
  for (const Case& c : cases) {
    RunningProgram p;
    BoxSeen box;
    bool stayedOpen = false;
    withSizeDialog(p, [&](QWidget& dialog) {
      typeInto(dialog, "Edit1", c.width);
      typeInto(dialog, "Edit2", c.height);
      answerBox(box, &dialog);
      child<QPushButton>(dialog, "Button1").click();
      stayedOpen = dialog.isVisible();
      dialog.close();
    });
    QVERIFY2(stayedOpen, c.width);
    QCOMPARE(box.objectName, QStringLiteral("ErrorBox"));
    QCOMPARE(box.caption, QStringLiteral("ソリネ[試作版]"));
    QVERIFY2(box.text.contains(c.shownInError), qPrintable(box.text));
    QCOMPARE(child<QWidget>(p.program.form2(), "Image1").size(), c.image1After);
    QCOMPARE(canvasOf(p), QSize(0, 0));  // the surface was not replaced
    QVERIFY(!p.program.form2().isVisible());
  }
}

void TestSizeDialog::sizesOutOfRangeShowTheMessage() {
  // These are valid numbers, so the range message appears and not the conversion error that "abc"
  // gives. The height keeps its starting "320", so the width alone is at fault.
  for (const char* width : {"0", "-5", "10001"}) {
    RunningProgram p;
    BoxSeen box;
    withSizeDialog(p, [&](QWidget& dialog) {
      typeInto(dialog, "Edit1", width);
      answerBox(box, &dialog);
      child<QPushButton>(dialog, "Button1").click();
      dialog.close();
    });
    QCOMPARE(box.objectName, QStringLiteral("MessageBox"));
    QCOMPARE(box.text, QString::fromUtf8(kSizeRangeMessage));
    QCOMPARE(canvasOf(p), QSize(0, 0));
  }
}

SORINE_UI_TEST_MAIN(TestSizeDialog)
#include "size_dialog_test.moc"
