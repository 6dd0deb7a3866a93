// sorine-export IN.srn OUT.bmp: opens a drawing with the editor's own load and writes the
// picture its bitmap export writes: every shape in black on white at the drawing's canvas size.

#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "files/BitmapExport.h"
#include "files/DrawingCommands.h"
#include "model/Editor.h"

namespace {

// Answers the open dialog with the input and the save dialog with the output; the image window
// counts as shown, as it is after a load.
class CommandLineHost : public sorine::EditorHost {
 public:
  CommandLineHost(std::string in, std::string out) : in_(std::move(in)), out_(std::move(out)) {}
  bool imageWindowVisible() const override { return true; }
  std::optional<std::string> askOpenFileName(const sorine::FileDialogSettings&) override {
    return in_;
  }
  std::optional<std::string> askSaveFileName(const sorine::FileDialogSettings&) override {
    return out_;
  }

 private:
  std::string in_, out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sorine-export IN.srn OUT.bmp\n"
                 "Writes the drawing IN as a 24-bit BMP picture OUT, every shape in black on\n"
                 "white. Names without an extension get .srn and .bmp, as in the editor.\n";
    return 2;
  }
  try {
    CommandLineHost host(argv[1], argv[2]);
    const auto editor = sorine::Editor::create();
    editor->attachedHost = &host;
    sorine::dload(*editor);
    sorine::bsave(*editor);
  } catch (const std::exception& ex) {
    std::cerr << "sorine-export: " << ex.what() << '\n';
    return 1;
  }
  return 0;
}
