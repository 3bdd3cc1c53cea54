// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/x11.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <qguiapplication_platform.h>

namespace velistra::common {

// Asks Qt for its native X11 interface, which is null off xcb; before the application object
// exists the result is null too.
xcb_connection_t* x11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace velistra::common
