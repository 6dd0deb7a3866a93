#include "ui/MessageBoxes.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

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

bool askQuestion(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::Yes | QMessageBox::No, dialogParent());
  box.setObjectName(QStringLiteral("QuestionBox"));
  showNoCaptionIcon(box);
  for (const auto& [button, label] :
       {std::pair{QMessageBox::Yes, "はい"}, std::pair{QMessageBox::No, "いいえ"}}) {
    QAbstractButton* b = box.button(button);
    b->setIcon(QIcon());
    b->setText(QString::fromUtf8(label));
  }
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace sorine::ui
