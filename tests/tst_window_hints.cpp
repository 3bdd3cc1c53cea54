// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for the display to handle what was sent to it, on an X server of the suite's own.
#include <xcb/xcb.h>

#include <QApplication>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/after_display.h"
#include "common/window_hints.h"
#include "common/x11.h"

using namespace velistra;

namespace {

pid_t xvfb = 0;

// Xvfb picks a free display and writes its number on our pipe; empty if it could not start.
QByteArray startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    xvfb = fork();
    if (xvfb == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        // Gone with the suite, however it ends, and not holding its output open.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing >= 0) dup2(nothing, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    QByteArray number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.isEmpty() ? QByteArray() : ":" + number;
}

void stopXvfb() {
    if (xvfb <= 0) return;
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
}

// A name the display knows once it has handled the request that made it.
xcb_atom_t atomOnDisplay(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

class TestWindowHints : public QObject {
    Q_OBJECT

    xcb_connection_t* game_ = nullptr;  // Qt's own connection
    xcb_connection_t* other_ = nullptr;

  private slots:
    void initTestCase() {
        QVERIFY(common::onX11());
        game_ = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        other_ = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(other_));
    }
    void cleanupTestCase() { xcb_disconnect(other_); }

    // Run once, later, when what was sent before has been handled: a name made then is
    // known to another client.
    void afterDisplayRunsOnceWhatWasSentIsHandled() {
        const char* name = "VELISTRA_TEST_HANDLED";
        QCOMPARE(atomOnDisplay(other_, name), xcb_atom_t(XCB_ATOM_NONE));
        xcb_intern_atom(game_, 0, static_cast<uint16_t>(std::strlen(name)), name);  // not flushed
        QObject context;
        int runs = 0;
        xcb_atom_t seen = XCB_ATOM_NONE;
        common::afterDisplay(&context, [&] {
            ++runs;
            seen = atomOnDisplay(other_, name);
        });
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QVERIFY(seen != XCB_ATOM_NONE);
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }

    // The context gone first, nothing runs.
    void afterDisplayNeverWithoutItsContext() {
        int runs = 0;
        auto context = std::make_unique<QObject>();
        common::afterDisplay(context.get(), [&] { ++runs; });
        context.reset();
        QTest::qWait(100);
        QCOMPARE(runs, 0);
        // The answer left unread was let go: the connection still works.
        int later = 0;
        QObject other;
        common::afterDisplay(&other, [&] { ++later; });
        QTRY_COMPARE(later, 1);
    }
};

int main(int argc, char* argv[]) {
    const QByteArray display = startXvfb();
    if (display.isEmpty()) {
        std::fprintf(stderr, "Xvfb could not start\n");
        return 1;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status;
    {
        QApplication app(argc, argv);  // the hints read the application as the programs make it
        TestWindowHints test;
        status = QTest::qExec(&test, argc, argv);
    }
    stopXvfb();
    return status;
}

#include "tst_window_hints.moc"
