#pragma once
// The exit dialog Form5: one last offer to save before the program ends. Its choice is the
// dialog state the core keeps.

#include <QDialog>
#include <vector>

#include "ui/CoreCalls.h"

class QRadioButton;

namespace sorine::ui {

class TForm5 : public QDialog, public SyncedWindow {
  Q_OBJECT

 public:
  // A dialog of the main window: window managers keep it over that window, and one that still
  // offers minimise (openbox does) hides it together with that window.
  TForm5(CoreCalls& calls, QWidget* mainWindow);

  void syncFromCore() override;
  // Centred on the screen, modal; returns once the dialog has closed.
  void showModal();

 private:
  void Button1Click();

  CoreCalls& calls_;
  std::vector<QRadioButton*> items_;
};

}  // namespace sorine::ui
