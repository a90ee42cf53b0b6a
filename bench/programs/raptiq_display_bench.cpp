// The report designer from its start to its "Sign On" window painted on a real X server (Xvfb
// with openbox), on the demo installation. The baseline, in the same run on the same server, is
// a plain Qt program that opens one main window and one dialog of the same caption.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/scratch_folder.h"
#include "tests/support/x_server.h"
#include "tools/demo_installation.h"

namespace {

// Windows come and go while the benchmark looks at them: a request on one that went is no error.
int ignoreError(::Display*, XErrorEvent*) { return 0; }

struct Display_ {
  fixture::XServer server;
  ::Display* x = nullptr;
  Display_() : x(XOpenDisplay(server.display().c_str())) { XSetErrorHandler(ignoreError); }
  ~Display_() { XCloseDisplay(x); }
};

Display_& display() {
  static Display_ d;
  return d;
}

// The window captioned `caption` anywhere below `at`, 0 none.
Window findWindow(::Display* x, Window at, const char* caption) {
  char* name = nullptr;
  if (XFetchName(x, at, &name) && name) {
    bool found = std::string(name) == caption;
    XFree(name);
    if (found) return at;
  }
  Window root;
  Window parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x, at, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = findWindow(x, children[i], caption);
  if (children) XFree(children);
  return found;
}

// Whether the screen shows something drawn in the window: before the program paints it, its
// area is one colour.
bool painted(::Display* x, Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(x, window, &a) || a.map_state != IsViewable) return false;
  int left = 0;
  int top = 0;
  Window child;
  XTranslateCoordinates(x, window, DefaultRootWindow(x), 0, 0, &left, &top, &child);
  XImage* image = XGetImage(x, DefaultRootWindow(x), left, top, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return false;
  unsigned long first = XGetPixel(image, 0, 0);
  bool drawn = false;
  for (int y = 0; y < a.height && !drawn; y += 2) {
    for (int px = 0; px < a.width && !drawn; px += 2) drawn = XGetPixel(image, px, y) != first;
  }
  XDestroyImage(image);
  return drawn;
}

// Starts `program` and waits until its "Sign On" window is painted; ends it outside the timing.
void runToSignOnPainted(benchmark::State& state, const std::string& program) {
  ::Display* x = display().x;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  for (auto _ : state) {
    pid_t pid = fixture::XServer::spawn({program});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Window signOn = 0;
    while (!(signOn && painted(x, signOn))) {
      if (std::chrono::steady_clock::now() > deadline) {
        state.SkipWithError("no Sign On window painted");
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!signOn) signOn = findWindow(x, DefaultRootWindow(x), "Sign On");
    }
    state.PauseTiming();
    fixture::XServer::stop(pid);
    while (findWindow(x, DefaultRootWindow(x), "Sign On")) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.ResumeTiming();
  }
}

void RaptiqStartToSignOnPainted(benchmark::State& state) {
  static fixture::ScratchFolder folder;  // the demo installation, the current directory from now on
  static bool made = false;
  if (!made) fixture::makeDemoInstallation(folder.path());
  made = true;
  runToSignOnPainted(state, RAPTIQ_PROGRAM);
}
BENCHMARK(RaptiqStartToSignOnPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void MinimalQtProgramToDialogPainted(benchmark::State& state) { runToSignOnPainted(state, MINIMAL_QT_PROGRAM); }
BENCHMARK(MinimalQtProgramToDialogPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
