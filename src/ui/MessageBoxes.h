#pragma once
// The plain box the program reports with: the text, one "OK" button, no icon, the application
// title as caption. Messages the core foresees and errors look alike; their object names tell
// them apart ("MessageBox", "ErrorBox").

#include <QString>

class QWidget;

namespace sorine::ui {

void showMessageBox(const QString& text);
void showErrorBox(const QString& text);
// The same plain box with the question's buttons "はい" and "いいえ" ("QuestionBox"); whether
// the answer was "はい". Esc or closing the box answers "いいえ".
bool askQuestion(const QString& text);

}  // namespace sorine::ui
