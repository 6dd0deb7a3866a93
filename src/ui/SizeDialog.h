#pragma once
// The canvas size dialog Form3: four preset sizes and a custom size. Its controls show the
// dialog state the core keeps, so texts and selection stay from one opening to the next.

#include <QDialog>
#include <vector>

#include "ui/CoreCalls.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sorine::ui {

class TForm3 : public QDialog, public SyncedWindow {
  Q_OBJECT

 public:
  explicit TForm3(CoreCalls& calls);

  void syncFromCore() override;
  // Centred on the screen, modal; returns once the dialog has closed.
  void showModal();

 private:
  void RadioGroup1Click(int itemIndex);
  void Button1Click();

  CoreCalls& calls_;
  std::vector<QRadioButton*> items_;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QPushButton* button1_ = nullptr;
};

}  // namespace sorine::ui
