// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and measures it from outside, as a player sees it:
//  - first frame: from just before the start to the first drawing into the program's
//    top-level window with the given title, as the X server reports it (DAMAGE);
//  - peak RSS: VmHWM of the process 2 s after that first frame;
//  - idle CPU (with --idle S): CPU time of all its threads over S seconds, once
//    start-up has settled (--settle S after the first frame).
// Usage: bench_probe [--idle S] [--settle S] TITLE PROGRAM [ARG...]
// Prints one line: first_frame_ms=.. peak_rss_kib=.. idle_cpu_ms=.. idle_ticks=..
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "bench/x_probe.h"

namespace {

using namespace bench;

long peak_rss_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    fail("no VmHWM for the program");
}

// utime + stime of the whole process, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream rest(all.substr(all.rfind(')') + 2));  // the name may hold blanks
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// CPU time of the living threads in nanoseconds: far finer than clock ticks, which
// an idle program may not reach in 10 s.
long long cpu_ns(pid_t pid) {
    long long sum = 0;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        if (schedstat >> ns) sum += ns;
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    double idle_s = 0, settle_s = 3;
    int a = 1;
    for (; a + 1 < argc && std::strncmp(argv[a], "--", 2) == 0; a += 2) {
        if (std::strcmp(argv[a], "--idle") == 0)
            idle_s = std::atof(argv[a + 1]);
        else if (std::strcmp(argv[a], "--settle") == 0)
            settle_s = std::atof(argv[a + 1]);
        else
            fail(std::string("unknown option ") + argv[a]);
    }
    if (argc - a < 2) fail("usage: bench_probe [--idle S] [--settle S] TITLE PROGRAM [ARG...]");
    const std::string title = argv[a];

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) fail("cannot open the display");
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error))
        fail("the X server has no DAMAGE extension");
    XSetErrorHandler(ignore_x_errors);
    watch_new_windows(dpy);

    const auto t0 = Clock::now();
    const pid_t pid = start(argv + a + 1);
    const auto shown = first_frame(
        dpy, damage_event, [&](Window w) { return utf8_name(dpy, w) == title; }, pid, t0 + 60s);
    if (!shown) {
        stop(pid);
        fail("no frame from a window titled \"" + title + "\"");
    }
    const auto frame = &shown->first;
    const double frame_ms = std::chrono::duration<double, std::milli>(*frame - t0).count();

    std::this_thread::sleep_until(*frame + 2s);
    const long rss = peak_rss_kib(pid);

    double idle_ms = 0;
    long idle_ticks = 0;
    if (idle_s > 0) {
        std::this_thread::sleep_until(*frame + 2s + std::chrono::duration<double>(settle_s));
        const long long ns0 = cpu_ns(pid);
        const long ticks0 = cpu_ticks(pid);
        std::this_thread::sleep_for(std::chrono::duration<double>(idle_s));
        idle_ms = double(cpu_ns(pid) - ns0) / 1e6;
        idle_ticks = cpu_ticks(pid) - ticks0;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) fail("the program ended during the measure");
    stop(pid);
    XCloseDisplay(dpy);

    std::printf("first_frame_ms=%.1f peak_rss_kib=%ld idle_cpu_ms=%.2f idle_ticks=%ld\n", frame_ms,
                rss, idle_ms, idle_ticks);
    return 0;
}
