#include "editor/Controls.h"

#include <charconv>

namespace sorine {

int Controls::currentNode() const {
  int n = -1;
  const auto [end, error] = std::from_chars(Label1.data(), Label1.data() + Label1.size(), n);
  const bool number = error == std::errc() && end == Label1.data() + Label1.size();
  return number && isNodeIndex(n) ? n : -1;
}

}  // namespace sorine
