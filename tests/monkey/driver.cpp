// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/monkey/driver.h"

#include <QApplication>
#include <QTest>
#include <cmath>

#include "rules/durations.h"

namespace velistra::monkey {

namespace {

// Plays the person at a real board window: deliver turns an Event into a mouse click, a Timer1
// tick or the end of a sound, and the window calls back through waiting, acknowledge and answer
// while that event is still running. The hooks called from there may deliver further events, so
// depth_ tells an outermost event from a nested one and pauses_ numbers the waits and boxes of the
// outermost one. The constructor registers the driver as the platform's player and the destructor
// withdraws it.
Qt::MouseButton qtButton(char b) {
    switch (b) {
        case 'R':
            return Qt::RightButton;
        case 'M':
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
    }
}

// Far enough apart that no two clicks ever make a double click.
int nextTimestamp() {
    static int t = 0;
    t += 10000;
    return t;
}

}  // namespace

const char* pauseName(Pause p) {
    switch (p) {
        case Pause::Roll:
            return "roll";
        case Pause::Walk:
            return "walk";
        case Pause::Double:
            return "double";
        case Pause::Box:
            return "box";
        default:
            return "wait";
    }
}

Driver::Driver(unsigned long long drawSeed) : draws_(drawSeed) {
    window_ = std::make_unique<board::BoardWindow>(&sounds_);
    board::QtPlatform& platform = window_->platform();
    platform.setTimeScale(0);
    platform.setRandomSource([this] {
        // The scripted source is looked up at each draw, so setDraws takes effect even after
        // construction.
        double r = scripted_ ? scripted_() : std::generate_canonical<double, 53>(draws_);
        // A draw must stay below 1: 1.0 or more becomes the largest double under 1, before onDraw
        // sees it.
        if (r >= 1.0) r = std::nextafter(1.0, 0.0);
        if (onDraw) onDraw(r);
        return r;
    });
    platform.setPlayer(this);
    window_->setExit([this] { ++exits_; });
    window_->show();
    QApplication::processEvents();
}

Driver::~Driver() {
    // window_ is destroyed after this body, so the platform must first let go of its pointer to
    // this object.
    window_->platform().setPlayer(nullptr);
}

QWidget* Driver::widget(const std::string& name, int index) const {
    return window_->element(name, index);
}

bool Driver::deliver(const Event& e) {
    // Only an outermost event restarts the numbering. A box opened by an event nested in wait 3 is
    // number 4.
    if (depth_ == 0) pauses_ = 0;
    ++depth_;
    bool delivered = false;
    switch (e.kind) {
        case Event::Kind::Click:
            if (QWidget* w = widget(e.name, e.index)) {
                click(w, e.point, qtButton(e.button));
                delivered = true;
            }
            break;
        case Event::Kind::Tick:
            if (canTick()) {
                sounds_.queue.Timer1_Timer();
                delivered = true;
            }
            break;
        case Event::Kind::Done:
            if (canEnd()) {
                // Cleared before the queue is told, because clearing it afterwards would undo
                // whatever the handler sets.
                sounds_.player.playing = false;
                sounds_.queue.MMControl1_Done();
                delivered = true;
            }
            break;
        default:
            break;
    }
    --depth_;
    return delivered;
}

void Driver::click(QWidget* target, QPoint point, Qt::MouseButton button) {
    QWindow* w = window_->windowHandle();
    const QPointF local = target->mapTo(window_.get(), point);
    const QPointF global = w->mapToGlobal(local.toPoint());
    const int t = nextTimestamp();
    // The first button argument is what is held after the event: the button itself on the press,
    // nothing on the release.
    qt_handleMouseEvent(w, local, global, button, button, QEvent::MouseButtonPress, {}, t);
    qt_handleMouseEvent(w, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease, {},
                        t + 1);
}

QPoint Driver::bareSurfacePoint(std::mt19937_64& rng) const {
    QWidget* panel = widget("Frame_Dés", -1);
    const auto children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Draws points until one misses the geometry of every direct child, hidden ones included.
    for (int essai = 0; essai < 10000; ++essai) {
        const QPoint p(static_cast<int>(rng() % panel->width()),
                       static_cast<int>(rng() % panel->height()));
        bool bare = true;
        for (QWidget* c : children) bare = bare && !c->geometry().contains(p);
        if (bare) return p;
    }
    return {5, 120};  // left of the dice, below the caption
}

void Driver::waiting(std::chrono::microseconds duree) {
    // The length in passes identifies the wait: 1000 times Duree_Passe is Walk, and a count not
    // listed here is Other.
    const auto passes = duree / Duree_Passe;
    const Pause kind = passes == 500     ? Pause::Roll
                       : passes == 1000  ? Pause::Walk
                       : passes == 10000 ? Pause::Double
                                         : Pause::Other;
    ++pauses_;
    if (onPause) onPause(kind, pauses_);
}

void Driver::acknowledge(const std::string& texte) {
    ++pauses_;
    if (onMessage) onMessage(texte);
    if (onPause) onPause(Pause::Box, pauses_);
}

bool Driver::answer(const std::string& titre, const std::string& question) {
    ++pauses_;
    if (onPause) onPause(Pause::Box, pauses_);
    return onQuestion && onQuestion(titre, question);
}

}  // namespace velistra::monkey
