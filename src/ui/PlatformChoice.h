#pragma once
// Which Qt platform the program asks for, decided from the environment before the application
// starts. Wayland lets no program place its own windows, so in a Wayland session the program
// runs on X11 through XWayland, where the placement record is honoured, whenever an X display
// is there and the user has not chosen a platform with QT_QPA_PLATFORM.

#include <optional>
#include <string>

namespace sorine::ui {

// The environment's say; a null or empty value counts as unset.
struct PlatformEnvironment {
  const char* qtQpaPlatform = nullptr;   // QT_QPA_PLATFORM: the user's own choice
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* sessionType = nullptr;     // XDG_SESSION_TYPE: "wayland" makes Qt pick Wayland too
  const char* display = nullptr;         // DISPLAY: the X display, XWayland's in such a session
};

// The value to give QT_QPA_PLATFORM, or nothing to leave Qt's choice alone.
std::optional<std::string> platformToAskFor(const PlatformEnvironment& env);

}  // namespace sorine::ui
