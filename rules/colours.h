// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as the window system stores them: 0x00BBGGRR. Values with the high bit set
// name a system colour instead (button face, button text, window text).
#include <cstdint>

namespace velistra {

using Couleur = std::uint32_t;

constexpr Couleur Vert_Fond = 0x0000C000;     // window and right-hand frames
constexpr Couleur Jaune = 0x0000FFFF;
constexpr Couleur Bleu = 0x00FF0000;
constexpr Couleur Vert_Vif = 0x0000FF00;
constexpr Couleur Rouge = 0x000000FF;
constexpr Couleur Vert_Pale = 0x00C0FFC0;     // dice panel
constexpr Couleur Jaune_Clair = 0x00C0FFFF;   // message line, card labels
constexpr Couleur Rouge_Fonce = 0x000000C0;
constexpr Couleur Marine = 0x00800000;
constexpr Couleur Blanc = 0x00FFFFFF;
constexpr Couleur Noir = 0x00000000;

// The players' colours, players 1 to 4 (slot 0 is no player), and their names in words.
constexpr Couleur Couleurs_Joueurs[5] = {0, Jaune, Bleu, Vert_Vif, Rouge};
constexpr const char* Noms_Couleurs_Joueurs[5] = {"", "jaune", "bleu", "vert", "rouge"};

constexpr Couleur Systeme_Face_Bouton = 0x8000000F;
constexpr Couleur Systeme_Texte_Bouton = 0x80000012;
constexpr Couleur Systeme_Texte_Fenetre = 0x80000008;

constexpr bool Est_Systeme(Couleur c) { return (c & 0x80000000u) != 0; }
constexpr int Rouge_De(Couleur c) { return static_cast<int>(c & 0xFF); }
constexpr int Vert_De(Couleur c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int Bleu_De(Couleur c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace velistra
