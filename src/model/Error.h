#pragma once
#include <stdexcept>
#include <string>

namespace sorine {

// An operation that cannot go on: the handler that raised it stops at the failing step and the
// windows show the message in an error box.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace sorine
