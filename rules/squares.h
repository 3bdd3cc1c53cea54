// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forty squares, from the start square clockwise.
#include <array>

namespace velistra {

struct Case {
    const char* Nom;  // leading blank included
    short Prix;       // 0: cannot be bought
    short Loyer;
};

extern const std::array<Case, 40> Cases;

}  // namespace velistra
