// The end-to-end tests' questions about the windows on the X display DISPLAY names, answered in
// one process, and their waits for a window, the focus or a menu, done there too. Each answer
// from xdotool, xwininfo or xprop is a process started, and a test waiting for a window used to
// ask twenty times a second: on a two-core machine those starts were most of the tests' time.
// Input stays with xdotool, as a user's.
//
// Usage: display_probe COMMAND ARG...
//   window REGEX                  the id of a visible window whose name matches REGEX (POSIX
//                                 extended, case ignored, as `xdotool search --name`), the
//                                 first found breadth first from the root
//   wait-window SECONDS REGEX     the same, once such a window shows
//   wait-no-window SECONDS REGEX  returns once no visible window's name matches
//   owned-window PID REGEX        `window` among the windows of the program PID (_NET_WM_PID)
//   focus SECONDS WINDOW          gives WINDOW the keyboard focus and returns once it has it
//   wait-menu SECONDS PID open|closed
//                                 returns once a menu of the program PID shows (a visible
//                                 override-redirect window of it), or once none does
//   origin WINDOW                 "X Y": the screen position of the window's pixel (0, 0)
//   size WINDOW                   "WIDTH HEIGHT"
//   wait-wm SECONDS NAME          returns once a window manager whose name contains NAME (case
//                                 ignored) manages the display
// Exit status: 0 done; 1 no such window, or the condition did not come within SECONDS; 2 a wrong
// command or no display.

#include <regex.h>
#include <xcb/xcb.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
// Focus is asked for again this often while it has not come: a window manager may still be
// handing it to a window it has just mapped.
constexpr int kFocusRetryPolls = 5;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> own(Reply* reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    netWmName_ = atom("_NET_WM_NAME");
    netWmPid_ = atom("_NET_WM_PID");
    wmState_ = atom("WM_STATE");
    supportingWmCheck_ = atom("_NET_SUPPORTING_WM_CHECK");
  }
  ~Display() { xcb_disconnect(connection_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool connected() const { return root_ != XCB_WINDOW_NONE; }

  struct Window {
    xcb_window_t id;
    bool overrideRedirect;
    std::string name;             // _NET_WM_NAME (UTF-8) where it has one, else WM_NAME
    std::optional<uint32_t> pid;  // _NET_WM_PID
  };
  // Every viewable window, breadth first from the root's children, each level's bottom to top.
  // The requests of a level go out together and their replies are read after: the tree of a
  // program's few windows under a window manager holds a few hundred windows, and a round trip
  // for each made a search cost more than the process start it replaces.
  std::vector<Window> visibleWindows() {
    std::vector<Window> found;
    std::vector<xcb_window_t> level = children({root_});
    while (!level.empty()) {
      std::vector<xcb_window_t> viewable;
      for (auto& window : describe(level)) {
        viewable.push_back(window.id);
        found.push_back(std::move(window));
      }
      level = children(viewable);
    }
    return found;
  }

  xcb_window_t parent(xcb_window_t window) {
    auto reply =
        own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    return reply ? reply->parent : xcb_window_t{XCB_WINDOW_NONE};
  }

  // The window with the keyboard focus; under a window manager the client window (the one it
  // marked with WM_STATE) around the focused one, as xdotool getwindowfocus answers.
  xcb_window_t focused() {
    auto reply =
        own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    if (!reply) return XCB_WINDOW_NONE;
    for (xcb_window_t w = reply->focus; w != XCB_WINDOW_NONE && w != root_; w = parent(w)) {
      if (property(w, wmState_)) return w;
    }
    return reply->focus;
  }

  void setFocus(xcb_window_t window) {
    // An error (the window not viewable yet) only means the focus did not move.
    xcb_discard_reply(connection_, xcb_set_input_focus_checked(connection_, XCB_INPUT_FOCUS_PARENT,
                                                               window, XCB_CURRENT_TIME)
                                       .sequence);
    xcb_flush(connection_);
  }

  struct Geometry {
    int x, y, width, height;
  };
  // The window's size and the screen position of its pixel (0, 0), inside its border.
  std::optional<Geometry> geometry(xcb_window_t window) {
    auto size =
        own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    auto at = own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!size || !at) return std::nullopt;
    return Geometry{at->dst_x, at->dst_y, size->width, size->height};
  }

  // The name of the window manager running on the display, if one is.
  std::optional<std::string> windowManager() {
    auto check = property(root_, supportingWmCheck_);
    if (!check || check->size() < sizeof(xcb_window_t)) return std::nullopt;
    xcb_window_t window;
    std::memcpy(&window, check->data(), sizeof window);
    if (auto utf8 = property(window, netWmName_)) return utf8;
    return property(window, XCB_ATOM_WM_NAME);
  }

 private:
  xcb_atom_t atom(const char* atomName) {
    auto reply = own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(atomName), atomName), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  std::optional<std::string> property(xcb_window_t window, xcb_atom_t name) {
    return propertyReply(askProperty(window, name));
  }

  xcb_get_property_cookie_t askProperty(xcb_window_t window, xcb_atom_t name) {
    return xcb_get_property(connection_, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
  }

  // A property's bytes, whatever its type; nothing when the window lacks it or is gone.
  std::optional<std::string> propertyReply(xcb_get_property_cookie_t cookie) {
    auto reply = own(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(bytes, xcb_get_property_value_length(reply.get()));
  }

  // The children of all these windows, in order.
  std::vector<xcb_window_t> children(const std::vector<xcb_window_t>& parents) {
    std::vector<xcb_query_tree_cookie_t> cookies;
    for (xcb_window_t parent : parents) cookies.push_back(xcb_query_tree(connection_, parent));
    std::vector<xcb_window_t> all;
    for (auto cookie : cookies) {
      auto reply = own(xcb_query_tree_reply(connection_, cookie, nullptr));
      if (!reply) continue;  // gone meanwhile
      const xcb_window_t* first = xcb_query_tree_children(reply.get());
      all.insert(all.end(), first, first + xcb_query_tree_children_length(reply.get()));
    }
    return all;
  }

  // The viewable ones among these windows, with what the searches look at.
  std::vector<Window> describe(const std::vector<xcb_window_t>& windows) {
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (xcb_window_t window : windows)
      asked.push_back(xcb_get_window_attributes(connection_, window));
    std::vector<Window> viewable;
    for (size_t i = 0; i < windows.size(); ++i) {
      auto reply = own(xcb_get_window_attributes_reply(connection_, asked[i], nullptr));
      if (reply && reply->map_state == XCB_MAP_STATE_VIEWABLE)
        viewable.push_back(Window{windows[i], reply->override_redirect != 0, {}, std::nullopt});
    }
    struct Cookies {
      xcb_get_property_cookie_t utf8Name, name, pid;
    };
    std::vector<Cookies> cookies;
    for (const auto& window : viewable) {
      cookies.push_back({askProperty(window.id, netWmName_),
                         askProperty(window.id, XCB_ATOM_WM_NAME),
                         askProperty(window.id, netWmPid_)});
    }
    for (size_t i = 0; i < viewable.size(); ++i) {
      auto utf8Name = propertyReply(cookies[i].utf8Name);
      auto name = propertyReply(cookies[i].name);
      viewable[i].name = utf8Name ? *utf8Name : name.value_or("");
      auto pid = propertyReply(cookies[i].pid);
      if (pid && pid->size() >= sizeof(uint32_t)) {
        uint32_t value;
        std::memcpy(&value, pid->data(), sizeof value);
        viewable[i].pid = value;
      }
    }
    return viewable;
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t netWmName_ = XCB_ATOM_NONE;
  xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
  xcb_atom_t wmState_ = XCB_ATOM_NONE;
  xcb_atom_t supportingWmCheck_ = XCB_ATOM_NONE;
};

class Pattern {
 public:
  explicit Pattern(const char* text)
      : ok_(regcomp(&regex_, text, REG_EXTENDED | REG_ICASE | REG_NOSUB) == 0) {}
  ~Pattern() {
    if (ok_) regfree(&regex_);
  }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  bool ok() const { return ok_; }
  bool matches(const std::string& text) const {
    return regexec(&regex_, text.c_str(), 0, nullptr, 0) == 0;
  }

 private:
  regex_t regex_{};
  bool ok_;
};

// The first visible window that passes the test; none if no window does.
xcb_window_t findVisible(Display& display,
                         const std::function<bool(const Display::Window&)>& test) {
  for (const auto& window : display.visibleWindows()) {
    if (test(window)) return window.id;
  }
  return XCB_WINDOW_NONE;
}

xcb_window_t visibleNamed(Display& display, const Pattern& pattern) {
  return findVisible(display, [&](const auto& w) { return pattern.matches(w.name); });
}

bool menuOpen(Display& display, uint32_t pid) {
  return findVisible(display, [&](const auto& w) { return w.overrideRedirect && w.pid == pid; }) !=
         XCB_WINDOW_NONE;
}

// Runs `done` every poll interval until it returns true or SECONDS have passed.
bool waitFor(double seconds, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool parseSeconds(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && value >= 0;
}

// A window id or a process id, decimal or 0x hexadecimal.
bool parseId(const std::string& text, uint32_t& value) {
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text.c_str(), &end, 0);
  value = static_cast<uint32_t>(parsed);
  return end != text.c_str() && *end == '\0' && parsed == value;
}

int printWindow(xcb_window_t window) {
  if (window == XCB_WINDOW_NONE) return 1;
  std::printf("%u\n", window);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: display_probe window REGEX | wait-window SECONDS REGEX | "
               "wait-no-window SECONDS REGEX | owned-window PID REGEX | focus SECONDS WINDOW | "
               "wait-menu SECONDS PID open|closed | origin WINDOW | size WINDOW | "
               "wait-wm SECONDS NAME\n");
  return 2;
}

using Args = std::vector<std::string>;

int windowCommand(Display& display, const Args& args) {
  if (args.size() != 1) return usage();
  Pattern pattern(args[0].c_str());
  return pattern.ok() ? printWindow(visibleNamed(display, pattern)) : usage();
}

int ownedWindowCommand(Display& display, const Args& args) {
  uint32_t pid = 0;
  if (args.size() != 2 || !parseId(args[0], pid)) return usage();
  Pattern pattern(args[1].c_str());
  if (!pattern.ok()) return usage();
  return printWindow(
      findVisible(display, [&](const auto& w) { return w.pid == pid && pattern.matches(w.name); }));
}

// wait-window and wait-no-window.
int waitWindowCommand(Display& display, const Args& args, bool shown) {
  double seconds = 0;
  if (args.size() != 2 || !parseSeconds(args[0], seconds)) return usage();
  Pattern pattern(args[1].c_str());
  if (!pattern.ok()) return usage();
  xcb_window_t found = XCB_WINDOW_NONE;
  const bool came = waitFor(seconds, [&] {
    found = visibleNamed(display, pattern);
    return (found != XCB_WINDOW_NONE) == shown;
  });
  if (!came) return 1;
  return shown ? printWindow(found) : 0;
}

int focusCommand(Display& display, const Args& args) {
  double seconds = 0;
  uint32_t window = 0;
  if (args.size() != 2 || !parseSeconds(args[0], seconds) || !parseId(args[1], window))
    return usage();
  int polls = 0;
  const bool came = waitFor(seconds, [&] {
    if (polls++ % kFocusRetryPolls == 0) display.setFocus(window);
    return display.focused() == window;
  });
  return came ? 0 : 1;
}

int waitMenuCommand(Display& display, const Args& args) {
  double seconds = 0;
  uint32_t pid = 0;
  if (args.size() != 3 || !parseSeconds(args[0], seconds) || !parseId(args[1], pid) ||
      (args[2] != "open" && args[2] != "closed"))
    return usage();
  const bool open = args[2] == "open";
  return waitFor(seconds, [&] { return menuOpen(display, pid) == open; }) ? 0 : 1;
}

// origin and size.
int geometryCommand(Display& display, const Args& args, bool origin) {
  uint32_t window = 0;
  if (args.size() != 1 || !parseId(args[0], window)) return usage();
  auto geometry = display.geometry(window);
  if (!geometry) return 1;
  if (origin)
    std::printf("%d %d\n", geometry->x, geometry->y);
  else
    std::printf("%d %d\n", geometry->width, geometry->height);
  return 0;
}

int waitWmCommand(Display& display, const Args& args) {
  double seconds = 0;
  if (args.size() != 2 || !parseSeconds(args[0], seconds)) return usage();
  const bool came = waitFor(seconds, [&] {
    auto name = display.windowManager();
    return name && strcasestr(name->c_str(), args[1].c_str()) != nullptr;
  });
  return came ? 0 : 1;
}

int run(Display& display, const std::string& command, const Args& args) {
  if (command == "window") return windowCommand(display, args);
  if (command == "owned-window") return ownedWindowCommand(display, args);
  if (command == "wait-window") return waitWindowCommand(display, args, true);
  if (command == "wait-no-window") return waitWindowCommand(display, args, false);
  if (command == "focus") return focusCommand(display, args);
  if (command == "wait-menu") return waitMenuCommand(display, args);
  if (command == "origin") return geometryCommand(display, args, true);
  if (command == "size") return geometryCommand(display, args, false);
  if (command == "wait-wm") return waitWmCommand(display, args);
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // the titles' patterns hold UTF-8 text
  if (argc < 2) return usage();
  Display display;
  if (!display.connected()) {
    std::fprintf(stderr, "display_probe: cannot open the display\n");
    return 2;
  }
  return run(display, argv[1], Args(argv + 2, argv + argc));
}
