// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What goes wrong with the sounds, from the game's loader and from the player module alike.
#include <QLoggingCategory>

namespace velistra {
Q_DECLARE_LOGGING_CATEGORY(soundLog)
}
