#include "ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolButton>

#include "editing/HistoryCommands.h"
#include "editing/ModeCommands.h"
#include "editor/Frames.h"
#include "filecommands/BitmapExport.h"
#include "filecommands/DrawingCommands.h"
#include "filecommands/StartupShutdown.h"
#include "ui/AccessibleRoles.h"
#include "ui/AppTexts.h"
#include "ui/ButtonPictures.h"
#include "ui/CaptionIcons.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

namespace {

constexpr int kClientWidth = 260, kClientHeight = 26;
constexpr int kButtonTop = 4, kButtonSide = 20;

struct ToolButtonDesign {
  const char* name;
  int left;
  const char* hint;
  bool flat;
};

// A mode button stays down while its mode is on.
QToolButton* makeToolButton(QWidget* parent, const ToolButtonDesign& design) {
  QToolButton* button = design.flat ? new QToolButton(parent) : new ModeButton(parent);
  button->setObjectName(QString::fromLatin1(design.name));
  button->setGeometry(design.left, kButtonTop, kButtonSide, kButtonSide);
  button->setToolTip(QString::fromUtf8(design.hint));
  button->setAutoRaise(design.flat);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(QSize(16, 16));
  return button;
}

QToolButton* pictureButton(QWidget* parent, const ToolButtonDesign& design, ButtonPicture picture) {
  QToolButton* button = makeToolButton(parent, design);
  button->setAccessibleName(QString::fromUtf8(design.hint));  // what a screen reader says
  button->setIcon(buttonPictureIcon(picture));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

// Shows a short caption ("Ok"); a screen reader hears what the button does, its hint.
QToolButton* textButton(QWidget* parent, const ToolButtonDesign& design, const char* text) {
  QToolButton* button = makeToolButton(parent, design);
  button->setAccessibleName(QString::fromUtf8(design.hint));
  button->setText(QString::fromLatin1(text));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

TForm1::TForm1(CoreCalls& calls, const std::string& exeDir, const std::string& configDir)
    : calls_(calls) {
  // FormCreate: the placement record first; the edit mode and the zeroed state are the new
  // editor's own.
  calls_.run([&](Editor& e) { startup(e.session, exeDir, configDir); });
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kMainWindowCaption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(windowFont());
  showApplicationIcon(*this);
  setAttribute(Qt::WA_AlwaysShowToolTips);  // the hints show also while another window is active

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Form1Client"));
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  buildMenu();
  buildToolButtons();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();  // the final size, before the window is placed
  place_.open(*this, calls_.editor().session.WinPos.Form1Top,
              calls_.editor().session.WinPos.Form1Left);
  syncFromCore();
}

void TForm1::buildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  bar->setNativeMenuBar(false);

  auto menu = [&](const char* name, const char* title) {
    QMenu* m = bar->addMenu(QString::fromUtf8(title));
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  auto item = [this](QMenu* m, const char* name, const char* text, void (TForm1::*handler)()) {
    QAction* action = m->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };

  QMenu* file = menu("File1", "ファイル(&F)");
  item(file, "New1", "新規作成(&N)", &TForm1::New1Click);
  item(file, "Open1", "開く(&O)", &TForm1::Open1Click);
  item(file, "N1", "保存(&S)", &TForm1::N1Click);
  item(file, "SaveAs1", "Bitmap形式で保存(&B)", &TForm1::SaveAs1Click);
  file->addSeparator()->setObjectName(QStringLiteral("N2"));
  item(file, "Exit1", "終了(&X)", &TForm1::Exit1Click);
  // The standard keys of the file commands, from any window of the program.
  for (const auto& [name, key] :
       {std::pair{"New1", QKeySequence::New}, std::pair{"Open1", QKeySequence::Open},
        std::pair{"N1", QKeySequence::Save}, std::pair{"Exit1", QKeySequence::Quit}}) {
    auto* action = file->findChild<QAction*>(QString::fromLatin1(name));
    action->setShortcuts(key);
    action->setShortcutContext(Qt::ApplicationShortcut);
  }

  QMenu* edit = menu("Edit1", "編集(&E)");
  // Undo and redo answer their keys in every window of the program: the pointer work happens
  // in the image window, the shape commands in the shape manager.
  undo_ = item(edit, "Undo1", "元に戻す(&U)", &TForm1::undoItemClick);
  undo_->setShortcuts(QKeySequence::Undo);
  redo_ = item(edit, "Redo1", "やり直し(&R)", &TForm1::redoItemClick);
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (QAction* a : {undo_, redo_}) a->setShortcutContext(Qt::ApplicationShortcut);
  edit->addSeparator()->setObjectName(QStringLiteral("N6"));
  item(edit, "P1", "ポイント編集(&P)", &TForm1::P1Click);
  item(edit, "B1", "ベジェ曲線生成(&B)", &TForm1::B1Click);
  item(edit, "O1", "形状を追加(&O)", &TForm1::O1Click);
  item(edit, "N5", "形状を破棄(&N)", &TForm1::N5Click);

  QMenu* show = menu("Show1", "表示(&V)");
  item(show, "I1", "イメージウインドゥを表示(&I)", &TForm1::I1Click);
  item(show, "S1", "形状管理ウインドウを表示(&S)", &TForm1::S1Click);
  // The image window's zoom; its keys work in the image window too (Program adds them there).
  show->addSeparator()->setObjectName(QStringLiteral("ZoomSeparator"));
  const auto zoomItem = [&](const char* name, const char* text, void (TForm1::*signal)(),
                            QList<QKeySequence> keys) {
    item(show, name, text, signal);
    QAction* action = show->actions().constLast();
    action->setShortcuts(keys);
    zoomActions_.append(action);
  };
  zoomItem("ZoomIn1", "拡大表示(&Z)", &TForm1::zoomInWanted,
           {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  zoomItem("ZoomOut1", "縮小表示(&O)", &TForm1::zoomOutWanted,
           {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
  zoomItem("ActualSize1", "等倍表示(&A)", &TForm1::actualSizeWanted,
           {QKeySequence(Qt::CTRL | Qt::Key_0)});
  zoomItem("FitToWindow1", "ウインドゥに合わせる(&W)", &TForm1::fitToWindowWanted,
           {QKeySequence(Qt::CTRL | Qt::Key_9)});
}

void TForm1::buildToolButtons() {
  QWidget* client = centralWidget();
  auto clicked = [this](QToolButton* button, void (TForm1::*handler)()) {
    connect(button, &QToolButton::clicked, this, handler);
  };

  clicked(pictureButton(client, {"SpeedButton1", 6, "新規作成・サイズ変更", true},
                        ButtonPicture::NewPage),
          &TForm1::New1Click);
  clicked(pictureButton(client, {"speedbutton2", 26, "開く", true}, ButtonPicture::OpenFolder),
          &TForm1::Open1Click);
  clicked(pictureButton(client, {"SpeedButton3", 46, "保存する", true}, ButtonPicture::FloppyDisk),
          &TForm1::N1Click);
  clicked(pictureButton(client, {"SpeedButton10", 70, "Bitmap形式エクスポート", true},
                        ButtonPicture::PaintedFrame),
          &TForm1::SaveAs1Click);

  speedButton4_ = pictureButton(client, {"SpeedButton4", 94, "選択・編集モード", false},
                                ButtonPicture::ArrowPointer);
  speedButton5_ = pictureButton(client, {"SpeedButton5", 114, "ベジェ曲線追加", false},
                                ButtonPicture::WavyCurve);
  for (QToolButton* mode : {speedButton4_, speedButton5_}) {
    mode->setCheckable(true);
    modeGroup_.addButton(mode);
  }
  modeGroup_.setExclusive(true);
  clicked(speedButton4_, &TForm1::SpeedButton4Click);
  clicked(speedButton5_, &TForm1::SpeedButton5Click);

  clicked(textButton(client, {"SpeedButton9", 134, "追加決定", true}, "Ok"),
          &TForm1::SpeedButton9Click);
  clicked(textButton(client, {"SpeedButton11", 154, "追加キャンセル", true}, "No"),
          &TForm1::SpeedButton11Click);
}

void TForm1::syncFromCore() {
  const History& history = calls_.editor().history;
  const QString undoText = QString::fromStdString(undoItemText(history));
  const QString redoText = QString::fromStdString(redoItemText(history));
  if (undo_->text() != undoText) undo_->setText(undoText);
  if (redo_->text() != redoText) redo_->setText(redoText);
  undo_->setEnabled(history.canUndo());
  redo_->setEnabled(history.canRedo());
  const bool add = calls_.editor().controls.addMode();
  QToolButton* down = add ? speedButton5_ : speedButton4_;
  if (!down->isChecked()) {
    const QSignalBlocker blockEdit(speedButton4_), blockAdd(speedButton5_);
    down->setChecked(true);
  }
}

void TForm1::undoItemClick() {
  calls_.run([](Editor& e) { undoClick(e); });
}
void TForm1::redoItemClick() {
  calls_.run([](Editor& e) { redoClick(e); });
}

void TForm1::Open1Click() {
  calls_.run([](Editor& e) { return dload(e); });
}
void TForm1::N1Click() {
  calls_.run([](Editor& e) { return saveCommand(e); });
}
void TForm1::SaveAs1Click() {
  calls_.run([](Editor& e) { return bsave(e); });
}
void TForm1::SpeedButton4Click() {
  calls_.run([](Editor& e) { return sorine::SpeedButton4Click(e); });
}
void TForm1::SpeedButton5Click() {
  calls_.run([](Editor& e) { sorine::SpeedButton5Click(e); });
}
void TForm1::P1Click() {
  calls_.run([](Editor& e) { return sorine::P1Click(e); });
}
void TForm1::B1Click() {
  calls_.run([](Editor& e) { sorine::B1Click(e); });
}
void TForm1::O1Click() {
  calls_.run([](Editor& e) { return sorine::O1Click(e); });
}
void TForm1::SpeedButton9Click() {
  calls_.run([](Editor& e) { return sorine::SpeedButton9Click(e); });
}
void TForm1::N5Click() {
  calls_.run([](Editor& e) { sorine::N5Click(e); });
}
void TForm1::SpeedButton11Click() {
  calls_.run([](Editor& e) { sorine::SpeedButton11Click(e); });
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  calls_.run([](Editor& e) { scflash(e.screen()); });  // FormShow: present the surface once
}

void TForm1::closeEvent(QCloseEvent* event) {
  emit exitSequenceWanted();
  event->accept();
  emit mainWindowClosed();
}

}  // namespace sorine::ui
