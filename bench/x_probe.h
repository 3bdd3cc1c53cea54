// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the probes share: starting and stopping the measured program, and watching the X
// server's damage events for the first drawing into a new top-level window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace bench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

[[noreturn]] inline void fail(const std::string& why) {
    std::fprintf(stderr, "bench_probe: %s\n", why.c_str());
    std::exit(2);
}

// A window can vanish between its creation and our request about it.
inline int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;
}

inline std::string utf8_name(Display* dpy, Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom net_wm_name = XInternAtom(dpy, "_NET_WM_NAME", False);
    std::string name;
    if (XGetWindowProperty(dpy, w, net_wm_name, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

// The instance part of the window's WM_CLASS: the program's name.
inline std::string class_name(Display* dpy, Window w) {
    XClassHint hint;
    std::string name;
    if (XGetClassHint(dpy, w, &hint)) {
        name = hint.res_name ? hint.res_name : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return name;
}

inline pid_t start(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // keep our stdout for the result line
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    if (pid < 0) fail("fork failed");
    return pid;
}

// Call before the window can exist: new top-level windows are then reported.
inline void watch_new_windows(Display* dpy) {
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
}

// Waits for the first drawing into a top-level window that `wanted` accepts; returns when
// it came, and the window.
inline std::optional<std::pair<Clock::time_point, Window>> first_frame(
    Display* dpy, int damage_event, const std::function<bool(Window)>& wanted, pid_t pid,
    Clock::time_point deadline) {
    const int fd = ConnectionNumber(dpy);
    while (Clock::now() < deadline) {
        if (!XPending(dpy)) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == DefaultRootWindow(dpy)) {
            XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(dpy);
        } else if (e.type == damage_event + XDamageNotify) {
            const auto now = Clock::now();
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (wanted(d.drawable)) return std::pair{now, d.drawable};
            XDamageSubtract(dpy, d.damage, None, None);  // report this window again
        }
    }
    return std::nullopt;
}

inline void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace bench
