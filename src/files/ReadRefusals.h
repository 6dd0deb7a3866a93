#pragma once
// The texts of a file the program refuses to read, shared by every reader so that each refusal
// reads alike: "「name」を開けません。" followed by the reason, such as
// "<what> <v> は <lo>～<hi> の範囲外です。".

#include <cstdint>
#include <string>

#include "model/Quoted.h"

namespace sorine {

inline std::string cannotOpen(const std::string& fileName, const std::string& reason) {
  return inQuotes(fileName) + "を開けません。" + reason;
}

inline std::string outsideRange(const std::string& what, int64_t v, int64_t lo, int64_t hi) {
  return what + " " + std::to_string(v) + " は " + std::to_string(lo) + "～" + std::to_string(hi) +
         " の範囲外です。";
}

}  // namespace sorine
