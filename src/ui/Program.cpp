#include "ui/Program.h"

#include <QApplication>

#include "ui/ButtonPictures.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

void prepareApplication() {
  QApplication::setFont(windowFont());
  QApplication::setWindowIcon(buttonPictureIcon(ButtonPicture::Application));
  QApplication::setQuitOnLastWindowClosed(false);
}

Program::Program(Editor& editor)
    : calls_(editor),
      form1_(calls_),
      form2_(calls_),
      form3_(calls_),
      form4_(calls_),
      host_(form2_) {
  calls_.addWindow(form1_);
  calls_.addWindow(form2_);
  calls_.addWindow(form3_);
  calls_.addWindow(form4_);
  editor.attachedHost = &host_;

  QObject::connect(&form1_, &TForm1::sizeDialogWanted, &form3_, &TForm3::showModal);
  QObject::connect(&form1_, &TForm1::imageWindowWanted, &form2_, &TForm2::showAndRaise);
  QObject::connect(&form1_, &TForm1::shapeManagerWanted, &form4_, &TForm4::showAndRaise);
  QObject::connect(&form1_, &TForm1::exitDialogWanted, &form5_, &TForm5::showModal);
}

Program::~Program() {
  if (calls_.editor().attachedHost == &host_) calls_.editor().attachedHost = nullptr;
}

void Program::start() {
  form1_.show();
}

}  // namespace sorine::ui
