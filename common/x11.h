// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The X server Qt runs on, where there is one (its xcb platform).
struct xcb_connection_t;

namespace velistra::common {

// Qt's connection to the X server; null on any other platform.
xcb_connection_t* x11Connection();

inline bool onX11() {
    return x11Connection() != nullptr;
}

}  // namespace velistra::common
