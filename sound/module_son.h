// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the module `velistra-son` gives the game: one function that makes the player, a
// child of `parent`, seen as a QObject (for its signal Fini) and as a Lecteur.
class QObject;

namespace velistra {
class Lecteur;
}

using Creer_Lecteur_Son = void (*)(QObject* parent, QObject** objet, velistra::Lecteur** lecteur);
inline constexpr char Nom_Creer_Lecteur_Son[] = "velistra_creer_lecteur_son";
