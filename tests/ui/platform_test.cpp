// The Qt platform the program asks for, from the environment, before the application starts.

#include <QtTest>

#include "ui/PlatformChoice.h"

using namespace sorine::ui;

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  void waylandSessionsRunOnXWaylandUnlessTheUserChose();
};

void TestPlatform::waylandSessionsRunOnXWaylandUnlessTheUserChose() {
  // Null stands for an unset variable; chosen is "xcb" or null (Qt's own choice).
  struct Case {
    const char *name, *qpa, *wayland, *session, *display, *chosen;
  };
  const Case cases[] = {
      {"X11 session", nullptr, nullptr, "x11", ":0", nullptr},
      {"no session type", nullptr, nullptr, nullptr, ":0", nullptr},
      {"Wayland with XWayland", nullptr, "wayland-0", "wayland", ":0", "xcb"},
      {"WAYLAND_DISPLAY alone", nullptr, "wayland-0", nullptr, ":1", "xcb"},
      {"session type alone", nullptr, nullptr, "wayland", ":0", "xcb"},
      {"Wayland without X display", nullptr, "wayland-0", "wayland", nullptr, nullptr},
      {"empty X display", nullptr, "wayland-0", "wayland", "", nullptr},
      {"empty WAYLAND_DISPLAY", nullptr, "", nullptr, ":0", nullptr},
      {"user chose wayland", "wayland", "wayland-0", "wayland", ":0", nullptr},
      {"user chose xcb", "xcb", "wayland-0", "wayland", ":0", nullptr},
      {"user chose offscreen", "offscreen", nullptr, nullptr, nullptr, nullptr},
      {"empty choice counts as none", "", "wayland-0", nullptr, ":0", "xcb"},
      {"nothing set", nullptr, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> platform =
        platformToAskFor({c.qpa, c.wayland, c.session, c.display});
    QVERIFY2(platform.has_value() == (c.chosen != nullptr), c.name);
    if (platform) QVERIFY2(*platform == c.chosen, c.name);
  }
}

QTEST_APPLESS_MAIN(TestPlatform)
#include "platform_test.moc"
