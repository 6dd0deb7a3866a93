#include "model/Editor.h"

#include <charconv>

namespace sorine {

int Editor::currentNode() const {
  int n = -1;
  const auto [end, error] = std::from_chars(Label1.data(), Label1.data() + Label1.size(), n);
  return error == std::errc() && end == Label1.data() + Label1.size() ? n : -1;
}

void Editor::setImage1Width(int w) {
  Image1Width = w;
  Picture = Surface(Image1Width, Image1Height);
}

void Editor::setImage1Height(int h) {
  Image1Height = h;
  Picture = Surface(Image1Width, Image1Height);
}

}  // namespace sorine
