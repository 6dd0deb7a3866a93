#include "ui/MessageBoxes.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include "ui/AppTexts.h"
#include "ui/CaptionIcons.h"
#include "ui/DialogPlacement.h"

namespace sorine::ui {

namespace {

void showPlainBox(const QString& text, const char* objectName) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok,
                  dialogParent());
  box.setObjectName(QString::fromLatin1(objectName));
  showNoCaptionIcon(box);
  QAbstractButton* ok = box.button(QMessageBox::Ok);
  ok->setIcon(QIcon());  // a plain button, like the box
  ok->setText(QStringLiteral("OK"));
  box.exec();
}

}  // namespace

void showMessageBox(const QString& text) {
  showPlainBox(text, "MessageBox");
}
void showErrorBox(const QString& text) {
  showPlainBox(text, "ErrorBox");
}

}  // namespace sorine::ui
