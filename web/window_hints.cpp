/*
 * Talks to the X server over the xcb connection Qt already holds, to add a window state and to
 * wait until earlier requests are handled. Both jobs start from connection(), where null means no
 * X11: the state request then does nothing, and the wait becomes a zero-delay timer. The wait
 * lives in a self-deleting object parented to the caller's context, so a pending callback is
 * dropped with that context.
 */
#include "window_hints.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace velistra::fenetres {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Blocks for a server round trip. The 0 lets the server create a missing name, so XCB_ATOM_NONE
// means the request failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The answer is read by Qt's own reader of the connection: looked for every millisecond,
// for the few the display takes to draw a frame.
class DisplayAnswer : public QObject {
  public:
    DisplayAnswer(xcb_connection_t* c, QObject* context, std::function<void()> then)
        : QObject(context), c_(c), then_(std::move(then)) {
        // The focus itself is unused: the server handles a connection's requests in order, so this
        // reply proves the earlier ones were handled.
        sequence_ = xcb_get_input_focus(c_).sequence;
        xcb_flush(c_);
        waited_.start();
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(1);
    }
    ~DisplayAnswer() override {
        // Still set after a timeout or an early end of the context; a late reply is then dropped
        // instead of staying queued in xcb.
        if (sequence_) xcb_discard_reply(c_, sequence_);
    }

  private:
    void look() {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        const bool answered = xcb_poll_for_reply(c_, sequence_, &reply, &error) != 0;
        std::free(reply);
        std::free(error);
        if (!answered && !xcb_connection_has_error(c_) && waited_.elapsed() < 1000) return;
        if (answered) sequence_ = 0;
        poll_.stop();
        deleteLater();
        // Held in a local so the callback survives if it destroys the context, and this object
        // with it.
        const auto then = std::move(then_);
        then();
    }

    xcb_connection_t* c_;
    unsigned int sequence_ = 0;
    std::function<void()> then_;
    QTimer poll_;
    QElapsedTimer waited_;
};

}  // namespace

void afterDisplay(QObject* context, std::function<void()> then) {
    if (xcb_connection_t* c = connection())
        new DisplayAnswer(c, context, std::move(then));
    else
        QTimer::singleShot(0, context, std::move(then));
}

bool onX11() {
    return connection() != nullptr;
}

bool taskbarHintKeepsListed(const QByteArray& desktops) {
    // "ubuntu:GNOME" splits into two names and the second gives false; an empty value matches
    // nothing and gives true.
    for (const QByteArray& d : desktops.split(':'))
        if (d.trimmed().compare("GNOME", Qt::CaseInsensitive) == 0) return false;
    return true;
}

void keepOffTaskbar(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c || !taskbarHintKeepsListed(qgetenv("XDG_CURRENT_DESKTOP"))) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    const auto cookie = xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        for (uint32_t i = 0; i < reply->value_len; ++i)
            if (atoms[i] == skip) return;
    }
    // Appending keeps the states already set, and the scan above stops repeated calls from adding
    // duplicates.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
}

}  // namespace velistra::fenetres
