// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velistra-web: the web window, a program of its own that the game starts from its link.
// It reads the game's lines on the pipe the game gave as its standard input, writes its
// own on the one given as its standard output, and ends when the game's side closes.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>

#include "common/display_guard.h"
#include "common/protocol.h"
#include "common/scale.h"
#include "common/translations.h"
#include "common/window_hints.h"
#include "common/x11.h"
#include "web/browser_window.h"
#include "web/deferred_browser.h"
#include "web/webengine_browser.h"

using namespace velistra;
using namespace velistra::web;

namespace {

Q_LOGGING_CATEGORY(Journal, "velistra.web")

// The game's two pipes, once moved off the standard descriptors.
int fromGame = -1;
int toGame = -1;

// The browser's helpers (zygote, renderers) inherit the standard descriptors, and a line
// one of them printed would reach the game as ours: the game's pipes move to descriptors
// closed at exec, standard input reads nothing and standard output goes where the
// errors go, for logs only. First thing, before any thread or child.
void takeGamePipes() {
    fromGame = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    toGame = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing >= 0) {
        ::dup2(nothing, STDIN_FILENO);
        ::close(nothing);
    }
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

void send(const QByteArray& line) {
    for (qsizetype done = 0; toGame >= 0 && done < line.size();) {
        const ssize_t n = ::write(toGame, line.constData() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the game is gone: its end ends this program too
        done += n;
    }
}

QLabel* unavailablePage(const QString& reason) {
    auto* page = new QLabel(reason);
    page->setWordWrap(true);
    page->setAlignment(Qt::AlignCenter);
    page->setMargin(8);
    page->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    page->setFocusPolicy(Qt::StrongFocus);
    page->setAccessibleName(reason);
    return page;
}

// The process of the X client that made `window`, as the X server knows it; 0 if none.
pid_t ownerPid(xcb_connection_t* x, xcb_window_t window) {
    // The library's name for one query: a client, and what is asked of it (its process only).
    const xcb_res_client_id_spec_t asked{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* reply =
        xcb_res_query_client_ids_reply(x, xcb_res_query_client_ids(x, 1, &asked), nullptr);
    if (!reply) return 0;
    pid_t pid = 0;
    for (auto i = xcb_res_query_client_ids_ids_iterator(reply); i.rem; xcb_res_client_id_value_next(&i))
        // Only the process was asked for: each answer is one, a single number.
        if (xcb_res_client_id_value_value_length(i.data) == 1)
            pid = static_cast<pid_t>(*xcb_res_client_id_value_value(i.data));
    std::free(reply);
    return pid;
}

// The board's window, by the id the game sent: the web window becomes its dialog. Only a
// window of the program that started this one: the window stands over it and follows it.
bool adoptBoard(BrowserWindow& window, const QString& id) {
    bool number = false;
    const qulonglong board = id.toULongLong(&number);
    xcb_connection_t* x = common::x11Connection();
    if (!number || board == 0 || board > std::numeric_limits<xcb_window_t>::max()) {
        qCWarning(Journal).noquote() << "parent refused, not a window id:" << id.left(40);
        return false;
    }
    const auto w = static_cast<xcb_window_t>(board);
    auto* exists = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, w), nullptr);
    std::free(exists);
    if (!exists) {
        qCWarning(Journal) << "parent refused, no such window:" << board;
        return false;
    }
    if (const pid_t owner = ownerPid(x, w); owner != ::getppid()) {
        qCWarning(Journal) << "parent refused, window" << board << "is of process" << owner
                           << "not of the game" << ::getppid();
        return false;
    }
    window.setBoard(QWindow::fromWinId(board));
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    takeGamePipes();
    // Chromium keeps its pages from screen readers on Linux unless told otherwise.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    registerHomeScheme();
    common::DisplayGuard affichage("velistra-web", argc, argv);
    QApplication app(argc, argv);
    affichage.opened();
    // Known by the game's desktop entry: its name and icon (Wayland's application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("velistra"));
    common::loadQtTranslations(QLocale::system(),
                               {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")});

    // The window shows before the browser starts, which takes most of the opening's time.
    const QString reason = browserUnavailableReason();
    DeferredBrowser browser;
    NoBrowser none;
    if (!reason.isEmpty()) browser.attach(none);
    std::unique_ptr<WebEngineBrowser> engine;
    BrowserWindow window(browser, reason.isEmpty() ? new QWidget : unavailablePage(reason));
    if (reason.isEmpty()) {
        primeForTextures(window);
        window.firstPainted = [&] {
            engine = std::make_unique<WebEngineBrowser>();
            engine->downloadComplete = [&] { window.downloadComplete(); };
            engine->navigateComplete = [&] { window.navigateComplete(); };
            engine->setZoom(common::Scale::factor());
            window.setPageView(engine->view());
            browser.attach(*engine);
        };
    }
    // A page reads at the size of the board's letters.
    // Each factor lays out and letters the window anew: what the last one used is freed, but
    // malloc keeps it, scattered between what stays, and the program would hold more at
    // each change. Once the player's keys are done, it goes back to the system.
    QTimer trim;
    trim.setSingleShot(true);
    trim.setInterval(500);
    QObject::connect(&trim, &QTimer::timeout, [] { malloc_trim(0); });
    window.scaleChanged = [&](double factor) {
        if (engine) engine->setZoom(factor);
        trim.start();
    };
    window.startingAddressChanged = [](const QString& a) { send(protocol::write(protocol::StartingAddress, a)); };
    // Closed by the player, the window is done with, and so is this program: Qt would not
    // end it by itself once the window has the board as its parent.
    window.closed = [] {
        send(protocol::write(protocol::Closed));
        QCoreApplication::exit(0);
    };
    send(protocol::write(protocol::Ready));

    // The game's lines. Their end is the game's: this program ends with it.
    protocol::LineReader lines;
    bool adopted = false;
    QSocketNotifier input(fromGame, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(fromGame, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (n <= 0) {
            input.setEnabled(false);
            // Not quit(): that closes the window first, and a blocked window refuses.
            QCoreApplication::exit(0);
            return;
        }
        lines.add(QByteArray(buffer, n), [&](const protocol::Message& m) {
            if (m.verb == QLatin1String(protocol::Open))
                window.open(m.argument);
            else if (m.verb == QLatin1String(protocol::Block))
                window.setBlocked(true);
            else if (m.verb == QLatin1String(protocol::Unblock))
                window.setBlocked(false);
            else if (m.verb == QLatin1String(protocol::Scale)) {
                if (const auto f = common::Scale::parse(m.argument.toUtf8().constData()))
                    window.setScale(*f);
            } else if (m.verb == QLatin1String(protocol::Parent) && common::onX11()) {
                // One board for the program's life.
                if (adopted)
                    qCWarning(Journal) << "parent refused, the window has one";
                else
                    adopted = adoptBoard(window, m.argument);
            }
        });
    });
    return app.exec();
}
