// Start-up: which windows show, the start state, and every window's captions, sizes, controls,
// texts, fonts and tab order as designed.

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <functional>

#include <map>

#include "UiHarness.h"
#include "support/WholePicture.h"
#include "ui/ButtonPictures.h"

using namespace sorine;
using namespace sorine::uitest;

// Starts the program afresh in each test that looks at its windows and compares them with tables
// of the design: flags, geometry, texts, menus, shortcuts, fonts and tab order. Widgets are looked
// up by object name below a given window, because names such as "Label1" and "Button1" occur in
// several of them. Checks inside loops carry the name of the window or control, so a failure tells
// which table row is wrong. The last two tests deal with the application icon: which windows hand
// it to the window system, and whether the small hand-drawn picture agrees with the larger sizes.
class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void startsInEditModeWithTheShapeManagerAndNoImageWindow();
  void windowsHaveTheirCaptionsSizesAndCaptionButtons();
  void controlsSitWhereDesigned();
  void controlsCarryTheirTexts();
  void toolButtonsShowTheirHintsAndPictures();
  void menuBarListsEveryItemInOrder();
  void everyWindowUsesTheGothicFontAt12Pixels();
  void tabOrderFollowsTheDesign();
  void onlyTheLastingWindowsCarryTheApplicationIcon();
  void theSmallIconShowsTheDrawingOfTheLargerSizes();
};

// Fixes the state before any canvas exists: the drawing surface is 0 by 0, while the image area
// already measures 321 by 321 and is white.
void TestStartup::startsInEditModeWithTheShapeManagerAndNoImageWindow() {
  RunningProgram p;
  QVERIFY(p.program.form1().isVisible());
  QVERIFY(p.program.form4().isVisible());
  QVERIFY(!p.program.form2().isVisible());
  QVERIFY(!p.program.form3().isVisible());
  QVERIFY(!p.program.form5().isVisible());

  QCOMPARE(p.e().controls.mode, Mode::Edit);
  QVERIFY(child<QToolButton>(p.program.form1(), "SpeedButton4").isChecked());
  QVERIFY(!child<QToolButton>(p.program.form1(), "SpeedButton5").isChecked());
  QCOMPARE(p.e().canvas.DrawBitmap().width(), 0);
  QCOMPARE(p.e().canvas.DrawBitmap().height(), 0);
  QCOMPARE(child<QWidget>(p.program.form2(), "Image1").size(), QSize(321, 321));
  // White: the first showing presented nothing.
  QCOMPARE(wholePicture(p.e().canvas), Surface(321, 321));
  QCOMPARE(child<QLabel>(p.program.form4(), "Label1").text(), QStringLiteral("0"));
  // The box shows "0" although it has no entries; its text is held apart from the list, so both
  // are checked.
  QCOMPARE(child<QComboBox>(p.program.form4(), "Choice").currentText(), QStringLiteral("0"));
  QCOMPARE(child<QComboBox>(p.program.form4(), "Choice").count(), 0);
  QCOMPARE(child<QListWidget>(p.program.form4(), "ListBox1").count(), 0);
}

void TestStartup::windowsHaveTheirCaptionsSizesAndCaptionButtons() {
  RunningProgram p;
  struct Design {
    QWidget* window;
    QString caption;
    QSize client;
    bool fixed;
  };
  // The designed 260 by 26 leaves out the menu bar, so the main window is measured by its central
  // widget. The other windows have no menu bar and are measured whole.
  QWidget& mainClient = *p.program.form1().centralWidget();
  const Design designs[] = {
      {&p.program.form1(), "ソリネ[試作版] Ver0.1", {260, 26}, true},
      {&p.program.form2(), "Images", {325, 325}, false},
      {&p.program.form3(), "SizeSet", {185, 107}, true},
      {&p.program.form4(), "形状管理", {224, 161}, true},
      {&p.program.form5(), "saveinfo", {216, 137}, true},
  };
  for (const Design& d : designs) {
    const QString name = d.window->objectName();
    QVERIFY2(d.window->windowTitle() == d.caption, qPrintable(name));
    const QSize client = d.window == &p.program.form1() ? mainClient.size() : d.window->size();
    QVERIFY2(client == d.client, qPrintable(name));
    // A window whose minimum and maximum sizes are equal cannot be resized by the user; this is
    // how the design's fixed borders are recognised.
    const bool fixed = d.window->minimumSize() == d.window->maximumSize();
    QVERIFY2(fixed == d.fixed, qPrintable(name));
  }
  // The main window's client area lies below the menu bar.
  QCOMPARE(mainClient.y(), p.program.form1().menuBar()->height());
  QCOMPARE(p.program.form1().height(), p.program.form1().menuBar()->height() + 26);

  struct Buttons {
    QWidget* window;
    bool minimise, maximise, close, onTop;
  };
  const Buttons buttons[] = {
      {&p.program.form1(), true, false, true, false},
      {&p.program.form3(), false, false, true, true},
      {&p.program.form4(), true, false, true, false},
      {&p.program.form5(), false, false, false, true},
  };
  for (const Buttons& b : buttons) {
    const Qt::WindowFlags f = b.window->windowFlags();
    const QString name = b.window->objectName();
    // Qt heeds the single caption button flags only when the default set is switched off by this
    // flag, so the checks below would say little without it.
    QVERIFY2(f.testFlag(Qt::CustomizeWindowHint), qPrintable(name));
    QVERIFY2(f.testFlag(Qt::WindowMinimizeButtonHint) == b.minimise, qPrintable(name));
    QVERIFY2(f.testFlag(Qt::WindowMaximizeButtonHint) == b.maximise, qPrintable(name));
    QVERIFY2(f.testFlag(Qt::WindowCloseButtonHint) == b.close, qPrintable(name));
    QVERIFY2(f.testFlag(Qt::WindowStaysOnTopHint) == b.onTop, qPrintable(name));
  }
  // The image window keeps the window system's usual caption, and is therefore absent from the
  // table above.
  QVERIFY(!p.program.form2().windowFlags().testFlag(Qt::CustomizeWindowHint));

  // For a top-level window pos() counts from the outer corner of its frame, not from the client
  // area.
  QCOMPARE(p.program.form1().pos(), QPoint(200, 107));
  QCOMPARE(p.program.form2().pos(), QPoint(199, 187));
  QCOMPARE(p.program.form4().pos(), QPoint(536, 187));
}

void TestStartup::controlsSitWhereDesigned() {
  RunningProgram p;
  struct Place {
    QWidget* window;
    const char* name;
    QRect geometry;  // width -1: sized by its text
  };
  // The buttons are children of the central widget, so their positions count from below the menu
  // bar. Taking the window itself would fail the parent check.
  QWidget* f1 = p.program.form1().centralWidget();
  QWidget* f3 = &p.program.form3();
  QWidget* f4 = &p.program.form4();
  QWidget* f5 = &p.program.form5();
  const Place places[] = {
      {f1, "SpeedButton1", {6, 4, 20, 20}},   {f1, "speedbutton2", {26, 4, 20, 20}},
      {f1, "SpeedButton3", {46, 4, 20, 20}},  {f1, "SpeedButton10", {70, 4, 20, 20}},
      {f1, "SpeedButton4", {94, 4, 20, 20}},  {f1, "SpeedButton5", {114, 4, 20, 20}},
      {f1, "SpeedButton9", {134, 4, 20, 20}}, {f1, "SpeedButton11", {154, 4, 20, 20}},
      {f3, "RadioGroup1", {0, 8, 89, 97}},    {f3, "Label1", {101, 5, -1, 0}},
      {f3, "Edit1", {144, 1, 41, 20}},        {f3, "Label2", {98, 27, -1, 0}},
      {f3, "Edit2", {144, 23, 41, 20}},       {f3, "Button1", {98, 51, 81, 25}},
      {f3, "Button2", {98, 79, 81, 25}},      {f4, "ListBox1", {0, 0, 121, 160}},
      {f4, "Button8", {136, 0, 75, 25}},      {f4, "Label2", {127, 32, -1, 0}},
      {f4, "Label9", {184, 32, 33, 17}},      {f4, "Label3", {126, 72, -1, 0}},
      {f4, "Label1", {136, 88, 32, 17}},      {f4, "Choice", {176, 85, 41, 20}},
      {f4, "Label4", {128, 120, -1, 0}},      {f4, "Label5", {152, 120, 57, 12}},
      {f4, "Label6", {128, 144, -1, 0}},      {f4, "Label7", {152, 144, 57, 12}},
      {f5, "Label1", {8, 8, 201, 12}},        {f5, "RadioGroup1", {8, 32, 201, 65}},
      {f5, "Button1", {16, 104, 75, 25}},     {f5, "Button2", {120, 104, 75, 25}},
  };
  for (const Place& place : places) {
    QWidget& w = child<QWidget>(*place.window, place.name);
    // Asks for the enclosing window's name because place.window may be the central widget, as it
    // is for the main window's buttons.
    const QString where = place.window->window()->objectName() + "." + place.name;
    QVERIFY2(w.parentWidget() == place.window, qPrintable(where));
    // A label marked with width -1 has a designed position but no designed size: its height entry
    // of 0 is ignored, and the size must be the one its text asks for.
    if (place.geometry.width() < 0) {
      QVERIFY2(w.pos() == place.geometry.topLeft(), qPrintable(where));
      QVERIFY2(w.size() == w.sizeHint(), qPrintable(where));
    } else {
      QVERIFY2(w.geometry() == place.geometry, qPrintable(where));
    }
  }

  // Image1 lies at the top left of the scroll box that fills the image window.
  QWidget& scrollBox = child<QWidget>(p.program.form2(), "ScrollBox1");
  QCOMPARE(scrollBox.geometry(), p.program.form2().rect());
  QCOMPARE(child<QWidget>(scrollBox, "Image1").geometry(), QRect(0, 0, 321, 321));

  // Radio items in one column inside their group, one below the other.
  for (QWidget* dialog : {f3, f5}) {
    const auto items = child<QGroupBox>(*dialog, "RadioGroup1").findChildren<QRadioButton*>();
    // The loop and back() need items to work on; a group found empty fails here and not later on.
    QVERIFY(items.size() >= 2);
    for (qsizetype i = 1; i < items.size(); ++i) {
      QCOMPARE(items[i]->x(), items[0]->x());
      // bottom() is the last row inside the rectangle, so an item at y 10 with height 20 has
      // bottom 29 and the next may start at 29 or lower. Sitting closer than that counts as
      // overlapping.
      QVERIFY(items[i]->y() >= items[i - 1]->geometry().bottom());
    }
    // The items run downwards, so if the last one fits into the group none of them hangs out at
    // the bottom.
    QVERIFY(child<QGroupBox>(*dialog, "RadioGroup1").rect().contains(items.back()->geometry()));
  }
}

void TestStartup::controlsCarryTheirTexts() {
  RunningProgram p;
  struct Text {
    QWidget* window;
    const char* name;
    QString text;
  };
  QWidget* f1 = &p.program.form1();
  QWidget* f3 = &p.program.form3();
  QWidget* f4 = &p.program.form4();
  QWidget* f5 = &p.program.form5();
  const Text texts[] = {
      {f1, "SpeedButton9", "Ok"},
      {f1, "SpeedButton11", "No"},
      {f3, "RadioGroup1", "サイズ（Pixel）"},
      {f3, "RadioGroup1_0", "320x320"},
      {f3, "RadioGroup1_1", "640x400"},
      {f3, "RadioGroup1_2", "640x480"},
      {f3, "RadioGroup1_3", "800x600"},
      {f3, "RadioGroup1_4", "カスタム"},
      {f3, "Label1", "Width:"},
      {f3, "Edit1", "320"},
      {f3, "Label2", "Height:"},
      {f3, "Edit2", "320"},
      {f3, "Button1", "決定"},
      {f3, "Button2", "キャンセル"},
      {f4, "Button8", "全表示"},
      {f4, "Label2", "ポイント数"},
      {f4, "Label9", ""},
      {f4, "Label3", "選択ポイント"},
      {f4, "Label1", "0"},
      {f4, "Label4", "X="},
      {f4, "Label5", ""},
      {f4, "Label6", "Y="},
      {f4, "Label7", ""},
      {f5, "Label1", "終了する前にデータを保存しますか？"},
      {f5, "RadioGroup1", "保存形式"},
      {f5, "RadioGroup1_0", "ソリネ形式データーを保存"},
      {f5, "RadioGroup1_1", "出力結果をBitMap画像に保存"},
      {f5, "Button1", "実行"},
      {f5, "Button2", "キャンセル"},
  };
  for (const Text& t : texts) {
    // Looked up as a plain QObject because the table mixes labels, buttons, text boxes and groups.
    // The casts below then find where this kind keeps its text; QAbstractButton covers push, tool
    // and radio buttons alike. An unlisted kind would leave the text empty.
    QObject& w = child<QObject>(*t.window, t.name);
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(&w)) shown = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) shown = button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) shown = edit->text();
    if (auto* group = qobject_cast<QGroupBox*>(&w)) shown = group->title();
    QVERIFY2(shown == t.text, qPrintable(t.window->objectName() + "." + t.name + ": " + shown));
  }
  // The first item is chosen at the start in both dialogs, and Enter presses their first button,
  // as it is the default one.
  QVERIFY(child<QRadioButton>(*f3, "RadioGroup1_0").isChecked());
  QVERIFY(child<QRadioButton>(*f5, "RadioGroup1_0").isChecked());
  QVERIFY(child<QPushButton>(*f3, "Button1").isDefault());
  QVERIFY(child<QPushButton>(*f5, "Button1").isDefault());
  QVERIFY(child<QLabel>(*f3, "Label1").font().bold());
  QVERIFY(child<QLabel>(*f3, "Label2").font().bold());
  QVERIFY(!child<QLabel>(*f4, "Label2").font().bold());

  QStringList popup;
  // The object names are shown along with the texts because other code finds the actions by name.
  // "N1" and "N2" also exist in the main menu with other meanings, so the search starts at the
  // popup menu's own window.
  for (QAction* a : child<QMenu>(*f4, "PopupMenu1").actions())
    popup << a->objectName() + "=" + a->text();
  QCOMPARE(popup, QStringList({"N1=名称変更", "Delete1=削除", "Cut1=切り取り", "Copy1=コピー",
                               "N2=張り付け"}));
}

void TestStartup::toolButtonsShowTheirHintsAndPictures() {
  RunningProgram p;
  // Without this attribute Qt shows hints just for the active window, but here the shape manager
  // or another window may well be the active one.
  QVERIFY(p.program.form1().testAttribute(Qt::WA_AlwaysShowToolTips));
  struct Button {
    const char* name;
    QString hint;
    bool picture, flat, checkable;
  };
  // The two mode buttons are the checkable ones and are not flat, so that the chosen mode can be
  // seen. "Ok" and "No" carry text and have no picture.
  const Button buttons[] = {
      {"SpeedButton1", "新規作成・サイズ変更", true, true, false},
      {"speedbutton2", "開く", true, true, false},
      {"SpeedButton3", "保存する", true, true, false},
      {"SpeedButton10", "Bitmap形式エクスポート", true, true, false},
      {"SpeedButton4", "選択・編集モード", true, false, true},
      {"SpeedButton5", "ベジェ曲線追加", true, false, true},
      {"SpeedButton9", "追加決定", false, true, false},
      {"SpeedButton11", "追加キャンセル", false, true, false},
  };
  for (const Button& b : buttons) {
    auto& button = child<QToolButton>(p.program.form1(), b.name);
    QVERIFY2(button.toolTip() == b.hint, b.name);
    QVERIFY2(button.autoRaise() == b.flat, b.name);
    QVERIFY2(button.isCheckable() == b.checkable, b.name);
    // A tool button must not take the keyboard focus when it is clicked, nor become a stop for
    // Tab.
    QVERIFY2(button.focusPolicy() == Qt::NoFocus, b.name);
    if (b.picture) {
      QVERIFY2(button.toolButtonStyle() == Qt::ToolButtonIconOnly, b.name);
      const QImage face = button.icon().pixmap(16, 16).toImage();
      QVERIFY2(face.size() == QSize(16, 16), b.name);
      // A picture, not an empty or a filled face.
      int drawn = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) drawn += qAlpha(face.pixel(x, y)) == 255;
      // Counts the fully opaque pixels out of 256. An empty face gives 0 and a filled one 256; a
      // real picture lies between, and more than one row's worth, 16, is asked for.
      QVERIFY2(drawn > 16 && drawn < 16 * 16, b.name);
    }
  }
}

void TestStartup::menuBarListsEveryItemInOrder() {
  RunningProgram p;
  QMenuBar& bar = child<QMenuBar>(p.program.form1(), "MainMenu1");
  QStringList shown;
  for (QAction* title : bar.actions()) {
    // Titles stand at the left margin and their items are indented by two spaces, so that one flat
    // list holds the nesting as well as the order. An item moved to another menu therefore fails
    // too.
    shown << title->menu()->objectName() + "=" + title->text();
    for (QAction* item : title->menu()->actions())
      shown << "  " + item->objectName() + "=" + (item->isSeparator() ? "-" : item->text());
  }
  const QStringList designed = {
      "File1=ファイル(&F)",
      "  New1=新規作成(&N)",
      "  Open1=開く(&O)",
      "  N1=保存(&S)",
      "  SaveAs1=Bitmap形式で保存(&B)",
      "  N2=-",
      "  Exit1=終了(&X)",
      "Edit1=編集(&E)",
      "  Undo1=元に戻す(&U)",
      "  Redo1=やり直し(&R)",
      "  N6=-",
      "  P1=ポイント編集(&P)",
      "  B1=ベジェ曲線生成(&B)",
      "  O1=形状を追加(&O)",
      "  N5=形状を破棄(&N)",
      "Show1=表示(&V)",
      "  I1=イメージウインドゥを表示(&I)",
      "  S1=形状管理ウインドウを表示(&S)",
      "  ZoomSeparator=-",
      "  ZoomIn1=拡大表示(&Z)",
      "  ZoomOut1=縮小表示(&O)",
      "  ActualSize1=等倍表示(&A)",
      "  FitToWindow1=ウインドゥに合わせる(&W)",
  };
  QCOMPARE(shown, designed);
  // The file commands have the standard keys of new, open, save and quit, undo the platform's
  // and redo both Ctrl+Shift+Z and Ctrl+Y; the zoom commands have theirs (tests/ui/zoom_test.cpp
  // checks them); nothing else has one.
  const std::map<QString, QList<QKeySequence>> keys = {
      {"New1", QKeySequence::keyBindings(QKeySequence::New)},
      {"Open1", QKeySequence::keyBindings(QKeySequence::Open)},
      {"N1", QKeySequence::keyBindings(QKeySequence::Save)},
      {"Exit1", QKeySequence::keyBindings(QKeySequence::Quit)},
      {"Undo1", QKeySequence::keyBindings(QKeySequence::Undo)},
      {"Redo1",
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}}};
  const QStringList zoomKeyed = {"ZoomIn1", "ZoomOut1", "ActualSize1", "FitToWindow1"};
  // Searches the whole window and not just the menus listed above, so an action elsewhere with a
  // key of its own is found as well.
  for (QAction* action : p.program.form1().findChildren<QAction*>()) {
    if (zoomKeyed.contains(action->objectName())) {
      QVERIFY2(!action->shortcuts().isEmpty(), qPrintable(action->objectName()));
      continue;
    }
    const auto key = keys.find(action->objectName());
    // An action that is not in the map is expected to have an empty list, so a new shortcut fails
    // here until it is entered above.
    const QList<QKeySequence> expected = key == keys.end() ? QList<QKeySequence>() : key->second;
    QVERIFY2(action->shortcuts() == expected, qPrintable(action->objectName()));
  }
  // Application-wide shortcuts work while another of the program's windows is active; the default
  // context would tie them to the main window.
  for (const char* name : {"New1", "Undo1", "Redo1"})
    QCOMPARE(child<QAction>(p.program.form1(), name).shortcutContext(), Qt::ApplicationShortcut);
}

void TestStartup::everyWindowUsesTheGothicFontAt12Pixels() {
  RunningProgram p;
  const QList<QWidget*> windows = {&p.program.form1(), &p.program.form2(),
                                   &p.program.form3(), &p.program.form4(),
                                   &p.program.form5(), &child<QMenu>(p.program.form1(), "File1")};
  for (QWidget* w : windows) {
    // QFontInfo tells which font is really used, whereas QFont would just repeat the one asked
    // for. A missing font that was silently replaced by another is thus noticed.
    const QFontInfo info(w->font());
    QVERIFY2(info.family() == "IPAPGothic", qPrintable(w->objectName() + ": " + info.family()));
    QVERIFY2(info.pixelSize() == 12, qPrintable(w->objectName()));
  }
  // The application's font is checked as well, since widgets created later take theirs from it.
  QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("IPAPGothic"));
}

// The widgets Tab visits from `first` on, by name.
static QStringList tabChain(QWidget& first) {
  QStringList names;
  QWidget* w = &first;
  do {
    // A widget counts if Tab may stop at it, it passes its focus on to no other, and it is not
    // hidden within its window. isVisibleTo is used because the dialogs themselves are not showing
    // here, and isVisible would be false for everything in them.
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(first.window()))
      names << w->objectName();
    // The focus chain is a ring, so following it ends at the first widget again after one full
    // round.
    w = w->nextInFocusChain();
  } while (w != &first);
  return names;
}

// Each list begins at the widget the walk starts from. As the chain is a ring, another start would
// give the same names rotated, so the expected lists depend on these starting points.
void TestStartup::tabOrderFollowsTheDesign() {
  RunningProgram p;
  QCOMPARE(tabChain(child<QWidget>(p.program.form3(), "Button1")),
           QStringList({"Button1", "Button2", "RadioGroup1_0", "RadioGroup1_1", "RadioGroup1_2",
                        "RadioGroup1_3", "RadioGroup1_4", "Edit1", "Edit2"}));
  QCOMPARE(tabChain(child<QWidget>(p.program.form4(), "ListBox1")),
           QStringList({"ListBox1", "Button8", "Choice"}));
  QCOMPARE(tabChain(child<QWidget>(p.program.form5(), "Button1")),
           QStringList({"Button1", "Button2", "RadioGroup1_0", "RadioGroup1_1"}));
}

void TestStartup::onlyTheLastingWindowsCarryTheApplicationIcon() {
  RunningProgram p;
  // What a window hands to the window system for its caption.
  const auto captionIcon = [](QWidget& w) {
    // windowHandle() is null until the native window has been made. Some of these windows have not
    // been shown yet, and winId() forces the creation.
    w.winId();  // the native window exists
    return w.windowHandle()->icon();
  };
  // Converted to one fixed format on both sides, because QImage's comparison takes the format into
  // account and not just the colours.
  const QImage application =
      ui::buttonPictureImage(ui::ButtonPicture::Application).convertToFormat(QImage::Format_ARGB32);
  for (QWidget* w :
       {static_cast<QWidget*>(&p.program.form1()), static_cast<QWidget*>(&p.program.form2()),
        static_cast<QWidget*>(&p.program.form4())}) {
    // No event loop has run since the start, so this first round checks that the 16-pixel picture
    // is there at once and does not arrive later with the other sizes.
    const QIcon icon = captionIcon(*w);
    QVERIFY2(!icon.isNull(), qPrintable(w->objectName()));
    QVERIFY2(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) == application,
             qPrintable(w->objectName()));
  }
  // Once the event loop has run, every size; the larger sizes are the drawn icon at each size,
  // not the 16-pixel picture enlarged.
  QList<QSize> sizes;
  for (int side : {16, 32, 48, 64, 128, 256}) sizes << QSize(side, side);
  for (QWidget* w :
       {static_cast<QWidget*>(&p.program.form1()), static_cast<QWidget*>(&p.program.form2()),
        static_cast<QWidget*>(&p.program.form4())}) {
    // QTRY_COMPARE lets the event loop run while it waits, which the larger sizes need. The icon
    // is fetched again on each try, as an earlier copy would not gain them.
    QTRY_COMPARE(captionIcon(*w).availableSizes(), sizes);
    const QIcon icon = captionIcon(*w);
    QVERIFY2(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) == application,
             qPrintable(w->objectName()));
    for (int side : {32, 256}) {
      const QImage large = icon.pixmap(side, side).toImage();
      QCOMPARE(large.size(), QSize(side, side));
      QVERIFY2(large != application.scaled(side, side), qPrintable(w->objectName()));
      // Enlarging a picture pixel by pixel adds no new colours, while a drawing with smooth edges
      // has many. More than 40 different values therefore points to one drawn at this size.
      QSet<QRgb> shades;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) shades.insert(large.pixel(x, y));
      QVERIFY2(shades.size() > 40, qPrintable(QString::number(shades.size())));
    }
  }
  // An icon set for the whole application would be inherited by each window without one, the
  // dialogs included.
  QVERIFY(QApplication::windowIcon().isNull());  // nothing for every window
  QVERIFY(captionIcon(p.program.form3()).isNull());
  QVERIFY(captionIcon(p.program.form5()).isNull());

  // Boxes and file dialogs open over the main window and take nothing from it.
  QStringList withIcon, parents;
  for (const char* command : {"N1", "Open1"}) {
    // Arranged anew in each round and before the trigger, because the command does not return
    // until its modal window is closed.
    whenModal([&](QWidget& w) {
      parents << (w.parentWidget() ? w.parentWidget()->objectName() : QString("none"));
      if (!captionIcon(w).isNull() || !w.windowIcon().isNull()) withIcon << w.objectName();
      // A message box is answered with its Ok button, and anything else is simply closed, so no
      // file is chosen.
      if (auto* box = qobject_cast<QMessageBox*>(&w))
        box->button(QMessageBox::Ok)->click();
      else
        w.close();
    });
    p.program.form1().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.program.form1()));
    child<QAction>(p.program.form1(), command).trigger();
  }
  // Two entries also prove that both commands opened a window; had one opened nothing, the empty
  // icon list alone would not show it.
  QCOMPARE(parents, QStringList({"Form1", "Form1"}));
  QVERIFY2(withIcon.isEmpty(), qPrintable(withIcon.join(", ")));
}

// The 16-pixel icon is drawn pixel by pixel, but it shows what the larger sizes show: each of its
// black and fuchsia pixels lies within a pixel of one of that shade in the drawing rendered at
// 32 pixels and halved, on white, and each pixel plainly of that shade there lies within a pixel
// of one in the icon. A picture of something else (a straight stroke, handles elsewhere) fails.
void TestStartup::theSmallIconShowsTheDrawingOfTheLargerSizes() {
  using Colour = std::array<int, 3>;
  const QImage icon =
      ui::buttonPictureImage(ui::ButtonPicture::Application).convertToFormat(QImage::Format_ARGB32);
  // Halving the 32-pixel picture smoothly blends neighbouring pixels, so its thin lines come out
  // paler than the hard colours of the small icon. This is why the comparison below works with
  // ranges of shade.
  const QImage rendered = QImage(QStringLiteral(":/icons/32.png"))
                              .convertToFormat(QImage::Format_ARGB32)
                              .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QCOMPARE(icon.size(), QSize(16, 16));
  QCOMPARE(rendered.size(), QSize(16, 16));
  const auto onWhite = [&](int x, int y) {
    const QRgb c = rendered.pixel(x, y);
    // Lays the pixel over white by its alpha. Black with alpha 128 gives (0 * 128 + 255 * 127) /
    // 255 = 127 in each channel; fuchsia with the same alpha gives 255, 127, 255.
    const auto blend = [&](int v) { return (v * qAlpha(c) + 255 * (255 - qAlpha(c))) / 255; };
    return Colour{blend(qRed(c)), blend(qGreen(c)), blend(qBlue(c))};
  };
  struct Shade {
    const char* name;
    QRgb drawn;                                      // in the 16-pixel icon
    // The strict test picks pixels that must turn up in the icon, the loose one those that may
    // account for an icon pixel. Grey 127, half-covered black, is not below 110 but is below 180,
    // so it supports a black pixel without demanding one.
    std::function<bool(const Colour&)> plain, near;  // in the rendering: surely, or tinted so
  };
  const Shade shades[] = {
      {"black", 0xFF000000,
       [](const Colour& c) {
         return std::max({c[0], c[1], c[2]}) < 110;
       },
       [](const Colour& c) {
         // The red-green difference keeps darkened fuchsia out: 170, 90, 170 is dark enough but
         // differs by 80, so it does not count as black.
         return std::max({c[0], c[1], c[2]}) < 180 && c[0] - c[1] <= 40;
       }},
      {"fuchsia", 0xFFFF00FF,
       [](const Colour& c) { return c[0] > 150 && c[2] > 150 && c[1] < 130; },
       [](const Colour& c) { return c[0] > c[1] + 40 && c[2] > c[1] + 40; }},
  };
  // Looks at the pixel and its eight neighbours, leaving out those beyond the edge; at 0, 0 just
  // four remain. One pixel of slack allows for rounding when a line is placed on the coarser grid.
  const auto within1 = [](int x, int y, const std::function<bool(int, int)>& is) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < 16 && y + dy >= 0 && y + dy < 16 && is(x + dx, y + dy))
          return true;
    return false;
  };
  for (const Shade& shade : shades) {
    // Compares the whole value, alpha included, so just opaque pixels of exactly this colour count
    // as drawn.
    const auto inIcon = [&](int x, int y) { return icon.pixel(x, y) == shade.drawn; };
    const auto nearInDrawing = [&](int x, int y) { return shade.near(onWhite(x, y)); };
    int drawn = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const QString at = QStringLiteral("%1 at %2, %3").arg(shade.name).arg(x).arg(y);
        // Checks both directions: an icon pixel needs support in the drawing, and a plain pixel of
        // the drawing needs one in the icon. The first alone would accept an icon with parts left
        // out, the second alone one with strokes added.
        if (inIcon(x, y)) {
          ++drawn;
          QVERIFY2(within1(x, y, nearInDrawing), qPrintable(at + " is not in the drawing"));
        }
        if (shade.plain(onWhite(x, y)))
          QVERIFY2(within1(x, y, inIcon), qPrintable(at + " of the drawing is not in the icon"));
      }
    }
    // An icon without this shade would pass the first check for lack of pixels to test, so at
    // least 8 of them are asked for.
    QVERIFY2(drawn >= 8, shade.name);
  }
}

SORINE_UI_TEST_MAIN(TestStartup)
#include "startup_test.moc"
