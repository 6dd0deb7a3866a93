#include "ui/PlatformChoice.h"

#include <string_view>

namespace sorine::ui {

namespace {

bool isSet(const char* value) {
  return value && *value;
}

}  // namespace

std::optional<std::string> platformToAskFor(const PlatformEnvironment& env) {
  if (isSet(env.qtQpaPlatform)) return std::nullopt;
  const bool waylandSession =
      isSet(env.waylandDisplay) ||
      (isSet(env.sessionType) && std::string_view(env.sessionType) == "wayland");
  if (!waylandSession || !isSet(env.display)) return std::nullopt;
  return "xcb";
}

}  // namespace sorine::ui
