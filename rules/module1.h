// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared state of a game. Slot 0 of the per-player arrays is never a player;
// slot 40 of the per-square arrays is never set and reads as nothing.
#include <cstdint>
#include <string>

#include "rules/colours.h"
#include "rules/ports.h"
#include "rules/slots.h"

namespace velistra {

using Entier = std::int16_t;  // the game's integers and amounts are 16-bit

struct Module1 {
    Slots<Couleur, 0, 4> Couleur_Joueur;  // slot 0 stays 0 (empty)
    Entier Lancer = 0;
    Entier Nb_Doubles = 0;
    Entier Joueur_Courant = 0;
    Slots<Entier, 0, 4> Pos_Joueur;
    Entier Nb_Joueurs = 0;
    Slots<Entier, 0, 4> Cpt_Joueur;
    Slots<std::string, 0, 40> Nom_Case;
    Slots<Entier, 0, 40> Prix_Case;
    Slots<Entier, 0, 40> Proprio_Case;
    Slots<Entier, 0, 40> Loyer_Case;
    Entier Proprio_Loyer = 0;
    Slots<std::string, 0, 14> Texte_Caisse;
    Slots<std::string, 0, 14> Texte_Chance;
    Entier Place_Tapis = 0;
    Entier Somme_Tapis = 0;
    Slots<Entier, 0, 4> Tours_Prison;
    bool Loyer_Double = false;
    Slots<Entier, 0, 4> Nb_Terrains;
    TimeOfDay Heure_Debut;
};

}  // namespace velistra
