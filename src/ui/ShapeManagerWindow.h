#pragma once
// The shape manager Form4: the shape list with its context menu and keys, "全表示", the node
// selector and the read-outs.

#include <QWidget>
#include <string>
#include <vector>

#include "ui/CoreCalls.h"
#include "ui/WindowPlacement.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;

namespace sorine::ui {

class ShapeListBox;

class TForm4 : public QWidget, public SyncedWindow {
  Q_OBJECT

 public:
  explicit TForm4(CoreCalls& calls);

  void syncFromCore() override;
  void showAndRaise();
  // The placement record's values for the window's place now.
  ScreenPoint placeNow() const { return place_.now(*this); }

 private:
  void buildNodeSelector(QLabel& caption);
  void buildPopupMenu();
  void syncNodeSelector();
  void Button8Click();
  void ListBox1Click(int index);
  void ChoiceChange(int itemIndex, const QString& text);
  void Delete1Click();
  void Cut1Click();
  void Copy1Click();
  void N2Click();

  CoreCalls& calls_;
  ShapeListBox* listBox1_ = nullptr;
  QComboBox* choice_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* label7_ = nullptr;
  QLabel* label9_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  std::vector<QAction*> onSelectedShape_;  // the items that act on the selected shape
  std::vector<std::string> choiceItems_;
  // Qt picks the entry whose text was typed when the typing ends; that is no user pick.
  bool editFinishing_ = false;
  LastingPlace place_;
};

}  // namespace sorine::ui
