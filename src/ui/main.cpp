// Sorine: a desktop editor for cubic Bézier drawings.

#include <QApplication>

#include "files/PlacementFile.h"
#include "model/Editor.h"
#include "ui/Program.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("sorine"));
  sorine::ui::prepareApplication();

  const std::unique_ptr<sorine::Editor> editor = sorine::Editor::create();
  // The placement file lives beside the executable, or in the user's configuration directory.
  sorine::ui::Program program(*editor,
                              {sorine::executableDirectory(), sorine::userConfigDirectory()});
  QObject::connect(&program.form1(), &sorine::ui::TForm1::mainWindowClosed, &application,
                   &QCoreApplication::quit);
  program.start();
  return QApplication::exec();
}
