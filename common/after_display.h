// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The moment the display has drawn what the program sent it: what waits for it would
// otherwise take the core the X server draws the first frame on.
#include <QObject>
#include <functional>

namespace velistra::common {

// Runs `then` on `context`'s thread once the display has handled all the program sent it
// until now, a frame included: on X11 when it answers a request sent after them (or after
// a second without answer); elsewhere at the event loop's next turn. Never if `context`
// goes first.
void afterDisplay(QObject* context, std::function<void()> then);

}  // namespace velistra::common
