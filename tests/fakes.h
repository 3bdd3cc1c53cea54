// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fakes of the platform for driving the rules without a window: scripted dice and
// draws, instant delays, recorded beeps, boxes and sounds.
#include <QString>
#include <QStringList>
#include <QtTest>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/game.h"

namespace velistra::test {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

class FakePlatform : public Platform {
public:
    Size ecran{1280, 800};
    Size fenetre;
    Size maximum{1e9, 1e9};  // a platform may keep the window smaller
    double gauche = -1, haut = -1;
    std::deque<double> tirages;
    TimeOfDay heure{10, 0, 0};
    int bips = 0;
    struct Box {
        std::string texte;
        std::string message_alors;  // the message line when the box came up
    };
    std::vector<Box> boites;
    bool reponse = false;
    struct Question {
        std::string titre, question;
        std::string message_alors;
    };
    std::vector<Question> questions;
    // Once seeded, draws come from a real generator when no scripted draw is left.
    std::optional<std::mt19937_64> generateur;
    long long nb_tirages = 0;
    int graines = 0;                     // calls of Randomize
    long long tirages_a_la_graine = -1;  // draws made before the last of them
    std::vector<std::chrono::microseconds> attentes;
    // Runs once during the next delay at least as long as `seuil` (events mid-turn).
    std::function<void()> pendant_attente;
    std::chrono::microseconds seuil{0};
    const Element* message = nullptr;

    Size Taille_Ecran() override { return ecran; }
    void Hauteur_Fenetre(double h) override { fenetre.Hauteur = std::min(h, maximum.Hauteur); }
    void Largeur_Fenetre(double l) override { fenetre.Largeur = std::min(l, maximum.Largeur); }
    Size Taille_Fenetre() override { return fenetre; }
    void Placer_Fenetre(double g, double h) override {
        gauche = g;
        haut = h;
    }
    void Randomize() override {
        ++graines;
        tirages_a_la_graine = nb_tirages;
    }
    double Rnd() override {
        ++nb_tirages;
        if (tirages.empty() && generateur) {
            const double r = std::generate_canonical<double, 53>(*generateur);
            return r < 1.0 ? r : std::nextafter(1.0, 0.0);
        }
        if (tirages.empty()) throw std::logic_error("no draw scripted");
        const double r = tirages.front();
        tirages.pop_front();
        return r;
    }
    TimeOfDay Time() override { return heure; }
    std::string Texte_Heure(TimeOfDay h) override {
        return QString::asprintf("%02d:%02d:%02d", h.H, h.M, h.S).toStdString();
    }
    void Pomper(std::chrono::microseconds d) override {
        attentes.push_back(d);
        if (pendant_attente && d >= seuil) {
            auto f = std::move(pendant_attente);
            pendant_attente = nullptr;
            f();
        }
    }
    void Beep() override { ++bips; }
    void MsgBox(const std::string& texte) override {
        boites.push_back({texte, message ? message->Caption : std::string()});
    }
    bool Confirmer(const std::string& titre, const std::string& question) override {
        questions.push_back({titre, question, message ? message->Caption : std::string()});
        return reponse;
    }

    // The draw that makes a die show face f.
    void De(int f) { tirages.push_back((f - 0.5) / 6.0); }
    // The draw that picks card k of a deck.
    void Card(int k) { tirages.push_back((k + 0.5) / 15.0); }
    // The draw that deals a square to player p of n.
    void Joueur(int p, int n) { tirages.push_back((p - 0.5) / n); }
};

class FakeSounds : public Sounds {
public:
    QStringList file;       // queued, in order
    QStringList immediats;  // played at once, in order
    int vidages = 0;
    void Vider_File() override { ++vidages; }
    void Ajouter_Son(const std::string& n) override { file << Q(n); }
    void Jouer_Son(const std::string& n) override { immediats << Q(n); }
    void Oublier() {
        file.clear();
        immediats.clear();
    }
};

// A game just loaded, with the sounds of the load forgotten.
struct TestGame {
    Form1 F;
    FakePlatform P;
    FakeSounds S;
    Game J{F, P, S};

    TestGame() {
        P.message = &F.Lab_Messages;
        J.Form_Load();
        S.Oublier();
    }
    // One click on a die whose throw shows d0 and d7 (nothing drawn for a jail or skipped turn).
    void Clic(int d0, int d7) {
        P.De(d0);
        P.De(d7);
        J.IMAG_2_Dés_Click(0);
    }
    void Clic() { J.IMAG_2_Dés_Click(0); }
    void Billets(std::initializer_list<int> valeurs) {
        for (int v : valeurs) J.Imag_Distrib_B_Click(Index_Billet(v));
    }
    static int Index_Billet(int valeur) {
        for (int i = 0; i <= 8; ++i)
            if (Valeur_Billet[i] == valeur) return i;
        throw std::logic_error("no such banknote");
    }
    // Player p owns the squares given.
    void Donner(int p, std::initializer_list<int> cases) {
        for (int s : cases) J.Proprio_Case[s] = static_cast<Entier>(p);
    }
};

}  // namespace velistra::test
