// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the two decks, fifteen cards each, leading blank included.
#include <array>

namespace velistra {

extern const std::array<const char*, 15> Cartes_Caisse;
extern const std::array<const char*, 15> Cartes_Chance;

}  // namespace velistra
