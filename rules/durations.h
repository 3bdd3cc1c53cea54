// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every animation length of the game hangs on this one value: a pass of Attendre.
// A dice frame is 500 passes (50 ms), a token step 1000 (100 ms), the pause after
// a double 10000 (1 s).
#include <chrono>

namespace velistra {

constexpr std::chrono::microseconds Duree_Passe{100};

}  // namespace velistra
