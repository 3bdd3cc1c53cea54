// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/window_hints.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/x11.h"

namespace velistra::common {

namespace {

// Adds the "skip taskbar" state to a window's X11 property, after checking the platform, the
// desktop and the states already there. atom() asks the server for the number of a name, waits for
// the reply, and gives XCB_ATOM_NONE on failure.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

bool taskbarHintKeepsListed(const QByteArray& desktops) {
    // "ubuntu:GNOME" gives false; an empty list gives true.
    for (const QByteArray& d : desktops.split(':'))
        if (d.trimmed().compare("GNOME", Qt::CaseInsensitive) == 0) return false;
    return true;
}

void keepOffTaskbar(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !taskbarHintKeepsListed(qgetenv("XDG_CURRENT_DESKTOP"))) return;
    // winId() creates the native window if there is none yet.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    const auto cookie = xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    // A property not set yet has format 0, and skips the search.
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        for (uint32_t i = 0; i < reply->value_len; ++i)
            if (atoms[i] == skip) return;
    }
    // Appended, so that states already set remain; the search above avoids a duplicate.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
}

}  // namespace velistra::common
