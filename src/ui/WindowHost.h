#pragma once
// What the core asks of the windows: presenting the picture, message boxes, the image window
// and the file dialogs.

#include "model/EditorHost.h"

namespace sorine::ui {

class TForm2;

class WindowHost : public EditorHost {
 public:
  explicit WindowHost(TForm2& imageWindow) : imageWindow_(imageWindow) {}

  void presentNow() override;
  void showMessage(const std::string& text) override;
  bool imageWindowVisible() const override;
  void showImageWindow() override;
  std::optional<std::string> askSaveFileName(const FileDialogSettings& settings) override;
  std::optional<std::string> askOpenFileName(const FileDialogSettings& settings) override;

 private:
  TForm2& imageWindow_;
};

}  // namespace sorine::ui
