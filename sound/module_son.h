// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the module `velistra-son` gives the game: one function that makes the player, a
// child of `parent`, which calls `ended` once per "Play" not cut short by "Close".
#include <functional>

class QObject;

namespace velistra {
class Lecteur;
}

using Creer_Lecteur_Son = velistra::Lecteur* (*)(QObject* parent, std::function<void()> ended);
inline constexpr char Nom_Creer_Lecteur_Son[] = "velistra_creer_lecteur_son";
