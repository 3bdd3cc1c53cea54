// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Before the first throw: the number of players and the quick deal of the squares.
#include <cstdlib>

#include "rules/game.h"

namespace velistra {

namespace {

// Each frame is just tall enough for the rows of the players in the game: the rows
// below its edge, colour discs included, are cut off.
struct Cadres {
    int Positions;
    const char* Legende;
    int Comptes;
};
constexpr Cadres Cadres_Par_Nombre[3] = {
    {915, "2 joueurs", 1100},
    {1170, "3 joueurs", 1520},
    {1515, "4 joueurs", 1950},
};

constexpr int Cases_Hors_Vente[12] = {0, 2, 4, 7, 10, 17, 20, 22, 30, 33, 36, 38};

}  // namespace

void Game::Ajouter_1_joueur_Click() {
    ++Nb_Joueurs;
    if (Nb_Joueurs > 4) Nb_Joueurs = 2;
    Joueur_Courant = Nb_Joueurs;  // the first click passes the turn, to player 1

    const Cadres& c = Cadres_Par_Nombre[Nb_Joueurs - 2];
    F.Frame_Position_Joueurs.Height = c.Positions;
    F.Frame_Position_Joueurs.Caption = c.Legende;
    F.Frame3.Height = c.Comptes;
    switch (Nb_Joueurs) {
        case 2:
            F.Label1[2].Visible = false;
            F.Label4[3].Visible = false;
            F.Label1[3].Visible = false;
            F.Label4[4].Visible = false;
            break;
        case 3:
            F.Label1[2].Visible = true;
            F.Label4[3].Visible = true;
            break;
        default:
            F.Label1[3].Visible = true;
            F.Label4[4].Visible = true;
            break;
    }
}

// Deals squares 1 to 39 again and again until every player holds as many as the others,
// give or take one with three players. Only the final deal is seen: nothing here lets
// the window repaint.
void Game::Cde_Aléatoires_Click() {
    const int n = Nb_Joueurs;
    do {
        for (int i = 1; i <= 39; ++i) {
            const int p = static_cast<int>(P.Rnd() * n) + 1;
            Proprio_Case[i] = static_cast<Entier>(p);
            F.Label10[i].Caption = std::to_string(p);
            F.Label10[i].Visible = true;
        }
        Liberer_Cases_Speciales();
    } while (!Partage_Equilibre());
}

void Game::Liberer_Cases_Speciales() {
    for (int s : Cases_Hors_Vente) Proprio_Case[s] = 0;
    // The marker of square 0 is never shown by the deal; the others keep their caption.
    for (int s : Cases_Hors_Vente)
        if (s != 0) F.Label10[s].Visible = false;
    F.Ajouter_1_joueur.Enabled = false;
    Compter_Terrains();
    F.Label4[Joueur_Courant].Caption = Texte_Compte(Joueur_Courant);
}

bool Game::Partage_Equilibre() const {
    const int n1 = Nb_Terrains[1], n2 = Nb_Terrains[2], n3 = Nb_Terrains[3], n4 = Nb_Terrains[4];
    switch (Nb_Joueurs) {
        case 2:
            return n1 == n2;
        case 3:
            return std::abs(n1 - n2) < 2 && std::abs(n2 - n3) < 2 && std::abs(n3 - n1) < 2;
        default:
            return n1 == n2 && n2 == n3 && n3 == n4;
    }
}

}  // namespace velistra
