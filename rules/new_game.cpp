// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A new game: the load of the board window. A new game is a new run of the program.
#include "rules/cards.h"
#include "rules/game.h"
#include "rules/squares.h"

namespace velistra {

void Game::Form_Load() {
    P.Hauteur_Fenetre(P.Taille_Ecran().Hauteur);
    P.Largeur_Fenetre(P.Taille_Ecran().Largeur);
    P.Randomize();
    const Size ecran = P.Taille_Ecran();
    const Size fenetre = P.Taille_Fenetre();
    // A third of the free height above, as the window always stood.
    P.Placer_Fenetre((ecran.Largeur - fenetre.Largeur) / 2, (ecran.Hauteur - fenetre.Hauteur) / 3);

    S.Vider_File();
    S.Jouer_Son("bonjour.wav");

    for (int p = 1; p <= 4; ++p) Couleur_Joueur[p] = Couleurs_Joueurs[p];
    Nb_Doubles = 0;
    Nb_Joueurs = 2;
    for (int i = 0; i <= 39; ++i) {
        Proprio_Case[i] = 0;
        F.Label10[i].Caption = "0";
        F.Label10[i].Visible = false;
        F.Shape1[i].Visible = false;
    }
    for (int i = 0; i <= 4; ++i) {
        Nb_Terrains[i] = 0;
        Tours_Prison[i] = 0;
        Pos_Joueur[i] = 0;
        Cpt_Joueur[i] = 1000;
    }
    Init_Noms();
    Init_Caisse();
    Init_Chance();
    Init_Prix();
    Init_Loyers();
    Joueur_Courant = 2;  // the first click passes the turn, to player 1
    Place_Tapis = 8;
    Somme_Tapis = 0;
    Loyer_Double = false;
    Heure_Debut = P.Time();
}

void Game::Init_Noms() {
    for (int i = 0; i <= 39; ++i) Nom_Case[i] = Cases[i].Nom;
}

void Game::Init_Prix() {
    for (int i = 0; i <= 39; ++i) Prix_Case[i] = Cases[i].Prix;
}

void Game::Init_Loyers() {
    for (int i = 0; i <= 39; ++i) Loyer_Case[i] = Cases[i].Loyer;
}

void Game::Init_Caisse() {
    for (int i = 0; i <= 14; ++i) Texte_Caisse[i] = Cartes_Caisse[i];
}

void Game::Init_Chance() {
    for (int i = 0; i <= 14; ++i) Texte_Chance[i] = Cartes_Chance[i];
}

}  // namespace velistra
