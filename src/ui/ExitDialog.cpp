#include "ui/ExitDialog.h"

#include <QLabel>
#include <QPushButton>

#include "filecommands/ExitDialog.h"
#include "ui/CaptionIcons.h"
#include "ui/DialogPlacement.h"
#include "ui/RadioGroup.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

TForm5::TForm5(CoreCalls& calls, QWidget* mainWindow) : QDialog(mainWindow), calls_(calls) {
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(QStringLiteral("saveinfo"));
  // A title bar without any caption button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setFont(windowFont());
  showNoCaptionIcon(*this);
  setFixedSize(216, 137);

  auto* question = new QLabel(QStringLiteral("終了する前にデータを保存しますか？"), this);
  question->setObjectName(QStringLiteral("Label1"));
  question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  question->setGeometry(8, 8, 201, 12);

  const RadioGroup group = makeRadioGroup(
      this, QStringLiteral("RadioGroup1"), QStringLiteral("保存形式"), QRect(8, 32, 201, 65),
      {QStringLiteral("ソリネ形式データーを保存"), QStringLiteral("出力結果をBitMap画像に保存")});
  items_ = group.items;

  auto* button1 = new QPushButton(QStringLiteral("実行"), this);
  button1->setObjectName(QStringLiteral("Button1"));
  button1->setGeometry(16, 104, 75, 25);
  button1->setDefault(true);
  auto* button2 = new QPushButton(QStringLiteral("キャンセル"), this);
  button2->setObjectName(QStringLiteral("Button2"));
  button2->setGeometry(120, 104, 75, 25);

  setTabOrder(button1, button2);
  setTabOrder(button2, items_.front());
  setTabOrder(items_.front(), items_.back());

  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    connect(items_[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      if (checked) calls_.editor().controls.Form5.ItemIndex = i;  // what to save; no handler
    });
  }
  connect(button1, &QPushButton::clicked, this, &TForm5::Button1Click);
  connect(button2, &QPushButton::clicked, this, &QDialog::reject);  // Button2Click: no saving

  syncFromCore();
}

void TForm5::syncFromCore() {
  const int item = calls_.editor().controls.Form5.ItemIndex;
  if (item < 0 || item >= static_cast<int>(items_.size()) || items_[item]->isChecked()) return;
  for (QRadioButton* i : items_) i->blockSignals(true);
  items_[item]->setChecked(true);
  for (QRadioButton* i : items_) i->blockSignals(false);
}

void TForm5::showModal() {
  syncFromCore();
  if (!focusWidget()) findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
  centreOnScreen(*this);
  exec();
}

void TForm5::Button1Click() {
  // A save that fails or is refused keeps the dialog open, so the user can choose again or cancel.
  if (calls_.run([](Editor& e) { return exitButton1Click(e); })) accept();
}

}  // namespace sorine::ui
