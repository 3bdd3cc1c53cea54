// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Accounts: every change of cash goes through Maj_Cpt, which also carries out bankruptcy.
#include <algorithm>
#include <limits>

#include "rules/game.h"

namespace velistra {

void Game::Maj_Cpt(int Cout, Entier JC) {
    if (Observateur_Cpt) Observateur_Cpt(Cout, JC);
    if (!Est_Joueur(JC)) return;
    // Cash is 16-bit: a sum beyond the range stops at its edge rather than wrapping.
    constexpr int Min = std::numeric_limits<Entier>::min();
    constexpr int Max = std::numeric_limits<Entier>::max();
    Cpt_Joueur[JC] = static_cast<Entier>(std::clamp(Cpt_Joueur[JC] + Cout, Min, Max));
    if (Cpt_Joueur[JC] >= 0) return;

    F.Label1[JC - 1].ForeColor = Rouge;
    F.Label4[JC].Visible = false;
    Cpt_Joueur[JC] = -999;
    for (int s = 1; s <= 39; ++s) {
        if (Proprio_Case[s] == JC) {
            Proprio_Case[s] = 0;
            F.Label10[s].Visible = false;
        }
    }
    F.Shape1[Pos_Joueur[JC]].Visible = false;
    Pos_Joueur[JC] = 20;  // parked on the free parking
    P.MsgBox("Le joueur " + std::to_string(JC) + " ne peut plus payer !");
    if (JC == Joueur_Courant) Perdre_Double();
}

// A bankrupt player throws no more: a double he was to play again is lost, wherever the
// payment happened (tax, card, the mat during or after the wait), and the dice go to the
// next player at once. The line must not still tell him to play again.
void Game::Perdre_Double() {
    if (Nb_Doubles == 0) return;
    Nb_Doubles = 0;
    Annoncer_Suivant();
    if (F.Lab_Messages.Caption == "Double ! Rejoue") F.Lab_Messages.Caption = "";
}

void Game::Compter_Terrains() {
    for (int p = 1; p <= 4; ++p) Nb_Terrains[p] = 0;
    for (int p = 1; p <= Nb_Joueurs; ++p) {
        for (int s = 1; s <= 39; ++s)
            if (Proprio_Case[s] == p) ++Nb_Terrains[p];
        F.Label4[p].Caption = Texte_Compte(static_cast<Entier>(p));
    }
}

std::string Game::Texte_Compte(Entier p) const {
    return std::to_string(Cpt_Joueur[p]) + " Euro P" + std::to_string(Nb_Terrains[p]);
}

}  // namespace velistra
