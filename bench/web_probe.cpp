// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the web window's opening as a player sees it: starts the game, waits for its
// first frame and lets it settle, clicks its link (XTest), and times from the click to the
// first drawing into the web program's window (DAMAGE). It also reads how much the game's
// own resident memory grew from before the click to 2 s after that frame. Then it ends the
// game, whose web program ends with it.
// Usage: bench_web_probe GAME_TITLE PROGRAM [ARG...]
// Prints one line: click_to_web_frame_ms=.. game_rss_growth_kib=..
#include <cstdlib>
#include <fstream>

#include "common/scale.h"
#include "rules/layout.h"

// After Qt: Xlib's macros would break Qt's headers.
#include <X11/extensions/XTest.h>

#include "bench/x_probe.h"

namespace {

using namespace bench;

// The link's centre on the screen: the game's window fills the screen from its corner, drawn
// at the factor the game takes on that screen.
std::pair<int, int> link_centre(Display* dpy) {
    const velistra::Point_Twips centre = velistra::Centre_Dans_Form1("Label15");
    using velistra::common::Scale;
    const int screen = DefaultScreen(dpy);
    const double f =
        Scale::parse(std::getenv("VELISTRA_ECHELLE"))
            .value_or(Scale::fit(DisplayWidth(dpy, screen), DisplayHeight(dpy, screen)));
    return {int(centre.X * f / Scale::TwipsPerPixel), int(centre.Y * f / Scale::TwipsPerPixel)};
}

long rss_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    fail("no VmRSS for the game");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) fail("usage: bench_web_probe GAME_TITLE PROGRAM [ARG...]");
    const std::string title = argv[1];

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) fail("cannot open the display");
    int damage_event = 0, damage_error = 0, xtest = 0;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error))
        fail("the X server has no DAMAGE extension");
    if (!XTestQueryExtension(dpy, &xtest, &xtest, &xtest, &xtest))
        fail("the X server has no XTEST extension");
    XSetErrorHandler(ignore_x_errors);
    watch_new_windows(dpy);

    const pid_t pid = start(argv + 2);
    const auto game = first_frame(
        dpy, damage_event, [&](Window w) { return utf8_name(dpy, w) == title; }, pid,
        Clock::now() + 60s);
    if (!game) {
        stop(pid);
        fail("no frame from a window titled \"" + title + "\"");
    }
    std::this_thread::sleep_until(game->first + 2s);
    // The game's own drawing since then is of no interest.
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }

    const long rss_before = rss_kib(pid);
    const auto [x, y] = link_centre(dpy);
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XSync(dpy, False);
    std::this_thread::sleep_for(100ms);
    const auto click = Clock::now();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    const auto web = first_frame(
        dpy, damage_event, [&](Window w) { return class_name(dpy, w) == "velistra-web"; }, pid,
        click + 30s);
    long rss_growth = 0;
    if (web) {
        std::this_thread::sleep_until(web->first + 2s);
        rss_growth = rss_kib(pid) - rss_before;
    }
    stop(pid);
    XCloseDisplay(dpy);
    if (!web) fail("no frame from the web window");
    std::printf("click_to_web_frame_ms=%.1f game_rss_growth_kib=%ld\n",
                std::chrono::duration<double, std::milli>(web->first - click).count(), rss_growth);
    return 0;
}
