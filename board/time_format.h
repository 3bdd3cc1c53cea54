// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time of day as the system writes it, with its seconds.
#include <QString>

namespace velistra::board {

// A time format with seconds: the short one if it has them, else the long one without
// its time zone, else the short one with seconds added after the minutes.
QString timeFormatWithSeconds(const QString& shortFormat, const QString& longFormat);

}  // namespace velistra::board
