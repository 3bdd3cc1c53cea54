// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the in-process benchmarks of the board window share: silent sounds, a click as a
// player makes it, the X server's round trip that ends a measure, a paint counter.
#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/board_window.h"

namespace bench {

using Clock = std::chrono::steady_clock;

class Silence : public velistra::Sounds {
  public:
    void Vider_File() override {}
    void Ajouter_Son(const std::string&) override {}
    void Jouer_Son(const std::string&) override {}
};

// A press and a release of the left button in the middle of the widget, as a player does.
inline void press(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// Returns once the X server has handled every request sent so far, the drawing included.
inline void roundTrip(xcb_connection_t* c) {
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Counts the widgets painted: proof that the time measured includes the redrawing.
class Paints : public QObject {
  public:
    long long count = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return QObject::eventFilter(o, e);
    }
};

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::max<std::size_t>(rank, 1) - 1];
}

// The X connection of the application; exits when Qt is not on an X server.
inline xcb_connection_t* xConnection(QApplication& app, const char* who) {
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "%s: needs an X server (QT_QPA_PLATFORM=xcb)\n", who);
        std::exit(2);
    }
    return x11->connection();
}

// Shows the window and waits until the X server has it on view.
inline void showAndWait(QWidget& window, const char* who) {
    window.show();
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "%s: the window was never shown\n", who);
            std::exit(2);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

}  // namespace bench
