// Start-up: from starting the editor (fork and exec of the real program) to its main window
// mapped on the X server, the time a user waits for the program. Run it with DISPLAY naming an
// X server without a window manager (for instance Xvfb); the program is killed once the window
// shows, so it writes no placement record. With SORINE_REFERENCE_PROGRAM naming another build
// of the editor, that one is measured too, in the same run, as the reference.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace sorine::bench {
namespace {

constexpr const char* kMainWindowCaption = "ソリネ[試作版] Ver0.1";

// The window's UTF-8 name, _NET_WM_NAME, as Qt sets it.
std::string windowName(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t utf8) {
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, utf8, 0, 256), nullptr),
      &std::free);
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

void startUpToMainWindow(benchmark::State& state, const char* program) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    state.SkipWithError("no X server: set DISPLAY");
    xcb_disconnect(c);
    return;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t name = atom(c, "_NET_WM_NAME"), utf8 = atom(c, "UTF8_STRING");
  xcb_flush(c);

  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      ::execl(program, program, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    bool shown = false;
    while (!shown) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(c),
                                                                             &std::free);
      if (!event) break;  // the connection is gone
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        shown = windowName(c, map->window, name, utf8) == kMainWindowCaption;
      }
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!shown) {
      state.SkipWithError("the main window did not show");
      break;
    }
  }
  xcb_disconnect(c);
}
void registerFor(const char* name, const char* program) {
  benchmark::RegisterBenchmark(name, startUpToMainWindow, program)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20)
      ->Repetitions(3)
      ->ReportAggregatesOnly();
}

}  // namespace
}  // namespace sorine::bench

int main(int argc, char** argv) {
  sorine::bench::registerFor("StartUpToMainWindow/now", SORINE_PATH);
  if (const char* reference = std::getenv("SORINE_REFERENCE_PROGRAM"))
    sorine::bench::registerFor("StartUpToMainWindow/reference", reference);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
