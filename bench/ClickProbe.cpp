// Click-to-saved probe for scripts/bench.sh (Linux, X11): clicks a button of a running kelvar
// as a user would (XTest) and measures how long until the settings file has been replaced and
// the button shows its new caption, drawn in the new run colour, on screen.
// Usage: kelvar_click_probe WINDOW X Y WIDTH HEIGHT FOLDER FILE COLOUR
//   WINDOW: the window id; X Y WIDTH HEIGHT: the button, relative to the window; FOLDER and
//   FILE: where the settings file lies, or "-" for a program that saves nothing; COLOUR: the
//   new caption colour as RRGGBB. Prints "FILE_MS SCREEN_MS" in milliseconds after the click
//   (FILE_MS "-" without a file); exits 1 when either has not happened within five seconds.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace kelvar {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(5);
constexpr auto kPollPause = std::chrono::microseconds(100);

// libXtst ships without headers on a plain system; its two calls are taken at run time.
struct TXTest {
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);
    FakeMotion motion = nullptr;
    FakeButton button = nullptr;
};

std::optional<TXTest> LoadXTest() {
    void* library = dlopen("libXtst.so.6", RTLD_NOW);
    if (library == nullptr) {
        return std::nullopt;
    }
    TXTest xtest;
    xtest.motion = reinterpret_cast<TXTest::FakeMotion>(dlsym(library, "XTestFakeMotionEvent"));
    xtest.button = reinterpret_cast<TXTest::FakeButton>(dlsym(library, "XTestFakeButtonEvent"));
    if (xtest.motion == nullptr || xtest.button == nullptr) {
        return std::nullopt;
    }
    return xtest;
}

struct TRegion {
    Window window;
    int x, y, width, height;
};

// The pressed look of the button changes its pixels at once, so only the caption's new colour
// tells that the click has been handled and painted.
bool Shows(Display* display, const TRegion& region, unsigned long colour) {
    XImage* image = XGetImage(display, region.window, region.x, region.y, region.width,
                              region.height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool found = false;
    for (int y = 0; y < region.height && !found; ++y) {
        for (int x = 0; x < region.width && !found; ++x) {
            found = (XGetPixel(image, x, y) & 0xFFFFFF) == colour;
        }
    }
    XDestroyImage(image);
    return found;
}

// True once an event names the file: it was renamed into place or written and closed.
bool FileReplaced(int watch, const std::string& file) {
    alignas(inotify_event) char buffer[4096];
    const ssize_t length = read(watch, buffer, sizeof buffer);
    for (ssize_t offset = 0; offset < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        if (event->len > 0 && file == event->name) {
            return true;
        }
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return false;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Click(Display* display, const TXTest& xtest, const TRegion& button) {
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    XTranslateCoordinates(display, button.window, DefaultRootWindow(display),
                          button.x + button.width / 2, button.y + button.height / 2, &rootX, &rootY,
                          &child);
    xtest.motion(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    xtest.button(display, 1, True, CurrentTime);
    xtest.button(display, 1, False, CurrentTime);
    XFlush(display);
}

struct TTimes {
    std::optional<double> fileMs;
    std::optional<double> screenMs;
};

// Clicks the button and waits until the file was replaced (when watch is open) and the
// caption shows the colour.
TTimes ClickAndWait(Display* display, const TXTest& xtest, const TRegion& button, int watch,
                    const std::string& file, unsigned long colour) {
    TTimes times;
    const Clock::time_point clicked = Clock::now();
    Click(display, xtest, button);
    const bool wantsFile = watch >= 0;
    while ((wantsFile && !times.fileMs) || !times.screenMs) {
        if (Clock::now() - clicked > kTimeout) {
            break;
        }
        if (wantsFile && !times.fileMs && FileReplaced(watch, file)) {
            times.fileMs = MillisecondsSince(clicked);
        }
        if (!times.screenMs && Shows(display, button, colour)) {
            times.screenMs = MillisecondsSince(clicked);
        }
        std::this_thread::sleep_for(kPollPause);
    }
    return times;
}

int Run(char* argv[]) {
    Display* display = XOpenDisplay(nullptr);
    const std::optional<TXTest> xtest = LoadXTest();
    if (display == nullptr || !xtest) {
        std::fprintf(stderr, "needs an X display and libXtst.so.6\n");
        return 2;
    }
    const TRegion button{static_cast<Window>(std::strtoul(argv[1], nullptr, 0)), std::atoi(argv[2]),
                         std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    const std::string file = argv[7];
    int watch = -1;
    if (file != "-") {
        watch = inotify_init1(IN_NONBLOCK);
        if (watch < 0 || inotify_add_watch(watch, argv[6], IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            std::perror(argv[6]);
            return 2;
        }
    }
    const TTimes times =
        ClickAndWait(display, *xtest, button, watch, file, std::strtoul(argv[8], nullptr, 16));
    XCloseDisplay(display);
    if ((watch >= 0 && !times.fileMs) || !times.screenMs) {
        std::fprintf(stderr, "no %s within five seconds\n", times.screenMs ? "save" : "repaint");
        return 1;
    }
    if (times.fileMs) {
        std::printf("%.3f %.3f\n", *times.fileMs, *times.screenMs);
    } else {
        std::printf("- %.3f\n", *times.screenMs);
    }
    return 0;
}

} // namespace
} // namespace kelvar

int main(int argc, char* argv[]) {
    if (argc != 9) {
        std::fprintf(stderr, "usage: %s WINDOW X Y WIDTH HEIGHT FOLDER FILE RRGGBB\n", argv[0]);
        return 2;
    }
    return kelvar::Run(argv);
}
