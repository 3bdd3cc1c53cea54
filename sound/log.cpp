// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/log.h"

namespace velistra {
Q_LOGGING_CATEGORY(soundLog, "velistra.sons")
}
