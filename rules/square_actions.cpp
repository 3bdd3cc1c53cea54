// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the square reached does, then the purchase offer or the rent demand.
#include <cstdio>

#include "rules/game.h"

namespace velistra {

namespace {
// "w07.wav": the recorded name of a square.
std::string Annonce(int s) {
    // Squares 0 to 39 give seven characters plus the terminator, so the name fits with room to
    // spare.
    char nom[16];
    std::snprintf(nom, sizeof nom, "w%02d.wav", s);
    return nom;
}
}  // namespace

// s keeps the square the throw led to, while the offer or rent at the end rereads Pos_Joueur,
// since a case may move the player. Runs after Avancer_Pion and needs this throw's Lancer.
void Game::Action_Case() {
    const int s = Pos_Joueur[Joueur_Courant];
    switch (s) {
        case 0:
            // A walk that ends here has already earned 200 in Avancer_Pion, so landing exactly on
            // the start brings 400 in all.
            Maj_Cpt(200, Joueur_Courant);
            S.Ajouter_Son(Annonce(0));
            F.Lab_Messages.Caption = "Prime 200 Euro";
            break;
        case 4:
            Maj_Cpt(-200, Joueur_Courant);
            F.Lab_Messages.Caption = "IMPÔT 200 Euro";
            S.Ajouter_Son("fin.wav");
            S.Ajouter_Son(Annonce(4));
            break;
        case 10:
            F.Lab_Messages.Caption = "Prison (simple visite)";
            S.Ajouter_Son("visite.wav");
            break;
        case 12:
        case 27:
            S.Ajouter_Son(Annonce(s));
            // The rent becomes 30 times the throw, 210 for a 7. IMAG_2_Dés_Click puts both rents
            // back to 30 before each throw; without that the factors would pile up.
            Loyer_Case[s] = static_cast<Entier>(Loyer_Case[s] * Lancer);
            break;
        case 20:
            F.Lab_Messages.Caption = "PARC GRATUIT";
            S.Ajouter_Son("parc.wav");
            break;
        case 30:
            // Square 10 has no owner and price 0, so the code after the switch opens no panel for
            // the prisoner.
            Pos_Joueur[Joueur_Courant] = 10;
            F.Lab_Messages.Caption = "Vas directement en PRISON...";
            Tours_Prison[Joueur_Courant] = 3;
            F.Shape1[30].Visible = false;
            S.Ajouter_Son("fin.wav");
            S.Ajouter_Son(Annonce(30));
            break;
        case 38:
            Maj_Cpt(-100, Joueur_Courant);
            F.Lab_Messages.Caption = "TAXE 100 Euro";
            S.Ajouter_Son("fin.wav");
            S.Ajouter_Son(Annonce(38));
            break;
        case 2:
        case 17:
        case 33:
            Tirer_Caisse();
            break;
        case 7:
        case 22:
        case 36:
            Tirer_Chance();
            break;
        default:
            S.Ajouter_Son(Annonce(s));
            break;
    }

    // A move or a bankruptcy may have carried the token elsewhere.
    if (Proprio_Case[Pos_Joueur[Joueur_Courant]] == 0)
        Proposer_Achat();
    else
        Demander_Loyer();
    Afficher_Pions();
}

void Game::Proposer_Achat() {
    const int s = Pos_Joueur[Joueur_Courant];
    // Having no owner does not mean being for sale: the start, tax, card and prison squares have
    // price 0.
    if (Prix_Case[s] <= 0) return;
    F.Frame_Je_Paie.Caption = "Achat du terrain ?";
    F.Label7.Caption = Nom_Case[s];
    F.Label8.Caption = "Prix : " + std::to_string(Prix_Case[s]) + " Euro";
    // The text doubles as the panel's state: Imag_Distrib_B_Click and Regler_Transaction compare
    // it with their own copies to tell a purchase from a rent. Changed here alone, it would match
    // neither and the payment would never settle.
    F.Label_Acheter_Ou_Loyer.Caption = "J'achète ?";
    S.Ajouter_Son("a_vendre.wav");
    F.Label9.Caption = "";
    F.Frame_Je_Paie.Visible = true;
}

void Game::Demander_Loyer() {
    const int s = Pos_Joueur[Joueur_Courant];
    Loyer_Double = false;
    // Kept until the payment is complete, when Regler_Transaction credits this player.
    Proprio_Loyer = Proprio_Case[s];
    if (Tours_Prison[Proprio_Loyer] > 0) {
        F.Lab_Messages.Caption = "Loyer gratuit ! Le proprio est en prison";
        P.Beep();
        return;
    }
    if (Loyer_Case[s] <= 0 || Joueur_Courant == Proprio_Loyer) {
        F.Lab_Messages.Caption = "Qu'on est bien chez soi !";
        return;
    }
    S.Ajouter_Son("loyer.wav");
    // Square 0 is never owned, so s - 1 is a square; slot 40 after square 39 reads nobody.
    const bool voisin_avant = s > 0 && Proprio_Case[s - 1] == Proprio_Loyer;
    // One adjacent square is enough, and two do not add up: on square 8 the rent of 20 becomes 40
    // if the owner also holds 9.
    const bool voisin_apres = Proprio_Case[s + 1] == Proprio_Loyer;
    if (voisin_avant || voisin_apres) Loyer_Double = true;
    F.Lab_Messages.Caption = "Ne pars pas sans me payer le loyer";
    F.Frame_Je_Paie.Caption = "    STOP LOYER !   ";
    F.Label7.Caption = Nom_Case[s];
    F.Label8.Caption = "Loyer : " + std::to_string(Loyer_Du()) + " Euro";
    F.Label_Acheter_Ou_Loyer.Caption = "Je paie";
    F.Label9.Caption = "au joueur " + std::to_string(Proprio_Loyer);
    F.Frame_Je_Paie.Visible = true;
    // Regler_Transaction shows the dice again once the exact amount is laid.
    Montrer_Des(false);  // a rent cannot be left unpaid
}

// Worked out afresh from the current player's square, so a payment must read it before anything
// moves the payer.
int Game::Loyer_Du() const {
    const int s = Pos_Joueur[Joueur_Courant];
    return Loyer_Case[s] * (Loyer_Double ? 2 : 1);
}

}  // namespace velistra
