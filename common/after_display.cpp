// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/after_display.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>

#include "common/x11.h"

namespace velistra::common {

namespace {

// The answer is read by Qt's own reader of the connection: looked for every millisecond,
// for the few the display takes to draw a frame.
class DisplayAnswer : public QObject {
  public:
    DisplayAnswer(xcb_connection_t* c, QObject* context, std::function<void()> then)
        : QObject(context), c_(c), then_(std::move(then)) {
        sequence_ = xcb_get_input_focus(c_).sequence;
        xcb_flush(c_);
        waited_.start();
        QObject::connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(1);
    }
    ~DisplayAnswer() override {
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
    if (xcb_connection_t* c = x11Connection())
        new DisplayAnswer(c, context, std::move(then));
    else
        QTimer::singleShot(0, context, std::move(then));
}

}  // namespace velistra::common
