#include "ui/ShapeManagerWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include "editing/ShapeListCommands.h"
#include "editing/ShapeManagerHandlers.h"
#include "ui/AccessibleRoles.h"
#include "ui/CaptionIcons.h"
#include "ui/DescribedMenuItem.h"
#include "ui/ShapeListBox.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

namespace {

// A label; a read-out has the caption beside it that a screen reader gives as its label.
QLabel* label(QWidget* parent, const char* name, const char* text, QRect geometry,
              const QLabel* caption = nullptr) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  // Before the text, whose change would have the screen reader's view of the label made.
  if (caption) setReadOutCaption(*l, *caption);
  l->setText(QString::fromUtf8(text));
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (geometry.isEmpty()) {  // a label that takes the size of its text
    l->move(geometry.topLeft());
    l->adjustSize();
  } else {
    l->setGeometry(geometry);
  }
  return l;
}

// A read-out shows `text`, which is also what a screen reader hears of it.
void showText(QLabel* l, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (l->text() != shown) l->setText(shown);
}

}  // namespace

TForm4::TForm4(CoreCalls& calls) : calls_(calls) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("形状管理"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(windowFont());
  showApplicationIcon(*this);
  setFixedSize(224, 161);
  setAccessibleRole(*this, QAccessible::Window);

  listBox1_ = new ShapeListBox(this);
  listBox1_->setObjectName(QStringLiteral("ListBox1"));
  listBox1_->setGeometry(0, 0, 121, 160);
  listBox1_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  listBox1_->setContextMenuPolicy(Qt::CustomContextMenu);
  listBox1_->setAccessibleName(QStringLiteral("形状一覧"));

  auto* button8 = new QPushButton(QStringLiteral("全表示"), this);
  button8->setObjectName(QStringLiteral("Button8"));
  button8->setGeometry(136, 0, 75, 25);

  // A screen reader hears each read-out as what it shows, captioned by the label beside it.
  const QLabel* label2 = label(this, "Label2", "ポイント数", {127, 32, 0, 0});
  label9_ = label(this, "Label9", "", {184, 32, 33, 17}, label2);
  QLabel* label3 = label(this, "Label3", "選択ポイント", {126, 72, 0, 0});
  label1_ = label(this, "Label1", "0", {136, 88, 32, 17}, label3);
  buildNodeSelector(*label3);
  const QLabel* label4 = label(this, "Label4", "X=", {128, 120, 0, 0});
  label5_ = label(this, "Label5", "", {152, 120, 57, 12}, label4);
  const QLabel* label6 = label(this, "Label6", "Y=", {128, 144, 0, 0});
  label7_ = label(this, "Label7", "", {152, 144, 57, 12}, label6);

  buildPopupMenu();

  setTabOrder(listBox1_, button8);
  setTabOrder(button8, choice_);

  connect(listBox1_, &ShapeListBox::userSelected, this, &TForm4::ListBox1Click);
  connect(button8, &QPushButton::clicked, this, &TForm4::Button8Click);

  place_.open(*this, calls_.editor().session.WinPos.Form4Top,
              calls_.editor().session.WinPos.Form4Left);
  syncFromCore();
  show();  // the shape manager is visible from its creation on
}

void TForm4::buildNodeSelector(QLabel& caption) {
  choice_ = new NamedComboBox(this);
  choice_->setObjectName(QStringLiteral("Choice"));
  choice_->setGeometry(176, 85, 41, 20);
  choice_->setInsertPolicy(QComboBox::NoInsert);
  choice_->setMaxVisibleItems(8);
  // A screen reader hears the caption above it as its name, and the number shown as its value.
  caption.setBuddy(choice_);  // adds no key: the caption has no mnemonic
  choice_->setAccessibleName(caption.text());
  choice_->view()->setItemDelegate(new FixedRowDelegate(12, choice_));

  // Our slots on editingFinished bracket the combo box's own, which is connected in between.
  auto* edit = new QLineEdit(choice_);
  connect(edit, &QLineEdit::editingFinished, this, [this] { editFinishing_ = true; });
  choice_->setLineEdit(edit);  // also makes the box editable
  edit->setAccessibleName(choice_->accessibleName());
  connect(edit, &QLineEdit::editingFinished, this, [this] { editFinishing_ = false; });
  choice_->setCompleter(nullptr);  // typing completes nothing

  connect(choice_, &QComboBox::activated, this, [this](int index) {
    if (editFinishing_) {
      syncNodeSelector();  // keep showing what the core holds: no entry picked
      return;
    }
    ChoiceChange(index, choice_->itemText(index));
  });
  connect(edit, &QLineEdit::textEdited, this,
          [this](const QString& text) { ChoiceChange(-1, text); });
}

void TForm4::buildPopupMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  popupMenu1_->setToolTipsVisible(true);
  auto item = [this](const char* name, const char* text) {
    QAction* action = popupMenu1_->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  // A command's item, whose standard key works while the shape list has the focus.
  auto command = [this, &item](const char* name, const char* text, QKeySequence::StandardKey key,
                               void (TForm4::*handler)()) {
    QAction* action = item(name, text);
    action->setShortcuts(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    listBox1_->addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };

  // A name follows the slot, as the drawing file names a shape by its slot: none can be given.
  QAction* rename = item("N1", "名称変更");
  rename->setEnabled(false);
  const QString why = QStringLiteral(
      "形状の名前は変えられません。ソリネデータファイルは形状を番号で呼ぶので、付けた名前は保存"
      "すると残らないためです。");
  rename->setToolTip(why);
  describeMenuItem(*rename, why);
  onSelectedShape_ = {
      command("Delete1", "削除", QKeySequence::Delete, &TForm4::Delete1Click),
      command("Cut1", "切り取り", QKeySequence::Cut, &TForm4::Cut1Click),
      command("Copy1", "コピー", QKeySequence::Copy, &TForm4::Copy1Click),
  };
  command("N2", "張り付け", QKeySequence::Paste, &TForm4::N2Click);
  connect(listBox1_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popupMenu1_->popup(listBox1_->viewport()->mapToGlobal(at)); });
}

void TForm4::syncFromCore() {
  const Editor& e = calls_.editor();
  for (QAction* action : onSelectedShape_) action->setEnabled(e.controls.selectedShape() >= 0);
  listBox1_->showEntries(e.controls.ListBox1.items(), e.controls.ListBox1.ItemIndex());
  syncNodeSelector();
  showText(label1_, e.controls.Label1);
  showText(label5_, e.controls.pointerXText());
  showText(label7_, e.controls.pointerYText());
  showText(label9_, e.controls.laidCountText());
}

void TForm4::syncNodeSelector() {
  const NodeSelector& selector = calls_.editor().controls.Choice;
  QLineEdit* edit = choice_->lineEdit();
  const QSignalBlocker blockChoice(choice_), blockEdit(edit);
  const QString before = edit->text();
  const int cursor = edit->cursorPosition();
  if (selector.items() != choiceItems_) {
    choice_->clear();
    for (const std::string& item : selector.items()) choice_->addItem(QString::fromStdString(item));
    choiceItems_ = selector.items();
  }
  if (choice_->currentIndex() != selector.itemIndex())
    choice_->setCurrentIndex(selector.itemIndex());
  const QString text = QString::fromStdString(selector.text());
  if (edit->text() != text) edit->setText(text);
  if (text == before) edit->setCursorPosition(cursor);  // typing goes on where it was
}

void TForm4::showAndRaise() {
  show();
  raise();
}

void TForm4::Button8Click() {
  calls_.run([](Editor& e) { sorine::Button8Click(e); });
}

void TForm4::ListBox1Click(int index) {
  calls_.run([index](Editor& e) { sorine::ListBox1Click(e, index); });
}

void TForm4::Delete1Click() {
  calls_.run([](Editor& e) { sorine::Delete1Click(e); });
}

void TForm4::Cut1Click() {
  calls_.run([](Editor& e) { sorine::Cut1Click(e); });
}

void TForm4::Copy1Click() {
  calls_.run([](Editor& e) { sorine::Copy1Click(e); });
}

void TForm4::N2Click() {
  calls_.run([](Editor& e) { return sorine::N2Click(e); });
}

void TForm4::ChoiceChange(int itemIndex, const QString& text) {
  const std::string typed = text.toStdString();
  calls_.run([itemIndex, &typed](Editor& e) { sorine::ChoiceChange(e, itemIndex, typed); });
}

}  // namespace sorine::ui
