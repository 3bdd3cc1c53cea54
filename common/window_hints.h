// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both programs tell the desktop about their windows beyond Qt's own hints.
#include <QByteArray>
#include <QWidget>

namespace velistra::common {

// Whether a window kept off the task bar stays in the desktop's other lists. GNOME's
// window manager also leaves such a window out of Alt+Tab and the overview, and GNOME has
// no task bar: there the window keeps its place in the lists. `desktops` is
// XDG_CURRENT_DESKTOP, a colon-separated list.
bool taskbarHintKeepsListed(const QByteArray& desktops);

// On X11, asks the window manager for no task bar button, where that keeps the window
// listed. Called before each showing: the manager drops the state of a hidden window, and
// Qt keeps the states it finds on a window it maps.
void keepOffTaskbar(QWidget& window);

}  // namespace velistra::common
