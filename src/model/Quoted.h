#pragma once
// How every message names a file, a folder, an option or any text the user gave: 「text」.

#include <string>
#include <string_view>

namespace sorine {

inline std::string inQuotes(std::string_view text) {
  std::string out = "「";
  out += text;
  out += "」";
  return out;
}

}  // namespace sorine
