// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A turn: one click on either die. Throw, walk, square action, then the labels.
#include "rules/durations.h"
#include "rules/game.h"
#include "rules/layout.h"

namespace velistra {

void Game::IMAG_2_Dés_MouseDown(int /*Index*/, int /*Button*/) { S.Jouer_Son("secouer.wav"); }

// Either die plays the whole turn, waits included, before this returns. Nb_Doubles carries over to
// the next click and decides whether the same player throws again.
void Game::IMAG_2_Dés_Click(int /*Index*/) {
    F.Frame_Dés.Height = Hauteur_Sans_Aide;  // hides the help
    F.Cde_Aléatoires.Visible = false;  // the quick deal is over once the dice roll
    // Attendre lets events through, so a second click during the walk would start another turn
    // inside this one. Each way out enables the dice again.
    Activer_Des(false);
    F.Lab_Messages.Caption = "";
    F.Frame_Je_Paie.Visible = false;  // an offer left unanswered is withdrawn
    // Undoes the multiplication by the last throw in Action_Case.
    Loyer_Case[12] = 30;
    Loyer_Case[27] = 30;
    Masquer_Cartes();
    if (Nb_Doubles < 1) Joueur_Suivant();

    // A ruined player still uses up one click. Clearing Nb_Doubles makes the next click pass the
    // turn.
    if (Cpt_Joueur[Joueur_Courant] < 0) {
        P.Beep();
        Annoncer_Suivant();
        F.Lab_Messages.Caption = "Ce joueur est mort à l'adresse ci-dessus.   Clic sur le Dé";
        Nb_Doubles = 0;
        Activer_Des(true);
        return;
    }

    if (Tours_Prison[Joueur_Courant] > 0) {
        F.Lab_Messages.Caption = "Joueur " + std::to_string(Joueur_Courant) +
                                 " en prison pour encore " +
                                 std::to_string(Tours_Prison[Joueur_Courant]) + " tour(s)";
        // A sentence of 3 shows 3, 2, then 1 over three clicks without a throw.
        --Tours_Prison[Joueur_Courant];
        Nb_Doubles = 0;
    } else {
        // The order matters: the throw sets the number of steps, the walk sets the square, and
        // Action_Case uses both.
        Lancer = Résultat_Lancé();
        Avancer_Pion();
        Action_Case();
    }

    if (Nb_Doubles != 0) {
        Attendre(10000);
        // A payment on the mat during the wait may have bankrupted him and lost the double.
        if (Nb_Doubles != 0) S.Ajouter_Son("double.wav");
    }
    if (Nb_Doubles == 0) Annoncer_Suivant();
    F.Label4[Joueur_Courant].Caption = Texte_Compte(Joueur_Courant);
    // Label1 counts players from 0, Label4 from 1.
    F.Label1[Joueur_Courant - 1].Caption = Nom_Case[Pos_Joueur[Joueur_Courant]];
    Activer_Des(true);
    F.Label5.Caption = P.Texte_Heure(Heure_Debut) + "   " + P.Texte_Heure(P.Time());
}

// Names the player who plays next, without passing the turn.
void Game::Annoncer_Suivant() {
    const int j = Joueur_Courant;
    if (j < Nb_Joueurs) {
        F.Frame_Dés.Caption = "Joueur " + std::to_string(j + 1);
        F.Label1[j - 1].BorderStyle = 0;
        F.Label1[j].BorderStyle = 1;
    } else {
        F.Frame_Dés.Caption = "Joueur 1";
        F.Label1[Nb_Joueurs - 1].BorderStyle = 0;
        F.Label1[0].BorderStyle = 1;
    }
}

// Sets the borders again even though Annoncer_Suivant usually has, because nothing was announced
// before the first click. With two players, 1 leads to 2 and 2 back to 1.
void Game::Joueur_Suivant() {
    const int j = Joueur_Courant;
    if (j < Nb_Joueurs) {
        F.Label1[j - 1].BorderStyle = 0;
        F.Label1[j].BorderStyle = 1;
        Joueur_Courant = static_cast<Entier>(j + 1);
    } else {
        F.Label1[0].BorderStyle = 1;
        for (int i = 1; i <= 3; ++i) F.Label1[i].BorderStyle = 0;
        Joueur_Courant = 1;
    }
}

Entier Game::Résultat_Lancé() {
    S.Jouer_Son("lancer.wav");
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Slots 1 to 6 hold the faces, 0 and 7 are the dice on show. Die 7 trails one face behind
        // die 0 while they roll.
        for (int i = 2; i <= 6; ++i) {
            F.IMAG_2_Dés[0].Picture = F.IMAG_2_Dés[i].Picture;
            F.IMAG_2_Dés[7].Picture = F.IMAG_2_Dés[i - 1].Picture;
            Attendre(500);
        }
    }
    // Rnd stays below 1, so the result is 1 to 6: 0.5 gives 4, 0.99 gives 6.
    const int de0 = static_cast<int>(P.Rnd() * 6) + 1;
    const int de7 = static_cast<int>(P.Rnd() * 6) + 1;
    F.IMAG_2_Dés[0].Picture = F.IMAG_2_Dés[de0].Picture;
    F.IMAG_2_Dés[7].Picture = F.IMAG_2_Dés[de7].Picture;
    if (de0 == de7) {
        ++Nb_Doubles;
        F.Lab_Messages.Caption = "Double ! Rejoue";
    } else {
        Nb_Doubles = 0;
    }
    // Returning 0 makes Avancer_Pion take no step, so Action_Case finds the player on 30 and jails
    // him. The old token is hidden here because the walk, which normally does it, is skipped.
    if (Nb_Doubles > 2) {  // third double in a row: straight to the square that jails
        F.Shape1[Pos_Joueur[Joueur_Courant]].Visible = false;
        Pos_Joueur[Joueur_Courant] = 30;
        Nb_Doubles = 0;
        return 0;
    }
    return static_cast<Entier>(de0 + de7);
}

void Game::Avancer_Pion() {
    bool depart = false;
    const int pas = Lancer;
    for (int k = 0; k < pas; ++k) {
        S.Jouer_Son("pion.wav");
        Entier& pos = Pos_Joueur[Joueur_Courant];
        F.Shape1[pos].Visible = false;
        // Wraps after 39: a 5 from square 38 goes through 39, 0, 1, 2 and ends on 3.
        pos = static_cast<Entier>((pos + 1) % 40);
        F.Shape1[pos].FillColor = Couleur_Joueur[Joueur_Courant];
        F.Shape1[pos].Visible = true;
        Attendre(1000);
        if (pos == 0) depart = true;
        // Hiding the square just left may have hidden another player's token too; this brings it
        // back.
        Afficher_Pions();
    }
    // Paid once the walk is over but before the square's own action.
    if (depart) {
        F.Lab_Messages.Caption = "Tu passes sur la case départ et tu Reçois 200 Euro";
        S.Ajouter_Son("w40.wav");
        Maj_Cpt(200, Joueur_Courant);
    }
}

// Lowest-numbered player last, so a shared square shows his colour.
void Game::Afficher_Pions() {
    // Shows tokens but hides none, so whoever moves a player must first hide the square he leaves.
    for (int p = Nb_Joueurs; p >= 1; --p) {
        Element& pion = F.Shape1[Pos_Joueur[p]];
        if (pion.FillColor != Couleur_Joueur[p]) pion.FillColor = Couleur_Joueur[p];
        if (!pion.Visible) pion.Visible = true;
    }
}

void Game::Activer_Des(bool actif) {
    F.IMAG_2_Dés[0].Enabled = actif;
    F.IMAG_2_Dés[7].Enabled = actif;
}

// Separate from Activer_Des: after a rent demand the turn ends with the dice enabled but still
// hidden until payment.
void Game::Montrer_Des(bool montre) {
    F.IMAG_2_Dés[0].Visible = montre;
    F.IMAG_2_Dés[7].Visible = montre;
}

void Game::Masquer_Cartes() {
    // From the first throw on, the number of players is fixed.
    F.Ajouter_1_joueur.Enabled = false;
    F.Label_Caisse_C.Visible = false;
    F.Label_Chance.Visible = false;
}

// Not a plain sleep: clicks are handled meanwhile, so game state may differ after the call.
void Game::Attendre(int n) { P.Pomper(n * Duree_Passe); }

}  // namespace velistra
