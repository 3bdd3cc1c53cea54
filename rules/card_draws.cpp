// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a card: its label grows on the board, one card of fifteen is picked at random
// and its effect applies to the current player. The decks are never shuffled or used up.
#include "rules/game.h"

namespace velistra {

enum class Effet : unsigned char {
    Somme,            // Montant from the bank, or to it when negative
    Aller,            // Montant first if any, then Message if any, then a jump to Cible
    Prison,           // straight to jail
    Chance_Ou_Payer,  // a Chance card instead, or pay 100
    Anniversaire,     // 100 for each other player, paid by the bank
    Reculer,          // three squares back, never past the start square
    Nettoyage,        // 100 for each square owned
};

struct Effet_Carte {
    Effet Genre;
    int Montant = 0;
    int Cible = 0;
    const char* Message = nullptr;
};

namespace {

// Card k of a deck, in the order of the texts of cartes.cpp.
constexpr Effet_Carte Effets_Caisse[15] = {
    {Effet::Chance_Ou_Payer},  // 0
    {Effet::Somme, -100},      // 1
    {Effet::Somme, 100},       // 2
    {Effet::Somme, -10},       // 3
    {Effet::Anniversaire},     // 4
    {Effet::Aller, 0, 1},      // 5
    {Effet::Somme, 10},        // 6
    {Effet::Somme, 20},        // 7
    {Effet::Somme, 5},         // 8
    {Effet::Prison},           // 9
    {Effet::Somme, -50},       // 10
    {Effet::Somme, 25},        // 11
    {Effet::Somme, 200},       // 12
    {Effet::Somme, 100},       // 13
    {Effet::Aller, 200, 0},    // 14
};

constexpr Effet_Carte Effets_Chance[15] = {
    {Effet::Reculer},                                                             // 0
    {Effet::Aller, 0, 24},                                                        // 1
    {Effet::Somme, -100},                                                         // 2
    {Effet::Aller, 0, 15},                                                        // 3
    {Effet::Aller, 0, 39},                                                        // 4
    {Effet::Somme, 5},                                                            // 5
    {Effet::Prison},                                                              // 6
    {Effet::Aller, 200, 0, "Casse départ: reçois 200 Euro"},                      // 7
    {Effet::Somme, -15},                                                          // 8
    {Effet::Somme, 100},                                                          // 9
    {Effet::Somme, -150},                                                         // 10
    {Effet::Aller, 200, 11, " Tu passes par la Case départ et reçois 200 Euro"},  // 11
    {Effet::Somme, 50},                                                           // 12
    {Effet::Nettoyage},                                                           // 13
    {Effet::Somme, 200},                                                          // 14
};

constexpr const char* Titre_Choix = "Paye 100 Euro ou tire une carte de Chance";
constexpr const char* Question_Choix = "   Veux tu tirer une carte de Chance ?";

// From one twip to the height it had, with no pause between the steps: no event is
// let in, so the window shows only the label at its full height.
void Grandir(Element& carte) {
    const int hauteur = carte.Height;
    for (int h = 1; h <= hauteur; ++h) carte.Height = h;
}

int Tirer_Carte(Platform& P) {
    return static_cast<int>(P.Rnd() * 15);
}

}  // namespace

void Game::Tirer_Caisse() {
    F.Lab_Messages.Caption = "CAISSE DE COMMUNAUTE";
    S.Ajouter_Son("communau.wav");
    F.Label_Caisse_C.Caption = "";
    F.Label_Caisse_C.Visible = true;
    Grandir(F.Label_Caisse_C);
    const int k = Tirer_Carte(P);
    F.Label_Caisse_C.Caption = Texte_Caisse[k];
    Appliquer_Carte(Effets_Caisse[k]);
}

void Game::Tirer_Chance() {
    F.Lab_Messages.Caption = "C H A N C E";
    F.Label_Chance.Caption = "";
    S.Ajouter_Son("chance.wav");
    F.Label_Chance.Visible = true;
    Grandir(F.Label_Chance);
    const int k = Tirer_Carte(P);
    F.Label_Chance.Caption = Texte_Chance[k];
    Appliquer_Carte(Effets_Chance[k]);
}

void Game::Appliquer_Carte(const Effet_Carte& carte) {
    const Entier JC = Joueur_Courant;
    switch (carte.Genre) {
        case Effet::Somme:
            Maj_Cpt(carte.Montant, JC);
            break;
        case Effet::Aller:
            if (carte.Montant != 0) Maj_Cpt(carte.Montant, JC);
            if (carte.Message) F.Lab_Messages.Caption = carte.Message;
            Deplacer_Pion(carte.Cible);
            break;
        case Effet::Prison:
            Deplacer_Pion(10);
            F.Lab_Messages.Caption = "Vas en PRISON";
            Tours_Prison[JC] = 3;
            S.Ajouter_Son("fin.wav");
            S.Ajouter_Son("w30.wav");
            break;
        case Effet::Chance_Ou_Payer:
            if (P.Confirmer(Titre_Choix, Question_Choix))
                Tirer_Chance();
            else
                Maj_Cpt(-100, JC);
            break;
        case Effet::Anniversaire:  // bankrupt players count too
            Maj_Cpt(100 * (Nb_Joueurs - 1), JC);
            break;
        case Effet::Reculer: {
            const int s = Pos_Joueur[JC];
            Deplacer_Pion(s > 3 ? s - 3 : 0);
            break;
        }
        case Effet::Nettoyage:  // the squares as last counted
            Maj_Cpt(-100 * Nb_Terrains[JC], JC);
            break;
    }
}

// The token jumps: no walk, no step sound, no bonus. Action_Case then shows the offer or
// rent of the square reached, never its action, and redraws the markers.
void Game::Deplacer_Pion(int cible) {
    F.Shape1[Pos_Joueur[Joueur_Courant]].Visible = false;
    Pos_Joueur[Joueur_Courant] = static_cast<Entier>(cible);
}

}  // namespace velistra
