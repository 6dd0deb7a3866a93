/*
 * Keeps a scroll area stretched over the window's client area, with the image control inside it.
 * Both syncFromCore and presentNow make the control follow the core's size.
 */
#include "ui/Unit2.h"

#include <QResizeEvent>
#include <QScrollArea>

#include "ui/AccessibleRoles.h"
#include "ui/CaptionIcons.h"
#include "ui/ImageControl.h"
#include "ui/WindowFont.h"

namespace sorine::ui {

TForm2::TForm2(CoreCalls& calls) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Images"));
  setWindowFlags(Qt::Window);
  setAccessibleRole(*this, QAccessible::Window);
  setFont(windowFont());
  showApplicationIcon(*this);

  scrollBox1_ = new QScrollArea(this);
  scrollBox1_->setObjectName(QStringLiteral("ScrollBox1"));
  scrollBox1_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // 2 pixels each side
  // The control keeps its own size, and scroll bars appear when it outgrows the viewport.
  scrollBox1_->setWidgetResizable(false);
  scrollBox1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image1_ = new ImageControl(calls, scrollBox1_);
  scrollBox1_->setWidget(image1_);

  resize(325, 325);
  scrollBox1_->setGeometry(rect());
  // Placing reads the frame's size, so it has to follow resize().
  place_.open(*this, calls.editor().session.WinPos.Form2Top,
              calls.editor().session.WinPos.Form2Left);
}

void TForm2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scrollBox1_->setGeometry(rect());  // the scroll box fills the client area
}

void TForm2::syncFromCore() {
  image1_->followCoreSize();
}

void TForm2::showAndRaise() {
  show();
  raise();
}

// The size is brought up to date first, so the changed rectangles are repainted on a control that
// already matches it.
void TForm2::presentNow(std::span<const PixelRect> changed) {
  image1_->followCoreSize();
  image1_->repaintChanged(changed);
}

}  // namespace sorine::ui
