#pragma once
// The main window Form1: the menu bar and the row of tool buttons from which every command
// starts. The two mode buttons show the core's mode.

#include <QButtonGroup>
#include <QList>
#include <QMainWindow>
#include <string>

#include "ui/CoreCalls.h"
#include "ui/WindowPlacement.h"

class QAction;
class QMenu;
class QToolButton;

namespace sorine::ui {

class TForm1 : public QMainWindow, public SyncedWindow {
  Q_OBJECT

 public:
  // Creating the main window reads the placement record (from exeDir, else configDir) and
  // places the window by it.
  TForm1(CoreCalls& calls, const std::string& exeDir, const std::string& configDir);

  void syncFromCore() override;
  // The placement record's values for the window's place now.
  ScreenPoint placeNow() const { return place_.now(*this); }
  // The zoom commands' menu items, whose keys the image window takes too.
  const QList<QAction*>& zoomActions() const { return zoomActions_; }

 signals:
  // The commands that show another window; the program connects them.
  void sizeDialogWanted();
  void imageWindowWanted();
  void shapeManagerWanted();
  // The image window's zoom commands.
  void zoomInWanted();
  void zoomOutWanted();
  void actualSizeWanted();
  void fitToWindowWanted();
  // The main window is closing, by any route: runs the exit dialog and the shutdown, and
  // returns when both are done.
  void exitSequenceWanted();
  void mainWindowClosed();  // the exit sequence has run; the program ends

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();
  void buildToolButtons();

  // The command table.
  void New1Click() { emit sizeDialogWanted(); }
  void Exit1Click() { close(); }
  void I1Click() { emit imageWindowWanted(); }
  void S1Click() { emit shapeManagerWanted(); }
  void SpeedButton4Click();
  void SpeedButton5Click();
  void P1Click();
  void B1Click();
  void O1Click();
  void SpeedButton9Click();
  void N5Click();
  void SpeedButton11Click();
  void Open1Click();
  void N1Click();
  void SaveAs1Click();
  void undoItemClick();
  void redoItemClick();

  CoreCalls& calls_;
  QButtonGroup modeGroup_;
  QAction* undo_ = nullptr;  // 元に戻す
  QAction* redo_ = nullptr;  // やり直し
  QToolButton* speedButton4_ = nullptr;
  QToolButton* speedButton5_ = nullptr;
  QList<QAction*> zoomActions_;
  bool shownOnce_ = false;
  LastingPlace place_;
};

}  // namespace sorine::ui
