#pragma once
// The shape list shown by the shape manager: entry i names store slot i ("Bezie" + (i + 1)),
// and its selection (-1 for none) is the selected shape of every routine.

#include <string>
#include <vector>

namespace sorine {

struct ShapeList {
  std::vector<std::string> Items;
  int ItemIndex = -1;

  int count() const { return static_cast<int>(Items.size()); }
  static std::string nameOf(int slot) { return "Bezie" + std::to_string(slot + 1); }
};

// The node selector: a list of node numbers "0" .. Count - 1, the selected entry (-1 for none)
// and the text its box shows, which the user may also type into.
struct NodeSelector {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::string Text = "0";

  // Lists "0" .. count - 1 with no entry selected; the box keeps its text.
  void fillNodeNumbers(int count) {
    Items.clear();
    for (int i = 0; i < count; ++i) Items.push_back(std::to_string(i));
    ItemIndex = -1;
  }
};

}  // namespace sorine
