// Sorine: a desktop editor for cubic Bézier drawings.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

#include "editor/Editor.h"
#include "files/PlacementFile.h"
#include "ui/PlatformChoice.h"
#include "ui/Program.h"

int main(int argc, char** argv) {
  // In a Wayland session, X11 through XWayland: there the windows open where they were left.
  if (const auto platform = sorine::ui::platformToAskFor(
          {std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
           std::getenv("XDG_SESSION_TYPE"), std::getenv("DISPLAY")}))
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("sorine"));
  sorine::ui::prepareApplication();
  // Qt's own texts (the file dialogs' buttons and labels) in Japanese, like the rest.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                   QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);

  const std::unique_ptr<sorine::Editor> editor = sorine::Editor::create();
  // The placement file lives beside the executable, or in the user's configuration directory.
  sorine::ui::Program program(*editor,
                              {sorine::executableDirectory(), sorine::userConfigDirectory()});
  QObject::connect(&program.form1(), &sorine::ui::TForm1::mainWindowClosed, &application,
                   &QCoreApplication::quit);
  program.start();
  return QApplication::exec();
}
