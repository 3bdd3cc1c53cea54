// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The payment mat: banknotes are laid until the mat holds exactly the amount due.
#include "rules/game.h"

namespace velistra {

namespace {
constexpr const char* Achat = "J'achète ?";
constexpr const char* Loyer = "Je paie";
}  // namespace

void Game::Imag_Distrib_B_MouseDown(int /*Index*/, int Button) {
    if (!F.Frame_Je_Paie.Visible) return;
    if (Button == 2) {
        Vider_Tapis();
        Somme_Tapis = 0;
    }
}

void Game::Imag_Distrib_B_Click(int Index) {
    // The notes lie on the payment panel: nothing to pay, nothing to click.
    if (!F.Frame_Je_Paie.Visible || Index < 0 || Index > 8) return;
    const int s = Pos_Joueur[Joueur_Courant];

    F.Image_Tapis[Place_Tapis].Picture = F.Imag_Distrib_B[Index].Picture;
    F.Image_Tapis[Place_Tapis].Visible = true;
    Somme_Tapis = static_cast<Entier>(Somme_Tapis + Valeur_Billet[Index]);
    F.Frame_Tapis.Caption = "Tapis " + std::to_string(Somme_Tapis) + " Euro";

    const std::string genre = F.Label_Acheter_Ou_Loyer.Caption;
    if (genre == Achat) {
        if (Somme_Tapis == Prix_Case[s]) {
            Regler_Transaction();
            // A buyer who could not pay got nothing: no marker for a purchase that failed.
            if (Proprio_Case[s] == Joueur_Courant) {
                F.Label10[s].Caption = std::to_string(Joueur_Courant);
                F.Label10[s].Visible = true;
            }
        }
    } else if (genre == Loyer) {
        if (Somme_Tapis == Loyer_Du()) {
            Regler_Transaction();
            S.Ajouter_Son("merci" + std::to_string(Joueur_Courant) + ".wav");
        }
    }

    if (Place_Tapis > 1) {
        --Place_Tapis;
    } else {  // the last slot is filled: the mat takes everything away
        Place_Tapis = 8;
        Somme_Tapis = 0;
        Vider_Tapis();
    }
}

void Game::Vider_Tapis() {
    for (int i = 1; i <= 8; ++i) F.Image_Tapis[i].Visible = false;
    F.Frame_Tapis.Caption = "Tapis 0";
    Place_Tapis = 8;
}

void Game::Regler_Transaction() {
    const Entier JC = Joueur_Courant;
    // Read before the charge: a bankruptcy moves the payer's token to the free parking.
    const int s = Pos_Joueur[JC];
    const int du = Loyer_Du();

    const std::string genre = F.Label_Acheter_Ou_Loyer.Caption;
    if (genre == Achat) {
        Maj_Cpt(-Prix_Case[s], JC);
        if (Cpt_Joueur[JC] >= 0) {
            Proprio_Case[s] = JC;
            F.Lab_Messages.Caption = Nom_Case[s] + " Acheté par le joueur N°" + std::to_string(JC);
        }
        Compter_Terrains();
    } else if (genre == Loyer) {
        Maj_Cpt(-du, JC);
        Maj_Cpt(du, Proprio_Loyer);
        F.Label4[Proprio_Loyer].Caption = Texte_Compte(Proprio_Loyer);
        F.Lab_Messages.Caption =
            "Loyer " + Nom_Case[s] + " payé par joueur " + std::to_string(JC);
    }
    F.Label4[JC].Caption = Texte_Compte(JC);
    F.Frame_Je_Paie.Visible = false;
    F.Label_Acheter_Ou_Loyer.Caption = "";
    F.Label9.Caption = "";
    Somme_Tapis = 0;
    Vider_Tapis();
    Montrer_Des(true);
    // The bankrupt token left its square for the free parking: show both squares as they are.
    if (Cpt_Joueur[JC] < 0) Afficher_Pions();
}

}  // namespace velistra
