#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C, `kill`) taken through the event
// loop: they are blocked in every thread and read from a signalfd when the loop comes to it, so
// that the program can keep the user's work before it ends. No code runs in a signal handler.

#include <QObject>

class QSocketNotifier;

namespace sorine::ui {

// Blocks the three signals in the calling thread and every thread it starts later. Call first
// in main, before Qt starts any thread.
void blockEndSignals();

class EndSignals : public QObject {
  Q_OBJECT

 public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

 signals:
  // One of the three signals came; the program is to end.
  void received(int signalNumber);

 private:
  void read();

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

// Ends the process as the signal ends it by default, so that whoever started the program sees
// it ended by that signal (a shell reports status 128 + the signal's number: 143, 129, 130).
[[noreturn]] void endBySignal(int signalNumber);

}  // namespace sorine::ui
