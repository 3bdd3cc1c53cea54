// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game: the shared state, the board window's elements and the rules that act on them.
// The board routes its events to the handlers below; everything else is called from them.
#include <functional>

#include "rules/form1.h"
#include "rules/module1.h"
#include "rules/ports.h"

namespace velistra {

struct Effet_Carte;  // what a card does (tirages.cpp)

class Game : public Module1 {
public:
    Game(Form1& f, Platform& p, Sounds& s) : F(f), P(p), S(s) {}

    // Events of form1
    void Form_Load();
    void IMAG_2_Dés_Click(int Index);
    void IMAG_2_Dés_MouseDown(int Index, int Button);
    void Imag_Distrib_B_Click(int Index);
    void Imag_Distrib_B_MouseDown(int Index, int Button);
    void Ajouter_1_joueur_Click();
    void Cde_Aléatoires_Click();

    // New game
    void Init_Noms();
    void Init_Prix();
    void Init_Loyers();
    void Init_Caisse();
    void Init_Chance();

    // Turn, dice and walk
    Entier Résultat_Lancé();
    void Joueur_Suivant();
    void Avancer_Pion();
    void Afficher_Pions();
    void Activer_Des(bool actif);
    void Montrer_Des(bool montre);
    void Masquer_Cartes();
    void Attendre(int n);

    // Squares, offer and rent
    void Action_Case();
    void Proposer_Achat();
    void Demander_Loyer();

    // Rent due on the token's square: doubled when the demand doubled it
    int Loyer_Du() const;

    // Cards
    void Tirer_Caisse();
    void Tirer_Chance();

    // Setup: the quick deal
    void Liberer_Cases_Speciales();

    // Accounts
    void Maj_Cpt(int Cout, Entier JC);
    void Compter_Terrains();
    std::string Texte_Compte(Entier p) const;

    // Payment mat
    void Vider_Tapis();
    void Regler_Transaction();

    Form1& F;
    Platform& P;
    Sounds& S;

    // Told of every call of Maj_Cpt before the cash changes (a ledger kept by tests);
    // empty in the game.
    std::function<void(int Cout, Entier JC)> Observateur_Cpt;

private:
    void Annoncer_Suivant();
    void Perdre_Double();
    void Appliquer_Carte(const Effet_Carte& carte);
    void Deplacer_Pion(int cible);
    bool Partage_Equilibre() const;
    bool Est_Joueur(int p) const { return p >= 1 && p <= 4; }
};

// Value in Euro of banknote i of the payment panel.
constexpr int Valeur_Billet[9] = {1, 2, 5, 10, 20, 50, 100, 200, 500};

}  // namespace velistra
