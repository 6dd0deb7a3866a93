#pragma once
// What the core asks of the windows: presenting the picture, the image window, the file
// dialogs and the clipboard.

#include "editor/EditorHost.h"

namespace sorine::ui {

class TForm2;

class WindowHost : public EditorHost {
 public:
  explicit WindowHost(TForm2& imageWindow) : imageWindow_(imageWindow) {}

  void presentNow(std::span<const PixelRect> changed) override;
  // The busy pointer over every window of the program.
  void longWorkStarts() override;
  void longWorkEnds() override;
  bool imageWindowVisible() const override;
  void showImageWindow() override;
  std::optional<std::string> askSaveFileName(const FileDialogSettings& settings) override;
  std::optional<std::string> askOpenFileName(const FileDialogSettings& settings) override;
  // The system clipboard, one MIME type per form.
  void putOnClipboard(const ClipboardForms& forms) override;
  ClipboardForms clipboardForms() override;

 private:
  TForm2& imageWindow_;
};

}  // namespace sorine::ui
