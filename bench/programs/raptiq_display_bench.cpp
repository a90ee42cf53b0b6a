// The report designer from its start to its "Sign On" window painted on a real X server (Xvfb
// with openbox), on the demo installation, against its limit: a plain Qt program of the project's
// own that opens one main window and one dialog of the same caption, started on the same server,
// the two alternated round by round. Each side's wall time runs from the start to the painted
// window; its CPU time is the started program's own (the rusage of the child, every thread).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "bench/alternated_rounds.h"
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

// Starts `program`, waits until its "Sign On" window is painted and ends it; the time to the
// painted window, and the CPU time the program took (to its end, which follows at once).
bench::Took runToSignOnPainted(const std::string& program) {
  ::Display* x = display().x;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fixture::XServer::spawn({program});
  auto deadline = start + std::chrono::seconds(30);
  Window signOn = 0;
  while (!(signOn && painted(x, signOn))) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "%s painted no Sign On window\n", program.c_str());
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!signOn) signOn = findWindow(x, DefaultRootWindow(x), "Sign On");
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGKILL);  // no clean-up of its own is timed
  rusage used{};
  wait4(pid, nullptr, 0, &used);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  while (findWindow(x, DefaultRootWindow(x), "Sign On")) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return {wall, seconds(used.ru_utime) + seconds(used.ru_stime)};
}

}  // namespace

int main(int argc, char** argv) {
  // The demo installation, the current directory from now on; it outlives the X server.
  static fixture::ScratchFolder folder;
  fixture::makeDemoInstallation(folder.path());
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  display();
  bench::compare(
      "RaptiqStartToSignOnPainted",
      {.work = "raptiq's start to its painted Sign On",
       .limit = "a minimal Qt program's start to its painted dialog",
       .target = {1.2}},
      [] { return runToSignOnPainted(RAPTIQ_PROGRAM); }, [] { return runToSignOnPainted(MINIMAL_QT_PROGRAM); });
  return bench::runAll(argc, argv);
}
