#pragma once
// The exit dialog Form5: one last offer to save before the program ends.

#include <QDialog>
#include <vector>

class QRadioButton;

namespace sorine::ui {

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  TForm5();

  // Centred on the screen, modal; returns once the dialog has closed.
  void showModal();

 private:
  void Button1Click();

  std::vector<QRadioButton*> items_;
};

}  // namespace sorine::ui
