#pragma once
// What both programs tell the desktop about their windows beyond Qt's own hints.
#include <QByteArray>
#include <QWidget>
#include <functional>

namespace velistra::fenetres {

// Qt runs on an X server (its xcb platform), where the hints below exist.
bool onX11();

// Whether a window kept off the task bar stays in the desktop's other lists. GNOME's
// window manager also leaves such a window out of Alt+Tab and the overview, and GNOME has
// no task bar: there the window keeps its place in the lists. `desktops` is
// XDG_CURRENT_DESKTOP, a colon-separated list.
bool taskbarHintKeepsListed(const QByteArray& desktops);

// On X11, asks the window manager for no task bar button, where that keeps the window
// listed. Called before each showing: the manager drops the state of a hidden window, and
// Qt keeps the states it finds on a window it maps.
void keepOffTaskbar(QWidget& window);

// Runs `then` on `context`'s thread once the display has handled all the program sent it
// until now, a frame included: on X11 when it answers a request sent after them (or after
// a second without answer); elsewhere at the event loop's next turn. Never if `context`
// goes first.
void afterDisplay(QObject* context, std::function<void()> then);

}  // namespace velistra::fenetres
