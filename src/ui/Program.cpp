#include "ui/Program.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <utility>

#include "filecommands/DrawingCommands.h"
#include "filecommands/StartupShutdown.h"
#include "ui/AccessibleRoles.h"
#include "ui/DescribedMenuItem.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

void prepareApplication() {
  QApplication::setFont(windowFont());
  // The program speaks Japanese whatever the locale: also in what Qt words itself (the file
  // dialogs' descriptions of file types).
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // Qt's own dialogs keep their state (view mode, sidebar, history) in the user's
  // QtProject.conf and bring it back next time; the program keeps nothing but the placement
  // record. Settings live under /dev/null, where no file can be found or made.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
  QApplication::setQuitOnLastWindowClosed(false);
  installAccessibleRoles();
  installDescribedMenuItems();
}

Program::Program(Editor& editor, PlacementDirectories placement)
    : placement_(std::move(placement)),
      calls_(editor),
      form1_(calls_, placement_.exeDir, placement_.configDir),
      form2_(calls_),
      form3_(calls_),
      form4_(calls_),
      form5_(calls_, &form1_),
      host_(form2_) {
  calls_.addWindow(form1_);
  calls_.addWindow(form2_);
  calls_.addWindow(form3_);
  calls_.addWindow(form4_);
  calls_.addWindow(form5_);
  editor.attachedHost = &host_;

  QObject::connect(&form1_, &TForm1::sizeDialogWanted, &form3_, &TForm3::showModal);
  QObject::connect(&form1_, &TForm1::imageWindowWanted, &form2_, &TForm2::showAndRaise);
  QObject::connect(&form1_, &TForm1::shapeManagerWanted, &form4_, &TForm4::showAndRaise);
  QObject::connect(&form1_, &TForm1::zoomInWanted, &form2_, &TForm2::zoomIn);
  QObject::connect(&form1_, &TForm1::zoomOutWanted, &form2_, &TForm2::zoomOut);
  QObject::connect(&form1_, &TForm1::actualSizeWanted, &form2_, &TForm2::actualSize);
  QObject::connect(&form1_, &TForm1::fitToWindowWanted, &form2_, &TForm2::fitToWindow);
  form2_.addActions(form1_.zoomActions());  // the keys work while the image window is active
  QObject::connect(&form1_, &TForm1::exitSequenceWanted, &form1_, [this] { exitSequence(); });
}

Program::~Program() {
  if (calls_.editor().attachedHost == &host_) calls_.editor().attachedHost = nullptr;
}

void Program::start() {
  form1_.show();
}

void Program::openAtStart(const std::string& name) {
  QTimer::singleShot(
      0, &form1_, [this, name] { calls_.run([&name](Editor& e) { return openNamed(e, name); }); });
}

void Program::exitSequence() {
  form5_.showModal();
  endNow();
}

void Program::endNow() {
  const TWinPos current = currentPlacement();
  calls_.run([this, &current](Editor& e) {
    ends(e.session, e.canvas, current, placement_.exeDir, placement_.configDir);
  });
}

TWinPos Program::currentPlacement() const {
  const ScreenPoint main = form1_.placeNow(), images = form2_.placeNow(),
                    shapes = form4_.placeNow();
  return {main.y, main.x, images.y, images.x, shapes.y, shapes.x};
}

}  // namespace sorine::ui
