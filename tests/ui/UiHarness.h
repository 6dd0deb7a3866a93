#pragma once
// The program's windows around a fresh editor, as main() builds them, for the widget tests:
// finding controls by name, operating modal windows, and the picture the image control shows.

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "editor/Editor.h"
#include "model/Result.h"
#include "ui/Program.h"

namespace sorine::uitest {

// Set-up steps must not be refused: a refusal there ends the test run with its message.
inline void mustBeDone(const Outcome& outcome) {
  if (!outcome) qFatal("a set-up step was refused: %s", outcome.message().c_str());
}

// Answers still waiting for a modal window; a test's program takes them along when it goes.
inline void dropPendingAnswers() {
  for (QTimer* t : qApp->findChildren<QTimer*>("pendingAnswer", Qt::FindDirectChildrenOnly))
    delete t;
}

struct RunningProgram {
  // The placement file goes to a folder of the test's own.
  QTemporaryDir placementDir;
  std::unique_ptr<Editor> editor = Editor::create();
  ui::Program program{*editor, {placementDir.path().toStdString(), ""}};

  RunningProgram() { program.start(); }
  ~RunningProgram() { dropPendingAnswers(); }
  Editor& e() { return *editor; }
  // Runs a core call as a window would: through the program, so every window follows.
  template <class Call>
  void core(Call&& call) {
    program.calls().run(std::forward<Call>(call));
  }
};

// The control of that name inside `window`; a missing one fails the test.
template <class T>
T& child(QObject& window, const char* name) {
  T* found = window.findChild<T*>(QString::fromLatin1(name));
  if (!found) throw std::runtime_error(std::string("no control named ") + name);
  return *found;
}

// Runs `step` on the next modal window above `above` once it is up (polled, so it also works
// when the window opens from inside another modal loop).
inline void whenModal(std::function<void(QWidget&)> step, QWidget* above = nullptr) {
  auto* timer = new QTimer(qApp);
  timer->setObjectName("pendingAnswer");
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, step = std::move(step), above] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == above || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    step(*modal);
  });
  timer->start();
}

// What a plain box showed.
struct BoxSeen {
  QString objectName, caption, text;
  int buttons = 0;
  QStringList buttonTexts;
  bool noIcon = false;
};

// Answers the next plain box above `above` with `answer` ("OK" unless said) and records what it
// showed.
inline void answerBox(BoxSeen& seen, QWidget* above,
                      QMessageBox::StandardButton answer = QMessageBox::Ok) {
  whenModal(
      [&seen, answer](QWidget& w) {
        seen.objectName = w.objectName();
        auto* box = qobject_cast<QMessageBox*>(&w);
        if (!box) {  // not a box: close it so the test goes on and fails on the name
          w.close();
          return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.buttons = static_cast<int>(box->buttons().size());
        for (QAbstractButton* b : box->buttons()) seen.buttonTexts << b->text();
        seen.noIcon = box->icon() == QMessageBox::NoIcon;
        box->button(answer)->click();
      },
      above);
}

// A press, move or release through the window, at a point of `widget`, so the event goes
// through the same mapping as a real one.
inline QPoint windowPoint(QWidget& widget, QPoint p) {
  return widget.mapTo(widget.window(), p);
}
inline QWindow* windowOf(QWidget& widget) {
  return widget.window()->windowHandle();
}

// What the image control shows, pixel for pixel.
inline QImage shownImage(QWidget& image1) {
  return image1.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A core picture as an image of the same format.
inline QImage imageOf(const Surface& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.bits()), picture.width(), picture.height(),
                static_cast<qsizetype>(picture.width()) * 4, QImage::Format_RGB32)
      .copy();
}

}  // namespace sorine::uitest

// The application every widget test runs in, set up as the program sets it up.
#define SORINE_UI_TEST_MAIN(TestClass)      \
  int main(int argc, char** argv) {         \
    QApplication application(argc, argv);   \
    sorine::ui::prepareApplication();       \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
