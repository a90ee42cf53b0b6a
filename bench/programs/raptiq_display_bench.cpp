// The report designer from its start to its "Sign On" window painted on a real X server (Xvfb
// with openbox), on the demo installation, against its limit: a plain Qt program of the project's
// own that opens one main window and one dialog of the same caption, started on the same server,
// the two alternated round by round. Each side's wall time runs from the start to the painted
// window; its CPU time is the started program's own (the rusage of the child, every thread).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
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
  Atom clientList = None;  // the window manager's list of the windows it manages
  Display_() : x(XOpenDisplay(server.display().c_str())) {
    XSetErrorHandler(ignoreError);
    XSelectInput(x, DefaultRootWindow(x), PropertyChangeMask);
    clientList = XInternAtom(x, "_NET_CLIENT_LIST", False);
  }
  ~Display_() { XCloseDisplay(x); }
};

Display_& display() {
  static Display_ d;
  return d;
}

// The window of the window manager's list of managed windows captioned `caption`, 0 none. The list
// changes when a window is managed or let go, which the root window announces: waiting for that
// keeps the benchmark from asking the server anything while the program starts.
Window managedWindow(const Display_& d, const char* caption) {
  ::Display* x = d.x;
  Atom type;
  int format;
  unsigned long count = 0;
  unsigned long left;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x, DefaultRootWindow(x), d.clientList, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                         &left, &data) != Success)
    return 0;
  Window found = 0;
  auto* windows = reinterpret_cast<Window*>(data);
  for (unsigned long i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(x, windows[i], &name) && name) {
      if (std::string(name) == caption) found = windows[i];
      XFree(name);
    }
  }
  if (data) XFree(data);
  return found;
}

// Waits up to `until` for the window manager's list of windows to change; whether it did.
bool managedWindowsChanged(const Display_& d, std::chrono::steady_clock::time_point until) {
  ::Display* x = d.x;
  for (;;) {
    while (XPending(x)) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type == PropertyNotify && event.xproperty.atom == d.clientList) return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(x), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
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
  Window signOn = managedWindow(display(), "Sign On");
  while (!signOn) {
    if (!managedWindowsChanged(display(), deadline)) {
      std::fprintf(stderr, "%s showed no Sign On window\n", program.c_str());
      std::abort();
    }
    signOn = managedWindow(display(), "Sign On");
  }
  // From its mapping to its painting the window is looked at every 2 ms.
  while (!painted(x, signOn)) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "%s painted no Sign On window\n", program.c_str());
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGKILL);  // no clean-up of its own is timed
  rusage used{};
  wait4(pid, nullptr, 0, &used);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  while (managedWindow(display(), "Sign On"))
    managedWindowsChanged(display(), std::chrono::steady_clock::now() + std::chrono::seconds(1));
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
