#pragma once
// The program's windows: created once, in the order Form1, Form2, Form3, Form4, Form5, and kept
// until the program ends. Only shown and hidden in between.

#include <string>

#include "editor/Editor.h"
#include "ui/CoreCalls.h"
#include "ui/ExitDialog.h"
#include "ui/ImageWindow.h"
#include "ui/MainWindow.h"
#include "ui/ShapeManagerWindow.h"
#include "ui/SizeDialog.h"
#include "ui/WindowHost.h"

namespace sorine::ui {

// Where the window placement file is read and written: beside the executable, or the per-user
// configuration directory when that fails. An empty name is skipped.
struct PlacementDirectories {
  std::string exeDir, configDir;
};

// Application-wide settings every window relies on: the font of boxes, menus and tool tips, the
// Japanese locale, no settings kept by Qt's own dialogs, and that closing another window than
// the main one does not end the program.
void prepareApplication();

class Program {
 public:
  // Creates the windows; the shape manager shows itself.
  Program(Editor& editor, PlacementDirectories placement);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the main window, whose first showing presents the surface.
  void start();
  // Once the event loop runs, opens the drawing file `name` as "開く(&O)" opens the file chosen
  // in its dialog: the same checks, the same message for a refused file, the same state after.
  void openAtStart(const std::string& name);

  // The end without the exit dialog (a signal): the placement record is written from the
  // windows' positions, the working directory restored and the surface freed, as after it.
  void endNow();

  TForm1& form1() { return form1_; }
  TForm2& form2() { return form2_; }
  TForm3& form3() { return form3_; }
  TForm4& form4() { return form4_; }
  TForm5& form5() { return form5_; }
  CoreCalls& calls() { return calls_; }

 private:
  // The close of the main window: the exit dialog, then the placement record is written from
  // the windows' positions, the working directory restored and the surface freed.
  void exitSequence();
  TWinPos currentPlacement() const;

  PlacementDirectories placement_;
  CoreCalls calls_;
  TForm1 form1_;
  TForm2 form2_;
  TForm3 form3_;
  TForm4 form4_;
  TForm5 form5_;
  WindowHost host_;
};

}  // namespace sorine::ui
