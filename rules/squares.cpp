// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/squares.h"

namespace velistra {

// The index is the square number held in Pos_Joueur, and Action_Case and Cases_Hors_Vente name
// squares by that number, so rows cannot be reordered alone. Price 0 marks the twelve squares that
// are never offered. Form_Load copies the table into the game's own arrays, which may then change
// during play. The rents of 12 and 27 are per point thrown, and IMAG_2_Dés_Click repeats their
// value of 30.
const std::array<Case, 40> Cases = {{
    {" Case Départ", 0, 0},
    {" Bd de BELLEVUE", 60, 12},
    {" Caisse de Communauté", 0, 0},
    {" Rue LECOURBE", 60, 12},
    {" IMPÔT revenu 200 Euro", 0, 0},
    {" Gare du SUD", 200, 40},
    {" Rue de VAUGIRARD", 100, 10},
    {" CHANCE", 0, 0},
    {" Rue de COURCELLES", 100, 20},
    {" Av. de la REPUBLIQUE", 120, 24},
    {" PRISON (simple visite)", 0, 0},
    {" Bd de la VILLETTE", 140, 28},
    {" Cie d'ELECTRICITE", 150, 30},
    {" Av. de NEUILLY", 140, 28},
    {" Rue du PARADIS", 160, 32},
    {" Gare de LYON", 200, 40},
    {" Avenue MOZART", 180, 36},
    {" Caisse de Communauté", 0, 0},
    {" Bd SAINT MICHEL", 180, 36},
    {" Place PIGALLE", 200, 40},
    {" PARC GRATUIT", 0, 0},
    {" Av. MATIGNON", 220, 44},
    {" CHANCE", 0, 0},
    {" Bd. MALESHERBES", 220, 44},
    {" Av. HENRI MARTIN", 240, 48},
    {" Gare du NORD", 200, 40},
    {" F. SAINT-HONORE", 260, 52},
    {" Compagnie DES EAUX", 150, 30},
    {" PLACE DE LA BOURSE", 260, 52},
    {" Rue LA FAYETTE", 280, 54},
    {" VAS EN PRISON", 0, 0},
    {" Av. DE BRETEUIL", 300, 60},
    {" Av. FOCH", 300, 60},
    {" Caisse de Communauté", 0, 0},
    {" Bd. des CAPUCINES", 320, 64},
    {" GARE DE L'EST", 200, 40},
    {" CHANCE", 0, 0},
    {" CHAMPS ELYSEES", 350, 70},
    {" TAXE DE LUXE", 0, 0},
    {" RUE DE LA PAIX", 400, 80},
}};

}  // namespace velistra
