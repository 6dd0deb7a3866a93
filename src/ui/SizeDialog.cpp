/*
 * Builds a fixed-size dialog from absolutely placed widgets and ties them to the Form3 state in
 * the editor's controls. Typing writes the text fields of that state directly, while a newly
 * checked radio item goes through calls_.run. syncFromCore carries the state the other way without
 * setting off those handlers.
 */
#include "ui/SizeDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editing/CanvasSizeDialog.h"
#include "ui/CaptionIcons.h"
#include "ui/DialogPlacement.h"
#include "ui/RadioGroup.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

namespace {

QLabel* boldLabel(QWidget* parent, const char* name, const char* text, QPoint at) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(windowFont(true));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->move(at);
  label->adjustSize();
  return label;
}

QLineEdit* sizeEdit(QWidget* parent, const char* name, int top) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  // 144 + 41 = 185: the box ends exactly at the dialog's right edge, so this width and
  // setFixedSize change together.
  edit->setGeometry(144, top, 41, 20);
  return edit;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* text, int top) {
  // The captions hold Japanese text, which fromLatin1, enough for the object names, would garble.
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(98, top, 81, 25);
  return button;
}

}  // namespace

TForm3::TForm3(CoreCalls& calls) : calls_(calls) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("SizeSet"));
  // CustomizeWindowHint drops the default title bar hints, so each wanted one is listed.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFont(windowFont());
  showNoCaptionIcon(*this);
  setFixedSize(185, 107);

  const RadioGroup group = makeRadioGroup(
      this, QStringLiteral("RadioGroup1"), QStringLiteral("サイズ（Pixel）"), QRect(0, 8, 89, 97),
      {QStringLiteral("320x320"), QStringLiteral("640x400"), QStringLiteral("640x480"),
       QStringLiteral("800x600"), QStringLiteral("カスタム")});
  items_ = group.items;
  // Each label names its edit box for a screen reader (a buddy without "&" adds no key).
  QLabel* label1 = boldLabel(this, "Label1", "Width:", {101, 5});
  edit1_ = sizeEdit(this, "Edit1", 1);
  label1->setBuddy(edit1_);
  QLabel* label2 = boldLabel(this, "Label2", "Height:", {98, 27});
  edit2_ = sizeEdit(this, "Edit2", 23);
  label2->setBuddy(edit2_);
  button1_ = pushButton(this, "Button1", "決定", 51);
  QPushButton* button2 = pushButton(this, "Button2", "キャンセル", 79);
  button1_->setDefault(true);

  // setTabOrder links one pair at a time, so the chain is built front to back: both buttons, the
  // radio items, then width and height.
  setTabOrder(button1_, button2);
  QWidget* previous = button2;
  for (QRadioButton* item : items_) {
    setTabOrder(previous, item);
    previous = item;
  }
  setTabOrder(previous, edit1_);
  setTabOrder(edit1_, edit2_);

  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    connect(items_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) RadioGroup1Click(i);  // only the newly checked item: a real change
    });
  }
  // textEdited comes only from the user's typing, not from setText, so syncFromCore does not write
  // back through these two handlers.
  connect(edit1_, &QLineEdit::textEdited, this, [this](const QString& text) {
    calls_.editor().controls.Form3.Edit1 = text.toStdString();
  });
  connect(edit2_, &QLineEdit::textEdited, this, [this](const QString& text) {
    calls_.editor().controls.Form3.Edit2 = text.toStdString();
  });
  connect(button1_, &QPushButton::clicked, this, &TForm3::Button1Click);
  connect(button2, &QPushButton::clicked, this, &QDialog::reject);  // Button2Click: close

  syncFromCore();
}

// An ItemIndex outside the list leaves the selection as it is. Signals are blocked around
// setChecked because toggled would otherwise run RadioGroup1Click as if the user had picked the
// item.
void TForm3::syncFromCore() {
  const SizeDialogControls& state = calls_.editor().controls.Form3;
  if (state.ItemIndex >= 0 && state.ItemIndex < static_cast<int>(items_.size()) &&
      !items_[state.ItemIndex]->isChecked()) {
    for (QRadioButton* item : items_) item->blockSignals(true);
    items_[state.ItemIndex]->setChecked(true);
    for (QRadioButton* item : items_) item->blockSignals(false);
  }
  const QString width = QString::fromStdString(state.Edit1);
  const QString height = QString::fromStdString(state.Edit2);
  // setText moves the cursor to the end and clears the undo history, so an unchanged text is left
  // alone.
  if (edit1_->text() != width) edit1_->setText(width);
  if (edit2_->text() != height) edit2_->setText(height);
}

void TForm3::showModal() {
  syncFromCore();
  if (!focusWidget()) button1_->setFocus();  // the first opening starts on "決定"
  centreOnScreen(*this);
  exec();
}

void TForm3::RadioGroup1Click(int itemIndex) {
  calls_.run([itemIndex](Editor& e) { sorine::RadioGroup1Click(e.controls.Form3, itemIndex); });
}

// A false result keeps the dialog open; accept() ends the exec() in showModal.
void TForm3::Button1Click() {
  if (calls_.run([](Editor& e) { return sorine::SizeButton1Click(e); }))
    accept();  // the core has shown the image window by now
}

}  // namespace sorine::ui
